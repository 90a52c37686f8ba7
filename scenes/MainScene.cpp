// MainScene.cpp -- names::kMainScene: the battle. Builds every named object the battle's behaviours
// find, the enemy templates, the world, and the briefing and battle screen.
//
// Collaborators from folders still being written are added only when their headers exist;
// without them the battle's own behaviours log what is missing and stay passive.
#include <string>

#include "battle/BriefingController.h"
#include "battle/ControlsHint.h"
#include "battle/CurrentAirCruftsState.h"
#include "battle/EnemyActions.h"
#include "battle/GameActions.h"
#include "battle/GameExit.h"
#include "battle/SelectAndLaunchAircraft.h"
#include "battle/StartGameActions.h"
#include "names/SceneNames.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sky.h"
#include "platform/scene/SceneRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HeightFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/AudioControl.h"
#include "presentation/DynamicSky.h"
#include "presentation/ScreenMarker.h"
#include "scenes/BattleSceneMenus.h"
#include "scenes/HudLayout.h"
#include "scenes/HudSprites.h"
#include "scenes/MainSceneBatteries.h"
#include "scenes/MainSceneDesign.h"
#include "scenes/MainSceneFrames.h"
#include "scenes/MainSceneModels.h"
#include "scenes/MainScenePlayer.h"
#include "scenes/MainSceneScore.h"
#include "scenes/MainSceneStore.h"
#include "scenes/MainSceneWorld.h"
#include "scenes/SceneWidgets.h"
#include "scenes/Scenes.h"

#include "persistence/GameSettingsObjects.h"

namespace cg {

namespace {

// [SECTION] widgets

using hud_layout::Colors;
using hud_layout::Middle;
using widgets::ButtonLook;
using widgets::Label;
using widgets::Placed;
using widgets::Spot;
using widgets::Stretched;
using widgets::TextLook;

// [SECTION] build steps

void BuildWorld(Scene& scene) {
  AddGameSettingsObjects(scene);
  const BattleSky sky = ChooseBattleSky();
  BuildSkyAndLight(scene, sky);
  BuildTerrain(scene);
  BuildCapital(scene, sky.kind == BattleSkyKind::Night);
}

void BuildBattleObjects(Scene& scene) {
  GameObject& master = scene.CreateObject(names::kGameMaster);
  master.AddComponent<GameActions>();
  master.AddComponent<EnemyActions>();
  master.AddComponent<StartGameActions>();
  master.AddComponent<GameExit>();

  GameObject& player = scene.CreateObject(names::kPlayer);
  const Vector3 p = WorldDesign::playerPosition;
  const float ground = DesignedTerrainHeight(p.x, p.z);
  player.transform().localPosition =
      Vector3(p.x, ground + WorldDesign::playerPostHeight + WorldDesign::playerEyeHeight, p.z);
  BuildObservationPost(scene, Vector3(p.x, ground, p.z), WorldDesign::playerPostHeight);
  GameObject& eye = player.AddChild(names::kMainCamera);
  auto& camera = eye.AddComponent<Camera>();
  camera.isMainCamera = true;
  camera.fieldOfView = 60.0f;
  camera.farClipPlane = WorldDesign::cameraFarClip;
  eye.AddComponent<AudioListener>();  // the aircraft fade and pan from the player's ears

  scene.CreateObject(names::kMissiles);
  scene.CreateObject(names::kAudioControl).AddComponent<AudioControl>();
}

void BuildEnemies(Scene& scene) {
  GameObject& master = *scene.Find(names::kGameMaster);
  GameObject& enemyTargets = scene.CreateObject(names::kEnemyTargets);
  enemyTargets.AddComponent<SelectAndLaunchAircraft>();
  GameObject& inProgress = enemyTargets.AddChild(names::kInProgress);
  inProgress.AddComponent<CurrentAirCruftsState>();
  for (const AircraftDesign& design : AircraftDesigns())
    BuildAircraftTemplate(enemyTargets, design, master, inProgress);
}

// The enemy side: a label on the horizon the aircraft come in over, an arrow at its foot pointing
// there, following it as the view turns (to the screen's edge when the view turns away).
void BuildEnemySide(GameObject& screenArea) {
  // Visible from the opening; the battle start hides it 6 s into the battle.
  GameObject& side =
      Placed(screenArea, names::kEnemySideText,
             Spot({0.0f, 0.0f}, {0, 0}, Middle::enemySideSize).Pivoted({0.5f, 0.0f}));
  Text& label = Label(side, "Label", "<color=#FF3B30>ENEMY SIDE</color>",
                      Spot::Span({0.0f, 0.4f}, {1.0f, 1.0f}, {0, 0}, {0, 0}),
                      TextLook(Middle::enemySideFont, Color::white()));
  label.shadowColor = Color(0, 0, 0, 0.7f);
  GameObject& arrow = widgets::Picture(
      side, "Arrow", hud::kArrow, Spot({0.5f, 0.0f}, {0, 18}, {34, 34}).Centred(), Colors::enemy);
  auto& marker = side.AddComponent<ScreenMarker>();
  marker.worldPoint = WorldDesign::enemySide;
  marker.arrow = &arrow;
  marker.insetMin = Middle::markerInsetMin;
  marker.insetMax = Middle::markerInsetMax;
}

// Above the battle screen's controls, below the briefing; it catches no clicks and grows with
// its lines.
void BuildControlsHint(GameObject& screenArea) {
  GameObject& hint = Placed(screenArea, "ControlsHint", Middle::hint);
  widgets::Panel(hint, Color(0.04f, 0.06f, 0.05f, 0.62f));
  Label(Stretched(hint, names::kText), "", Middle::hintFont, Color(1.0f, 0.96f, 0.82f),
        TextAnchor::MiddleCenter);
  auto& fit = hint.AddComponent<HeightFitter>();
  fit.padding = Middle::hintPadding;
  hint.AddComponent<ControlsHint>();
}

void BuildBriefing(GameObject& screenArea, GameObject& mainParts) {
  using hud_layout::Briefing;
  GameObject& briefingRoot = Stretched(screenArea, names::kBriefing);
  auto& briefing = briefingRoot.AddComponent<BriefingController>();
  GameObject& panel = Placed(briefingRoot, "BriefingPanel", Briefing::panel);
  widgets::Fill(panel, Colors::opaqueDialog).sprite = std::string(hud::kWide);
  // The commander who briefs the player: a framed portrait with his rank under it.
  GameObject& general = Placed(panel, "General", Briefing::general);
  widgets::Fill(general, Color(0.85f, 0.68f, 0.25f, 1.0f));
  widgets::Picture(general, "Portrait", hud::kPortrait, Spot({0.5f, 0.5f}, {0, 0}, {200, 252}),
                   Color::white());
  GameObject& rank =
      widgets::Picture(general, "Insignia", hud::kPill, Spot({0.5f, 0.0f}, {0, -4}, {208, 34}),
                       Color(0.55f, 0.10f, 0.09f, 0.95f));
  Label(Stretched(rank, "Stars"), "GENERAL", 18, Color(0.98f, 0.85f, 0.35f),
        TextAnchor::MiddleCenter);
  GameObject& title = Placed(panel, "BriefingTitle", Briefing::title);
  GameObject& text = Placed(panel, "BriefingText", Briefing::text);
  const ButtonLook look = ButtonLook()
                              .Sprite(hud::kPill)
                              .Tint(Color(0.20f, 0.50f, 0.26f, 0.96f))
                              .TextColor(Color(0.92f, 0.95f, 0.9f))
                              .Font(Briefing::buttonFont)
                              .Clicks();
  Button& next = widgets::MakeButton(panel, "NextButton", "Next", Briefing::next, look);
  Button& close = widgets::MakeButton(panel, names::kCloseButton, "Close", Briefing::close, look);
  panel.SetActive(false);
  general.SetActive(false);

  briefing.briefingPanel = &panel;
  briefing.generalObj = &general;
  briefing.screenParts = &mainParts;
  briefing.nextButton = &next;
  briefing.closeButton = &close;
  briefing.briefingTitle = &Label(title, "", 34, Colors::title, TextAnchor::MiddleLeft);
  briefing.briefingText = &Label(text, "", 26, Color(0.9f, 0.93f, 0.9f), TextAnchor::UpperLeft);
}

void BuildScreen(Scene& scene) {
  hud::RegisterSprites();
  GameObject& screenArea = widgets::CanvasRoot(scene, names::kScreenArea, 0);

  GameObject& mainParts = Stretched(screenArea, names::kMainScreenParts);
  Stretched(mainParts, names::kTargetFrames);

  BuildEnemySide(screenArea);
  BuildControlsHint(screenArea);
  BuildBriefing(screenArea, mainParts);
}

void WireBattleStart(Scene& scene) {
  GameObject& master = *scene.Find(names::kGameMaster);
  auto* start = master.GetComponent<StartGameActions>();
  start->briefingControlObj = scene.Find(names::Path(names::kScreenArea, names::kBriefing));
  start->playerControlObj = scene.Find(names::kPlayer);
  start->enemy_side_text = scene.Find(names::Path(names::kScreenArea, names::kEnemySideText));
  scene.Find(names::kSky)->GetComponent<DynamicSky>()->player = scene.Find(names::kPlayer);
  BuildMainScenePlayer(scene, *scene.Find(names::kPlayer), *scene.Find(names::kMissiles),
                       *scene.Find(names::kScreenArea));
  BuildMainSceneScore(scene, master, *scene.Find(names::kScreenArea));
  BuildMainSceneStore(scene, *scene.Find(names::kScreenArea));
}

}  // namespace

void RegisterMainScene() {
  SceneRegistry::Register(names::kMainScene, [] {
    SceneRecipe recipe;
    recipe.steps.push_back(BuildWorld);
    recipe.steps.push_back(BuildBattleObjects);
    // The screen comes before the enemies: every new aircraft looks up names::kScreenArea, and the
    // scene is searched in hierarchy order.
    recipe.steps.push_back(BuildScreen);
    recipe.steps.push_back(BuildEnemies);
    recipe.steps.push_back(BuildMainSceneFrames);
    recipe.steps.push_back(BuildMainSceneBatteries);
    recipe.steps.push_back(WireBattleStart);
    recipe.steps.push_back(AddMenusToBattle);
    return recipe;
  });
}

}  // namespace cg
