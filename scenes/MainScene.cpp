// MainScene.cpp -- "MainScene": the battle. Builds every named object the battle's behaviours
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
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/AudioControl.h"
#include "presentation/DynamicSky.h"
#include "scenes/BattleSceneMenus.h"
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

using widgets::Label;
using widgets::Placed;
using widgets::Rect;
using widgets::Stretched;

// Builds a pill-shaped plate of fixed size with a centred caption and returns its Button, so that
// the caller can hand it to the behaviour that listens to it.
Button& MakeButton(GameObject& parent, const std::string& name, const std::string& caption,
                   Vector2 anchor, Vector2 position) {
  GameObject& g = Placed(parent, name, anchor, position, {180, 56});
  auto& plate = g.AddComponent<Image>();
  plate.color = Color(0.20f, 0.50f, 0.26f, 0.96f);
  plate.sprite = std::string(hud::kPill);
  auto& button = g.AddComponent<Button>();
  widgets::ClickOnPress(button);
  // The caption is a child stretched over the plate, so it follows the plate's size.
  GameObject& text = Stretched(g, "Text");
  Label(text, caption, 24, Color(0.92f, 0.95f, 0.9f), TextAnchor::MiddleCenter);
  return button;
}

// [SECTION] build steps

void BuildWorld(Scene& scene) {
  AddGameSettingsObjects(scene);
  // Chosen once and passed on, so that the light and the capital agree on whether it is night.
  const BattleSky sky = ChooseBattleSky();
  BuildSkyAndLight(scene, sky);
  BuildTerrain(scene);
  BuildCapital(scene, sky.kind == BattleSkyKind::Night);
}

void BuildBattleObjects(Scene& scene) {
  // Later steps find this object by name and use the result unchecked, so the name and the order
  // of the steps must hold. The same goes for "Player" and "Missiles" below.
  GameObject& master = scene.CreateObject("GameMaster");
  master.AddComponent<GameActions>();
  master.AddComponent<EnemyActions>();
  master.AddComponent<StartGameActions>();
  master.AddComponent<GameExit>();

  GameObject& player = scene.CreateObject("Player");
  const Vector3 p = WorldDesign::playerPosition;
  // The terrain's height at the player's own spot; post and eye heights are added to it, so the
  // player stays on top of the post if the design moves him.
  const float ground = DesignedTerrainHeight(p.x, p.z);
  player.transform().localPosition =
      Vector3(p.x, ground + WorldDesign::playerPostHeight + WorldDesign::playerEyeHeight, p.z);
  // The post is given the ground point, not the player's position, which is already at eye level.
  BuildObservationPost(scene, Vector3(p.x, ground, p.z), WorldDesign::playerPostHeight);
  // A child with no offset of its own: the camera looks out from the player's position, which is
  // why that includes the eye height.
  GameObject& eye = player.AddChild("Main Camera");
  auto& camera = eye.AddComponent<Camera>();
  camera.isMainCamera = true;
  camera.fieldOfView = 60.0f;
  camera.farClipPlane = WorldDesign::cameraFarClip;
  eye.AddComponent<AudioListener>();  // the aircraft fade and pan from the player's ears

  // Left empty here; WireBattleStart passes it to the player's builder.
  scene.CreateObject("Missiles");
  scene.CreateObject("AudioControl").AddComponent<AudioControl>();
}

void BuildEnemies(Scene& scene) {
  GameObject& master = *scene.Find("GameMaster");
  GameObject& enemyTargets = scene.CreateObject("EnemyTargets");
  enemyTargets.AddComponent<SelectAndLaunchAircraft>();
  // Made before the loop because each template's builder is handed it, along with the master.
  GameObject& inProgress = enemyTargets.AddChild("InProgress");
  inProgress.AddComponent<CurrentAirCruftsState>();
  for (const AircraftDesign& design : AircraftDesigns())
    BuildAircraftTemplate(enemyTargets, design, master, inProgress);
}

void BuildScreen(Scene& scene) {
  hud::RegisterSprites();
  GameObject& screenArea = scene.CreateObject("ScreenArea");
  Rect(screenArea);
  auto& canvas = screenArea.AddComponent<Canvas>();
  // The same 1280 x 720 units in which the positions and sizes below are written.
  canvas.referenceResolution = {1280.0f, 720.0f};

  // Kept apart from the briefing, which receives it as screenParts below.
  GameObject& mainParts = Stretched(screenArea, "MainScreenParts");
  Stretched(mainParts, "TargetFrames");

  // Visible from the opening; the battle start hides it 6 s into the battle.
  GameObject& enemySide = Placed(screenArea, "EnemySideText", {0.5f, 0.88f}, {0, 0}, {900, 60});
  // The tag colours the words; the white is the label's base colour.
  Label(enemySide, "<color=#FF3B30>ENEMY SIDE</color>", 48, Color::white(),
        TextAnchor::MiddleCenter);

  // Above the battle screen's controls, below the briefing; it catches no clicks.
  GameObject& hint = Placed(screenArea, "ControlsHint", {0.5f, 0.72f}, {0, 0}, {820, 132});
  auto& hintBack = hint.AddComponent<Image>();
  hintBack.color = Color(0.04f, 0.06f, 0.05f, 0.62f);
  hintBack.raycastTarget = false;
  // Starts with no words; only the backing plate and the label's style are set here.
  Label(Stretched(hint, "Text"), "", 28, Color(1.0f, 0.96f, 0.82f), TextAnchor::MiddleCenter);
  hint.AddComponent<ControlsHint>();

  GameObject& briefingRoot = Stretched(screenArea, "Briefing");
  auto& briefing = briefingRoot.AddComponent<BriefingController>();
  GameObject& panel = Placed(briefingRoot, "BriefingPanel", {0.5f, 0.5f}, {0, 0}, {900, 420});
  auto& plate = panel.AddComponent<Image>();
  plate.color = Color(0.06f, 0.09f, 0.12f, 0.9f);
  plate.sprite = std::string(hud::kWide);
  // The commander who briefs the player: a framed portrait with his rank under it.
  GameObject& general = Placed(panel, "General", {0.0f, 0.5f}, {40, 20}, {208, 260});
  // This gold plate is the frame: it is 8 units wider and higher than the portrait centred on it,
  // which leaves a border of 4 on each side.
  general.AddComponent<Image>().color = Color(0.85f, 0.68f, 0.25f, 1.0f);
  auto& portrait =
      Placed(general, "Portrait", {0.5f, 0.5f}, {0, 0}, {200, 252}).AddComponent<Image>();
  portrait.sprite = std::string(hud::kPortrait);
  portrait.raycastTarget = false;
  GameObject& rank = Placed(general, "Insignia", {0.5f, 0.0f}, {0, -4}, {208, 34});
  auto& rankPlate = rank.AddComponent<Image>();
  rankPlate.color = Color(0.55f, 0.10f, 0.09f, 0.95f);
  rankPlate.sprite = std::string(hud::kPill);
  Label(Stretched(rank, "Stars"), "GENERAL", 18, Color(0.98f, 0.85f, 0.35f),
        TextAnchor::MiddleCenter);
  GameObject& title = Placed(panel, "BriefingTitle", {0.5f, 1.0f}, {110, -50}, {560, 60});
  GameObject& text = Placed(panel, "BriefingText", {0.5f, 0.5f}, {110, -10}, {580, 220});
  Button& next = MakeButton(panel, "NextButton", "Next", {0.5f, 0.0f}, {20, 60});
  Button& close = MakeButton(panel, "CloseButton", "Close", {0.5f, 0.0f}, {230, 60});
  // The dialog starts hidden while its controller's object stays active. The commander is a child
  // of the panel and is switched off separately, so both must be switched on for him to be seen.
  panel.SetActive(false);
  general.SetActive(false);

  // The controller gets its parts as direct references instead of searching by name, so renaming a
  // part here does not break it, but dropping one of these lines leaves it without that part.
  briefing.briefingPanel = &panel;
  briefing.generalObj = &general;
  briefing.screenParts = &mainParts;
  briefing.nextButton = &next;
  briefing.closeButton = &close;
  briefing.briefingTitle =
      &Label(title, "", 34, Color(0.95f, 0.85f, 0.35f), TextAnchor::MiddleLeft);
  briefing.briefingText = &Label(text, "", 26, Color(0.9f, 0.93f, 0.9f), TextAnchor::UpperLeft);
}

void WireBattleStart(Scene& scene) {
  // Links objects made by different steps, so it must run after them: the lookups are by name or
  // path, and several results are used without a check.
  GameObject& master = *scene.Find("GameMaster");
  auto* start = master.GetComponent<StartGameActions>();
  start->briefingControlObj = scene.Find("ScreenArea/Briefing");
  start->playerControlObj = scene.Find("Player");
  start->enemy_side_text = scene.Find("ScreenArea/EnemySideText");
  // The world step runs before the player exists, so the sky can be given him only now.
  scene.Find("Sky")->GetComponent<DynamicSky>()->player = scene.Find("Player");
  BuildMainScenePlayer(scene, *scene.Find("Player"), *scene.Find("Missiles"),
                       *scene.Find("ScreenArea"));
  BuildMainSceneScore(scene, master, *scene.Find("ScreenArea"));
  BuildMainSceneStore(scene, *scene.Find("ScreenArea"));
}

}  // namespace

void RegisterMainScene() {
  SceneRegistry::Register("MainScene", [] {
    // The recipe only lists functions; no object is created until its steps are run. They depend
    // on their order, as later ones look up what earlier ones made.
    SceneRecipe recipe;
    recipe.steps.push_back(BuildWorld);
    recipe.steps.push_back(BuildBattleObjects);
    // The screen comes before the enemies: every new aircraft looks up "ScreenArea", and the
    // scene is searched in hierarchy order.
    recipe.steps.push_back(BuildScreen);
    // Needs the "GameMaster" object from the battle objects step.
    recipe.steps.push_back(BuildEnemies);
    recipe.steps.push_back(BuildMainSceneFrames);
    recipe.steps.push_back(BuildMainSceneBatteries);
    // Comes after the world, the player, the missiles' holder and the screen, all of which it
    // looks up.
    recipe.steps.push_back(WireBattleStart);
    recipe.steps.push_back(AddMenusToBattle);
    return recipe;
  });
}

}  // namespace cg
