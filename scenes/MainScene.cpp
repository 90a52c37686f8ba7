// MainScene.cpp -- "MainScene": the battle. Builds every named object the battle's behaviours
// find, the enemy templates, the world, and the briefing and battle screen.
//
// Collaborators from folders still being written are added only when their headers exist;
// without them the battle's own behaviours log what is missing and stay passive.
#include <string>

#include "battle/BriefingController.h"
#include "battle/CurrentAirCruftsState.h"
#include "battle/EnemyActions.h"
#include "battle/GameActions.h"
#include "battle/GameExit.h"
#include "battle/SelectAndLaunchAircraft.h"
#include "battle/StartGameActions.h"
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
#include "scenes/MainSceneDesign.h"
#include "scenes/MainSceneModels.h"
#include "scenes/MainScenePlayer.h"
#include "scenes/MainSceneScore.h"
#include "scenes/Scenes.h"

#include "persistence/GameSettingsObjects.h"

namespace cg {

namespace {

// [SECTION] widgets

RectTransform& Rect(GameObject& g) {
  if (auto* r = g.GetComponent<RectTransform>()) return *r;
  return g.AddComponent<RectTransform>();
}

GameObject& Stretched(GameObject& parent, const std::string& name) {
  GameObject& g = parent.AddChild(name);
  Rect(g).Stretch();
  return g;
}

GameObject& Placed(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                   Vector2 size) {
  GameObject& g = parent.AddChild(name);
  Rect(g).Place(anchor, position, size);
  return g;
}

Text& Label(GameObject& g, const std::string& text, int size, Color color, TextAnchor alignment) {
  auto& t = g.AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.alignment = alignment;
  t.raycastTarget = false;
  return t;
}

Button& MakeButton(GameObject& parent, const std::string& name, const std::string& caption,
                   Vector2 anchor, Vector2 position) {
  GameObject& g = Placed(parent, name, anchor, position, {180, 56});
  g.AddComponent<Image>().color = Color(0.16f, 0.24f, 0.18f, 0.95f);
  auto& button = g.AddComponent<Button>();
  GameObject& text = Stretched(g, "Text");
  Label(text, caption, 24, Color(0.92f, 0.95f, 0.9f), TextAnchor::MiddleCenter);
  return button;
}

// [SECTION] build steps

void BuildWorld(Scene& scene) {
  AddGameSettingsObjects(scene);
  GameObject& sun = scene.CreateObject("Directional Light");
  sun.transform().localRotation = Quaternion::Euler(48.0f, -35.0f, 0.0f);
  auto& light = sun.AddComponent<Light>();
  light.intensity = 1.1f;
  GameObject& sky = scene.CreateObject("Sky");
  auto& s = sky.AddComponent<Sky>();
  s.cloudCover = 0.45f;
  s.fogStartDistance = 1500.0f;
  s.fogEndDistance = 8500.0f;
  // Clouds drift slowly; the dome stays centred on the player (set once "Player" exists).
  auto& drift = sky.AddComponent<DynamicSky>();
  drift.ssgUvRotateSpeed = 0.6f;
  drift.ssgUvRotateDistance = 0.05f;
  BuildTerrain(scene);
  BuildCapital(scene);
}

void BuildBattleObjects(Scene& scene) {
  GameObject& master = scene.CreateObject("GameMaster");
  master.AddComponent<GameActions>();
  master.AddComponent<EnemyActions>();
  master.AddComponent<StartGameActions>();
  master.AddComponent<GameExit>();

  GameObject& player = scene.CreateObject("Player");
  const Vector3 p = WorldDesign::playerPosition;
  const float ground = DesignedTerrainHeight(p.x, p.z);
  player.transform().localPosition =
      Vector3(p.x, ground + WorldDesign::playerPostHeight + WorldDesign::playerEyeHeight, p.z);
  GameObject& post = scene.CreateObject("ObservationPost");
  post.transform().localPosition = Vector3(p.x, ground + WorldDesign::playerPostHeight * 0.5f, p.z);
  auto& postMesh = post.AddComponent<MeshRenderer>();
  postMesh.mesh = MeshFactory::Box({4.0f, WorldDesign::playerPostHeight, 4.0f});
  postMesh.color = Color(0.55f, 0.54f, 0.5f);
  GameObject& eye = player.AddChild("Main Camera");
  auto& camera = eye.AddComponent<Camera>();
  camera.fieldOfView = 60.0f;
  camera.farClipPlane = WorldDesign::cameraFarClip;

  scene.CreateObject("Missiles");
  scene.CreateObject("AudioControl").AddComponent<AudioControl>();
}

void BuildEnemies(Scene& scene) {
  GameObject& master = *scene.Find("GameMaster");
  GameObject& enemyTargets = scene.CreateObject("EnemyTargets");
  enemyTargets.AddComponent<SelectAndLaunchAircraft>();
  GameObject& inProgress = enemyTargets.AddChild("InProgress");
  inProgress.AddComponent<CurrentAirCruftsState>();
  for (const AircraftDesign& design : AircraftDesigns())
    BuildAircraftTemplate(enemyTargets, design, master, inProgress);
}

void BuildScreen(Scene& scene) {
  GameObject& screenArea = scene.CreateObject("ScreenArea");
  Rect(screenArea);
  auto& canvas = screenArea.AddComponent<Canvas>();
  canvas.referenceResolution = {1280.0f, 720.0f};

  GameObject& mainParts = Stretched(screenArea, "MainScreenParts");
  Stretched(mainParts, "TargetFrames");

  // Visible from the opening; the battle start hides it 6 s into the battle.
  GameObject& enemySide = Placed(screenArea, "EnemySideText", {0.5f, 0.88f}, {0, 0}, {900, 60});
  Label(enemySide, "<color=#FF3B30>ENEMY SIDE</color>", 48, Color::white(),
        TextAnchor::MiddleCenter);

  GameObject& briefingRoot = Stretched(screenArea, "Briefing");
  auto& briefing = briefingRoot.AddComponent<BriefingController>();
  GameObject& panel = Placed(briefingRoot, "BriefingPanel", {0.5f, 0.5f}, {0, 0}, {900, 420});
  panel.AddComponent<Image>().color = Color(0.05f, 0.08f, 0.06f, 0.92f);
  GameObject& general = Placed(panel, "General", {0.0f, 0.5f}, {40, 20}, {200, 260});
  general.AddComponent<Image>().color = Color(0.30f, 0.36f, 0.28f, 1.0f);
  Label(Stretched(general, "Insignia"), "***", 40, Color(0.95f, 0.8f, 0.2f),
        TextAnchor::UpperCenter);
  GameObject& title = Placed(panel, "BriefingTitle", {0.5f, 1.0f}, {110, -50}, {560, 60});
  GameObject& text = Placed(panel, "BriefingText", {0.5f, 0.5f}, {110, -10}, {580, 220});
  Button& next = MakeButton(panel, "NextButton", "Next", {0.5f, 0.0f}, {20, 60});
  Button& close = MakeButton(panel, "CloseButton", "Close", {0.5f, 0.0f}, {230, 60});
  panel.SetActive(false);
  general.SetActive(false);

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
  GameObject& master = *scene.Find("GameMaster");
  auto* start = master.GetComponent<StartGameActions>();
  start->briefingControlObj = scene.Find("ScreenArea/Briefing");
  start->playerControlObj = scene.Find("Player");
  start->enemy_side_text = scene.Find("ScreenArea/EnemySideText");
  scene.Find("Sky")->GetComponent<DynamicSky>()->player = scene.Find("Player");
  BuildMainScenePlayer(scene, *scene.Find("Player"), *scene.Find("Missiles"),
                       *scene.Find("ScreenArea"));
  BuildMainSceneScore(scene, master, *scene.Find("ScreenArea"));
}

}  // namespace

void RegisterMainScene() {
  SceneRegistry::Register("MainScene", [] {
    SceneRecipe recipe;
    recipe.steps.push_back(BuildWorld);
    recipe.steps.push_back(BuildBattleObjects);
    // The screen comes before the enemies: every new aircraft looks up "ScreenArea", and the
    // scene is searched in hierarchy order.
    recipe.steps.push_back(BuildScreen);
    recipe.steps.push_back(BuildEnemies);
    recipe.steps.push_back(WireBattleStart);
    recipe.steps.push_back(AddMenusToBattle);
    return recipe;
  });
}

}  // namespace cg
