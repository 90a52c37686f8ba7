// ScreenLayoutTest.cpp -- every screen of the game fits a phone held either way, a 4:3 window,
// the reference screen and a wide phone: the real scenes, each panel opened the way a player
// opens it, laid out at each size, with no two buttons or texts on top of each other and none
// cut off by the screen's edge.
//
// Texts count by the glyphs they draw (a label's box may run wider than its words), buttons,
// toggles, dropdowns and fields by the rect they take clicks in. A panel drawn over the others on
// purpose is a layer: its widgets are compared with each other only, and a modal one must take
// every click meant for the widgets under it. Labels a battle or the server fills in later carry
// long values here, the widest a player meets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BriefingController.h"
#include "names/SceneNames.h"
#include "persistence/SaveLoadData.h"
#include "platform/app/GameServices.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/io/HttpClient.h"
#include "platform/io/Settings.h"
#include "platform/io/TempFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/UiWalker.h"
#include "scenes/MenuStaging.h"
#include "scenes/Scenes.h"
#include "scenes/SeededBattle.h"
#include "scenes/StartMenuOnline.h"
#include "scenes/StartMenuScene.h"

namespace cg_scenario {
namespace {

using namespace cg;

struct ScreenSize {
  int width;
  int height;
};
constexpr ScreenSize kSizes[] = {{720, 1280}, {800, 600}, {1280, 720}, {2400, 1080}};

// A panel drawn over the others on purpose, by its object path.
struct Layer {
  std::string path;
  bool modal = false;  // it takes every click meant for what lies under it
};

struct Item {
  std::string path;
  const GameObject* object = nullptr;
  Rect rect;  // pixels: the glyphs of a text, the click rect of a control
  bool text = false;
  int layer = -1;  // index into the layers, -1: the canvas itself
  const GameObject* canvas = nullptr;
  int order = 0;  // drawing order
  Rect clip;
  bool clipped = false;
  Rect box;                 // a text's own rect
  float lineHeight = 0.0f;  // a text's, pixels
};

bool Below(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

std::string Describe(const Rect& r) {
  std::ostringstream s;
  s << "(" << r.x << ", " << r.y << " " << r.width << "x" << r.height << ")";
  return s.str();
}

// What a label draws, laid out as the draw list lays it out.
Rect GlyphBounds(const Text& text, const UiNode& node) {
  TextLayoutSettings s = text.LayoutSettings(node.childScale.y);
  if (text.wrap) s.wrapWidth = node.rect.width;
  TextLayoutResult layout = TextLayout::Layout(Font::Default(), text.Runs(), s, node.rect);
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const GlyphQuad& g : layout.glyphs) {
    if (g.rect.width <= 0.0f || g.rect.height <= 0.0f) continue;
    x0 = any ? std::min(x0, g.rect.xMin()) : g.rect.xMin();
    y0 = any ? std::min(y0, g.rect.yMin()) : g.rect.yMin();
    x1 = any ? std::max(x1, g.rect.xMax()) : g.rect.xMax();
    y1 = any ? std::max(y1, g.rect.yMax()) : g.rect.yMax();
    any = true;
  }
  return any ? Rect::MinMax(x0, y0, x1, y1) : Rect();
}

std::vector<Item> Collect(const Scene& scene, const std::vector<Layer>& layers,
                          std::vector<const GameObject*>* layerRoots) {
  layerRoots->assign(layers.size(), nullptr);
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const GameObject* root = scene.Find(layers[i].path);
    (*layerRoots)[i] = root && root->activeInHierarchy() ? root : nullptr;
  }
  std::vector<Item> items;
  int order = 0;
  const GameObject* canvas = nullptr;
  UiWalker::Walk(scene, [&](const UiNode& n) {
    ++order;
    if (!n.object->parent()) canvas = n.object;
    for (const auto& c : n.object->components()) {
      const UiKind kind = UiKindOf(*c);
      Item item;
      if (kind == UiKind::Text) {
        const auto& text = static_cast<const Text&>(*c);
        if (!text.enabled || text.color.a < 0.05f) continue;
        item.rect = GlyphBounds(text, n);
        item.text = true;
        item.box = n.rect;
        item.lineHeight = Font::Default().LineHeight(text.LayoutSettings(n.childScale.y).pixelSize);
      } else if (kind == UiKind::Selectable || kind == UiKind::Toggle || kind == UiKind::Dropdown ||
                 kind == UiKind::InputField) {
        if (!static_cast<const Selectable&>(*c).enabled) continue;
        item.rect = n.rect;
      } else {
        continue;
      }
      if (item.rect.width <= 0.0f || item.rect.height <= 0.0f) continue;
      item.path = n.object->path();
      item.object = n.object;
      item.canvas = canvas;
      item.order = order;
      item.clip = n.clip;
      item.clipped = n.clipped;
      // The innermost layer the widget belongs to.
      for (std::size_t i = 0; i < layerRoots->size(); ++i)
        if ((*layerRoots)[i] && Below(n.object, (*layerRoots)[i]) &&
            (item.layer < 0 || Below((*layerRoots)[i], (*layerRoots)[item.layer])))
          item.layer = static_cast<int>(i);
      items.push_back(item);
    }
  });
  return items;
}

constexpr float kTextGap = 3.0f;  // pixels between two texts side by side

bool Inside(const Rect& inner, const Rect& outer) {
  constexpr float kSlack = 0.5f;
  return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
         inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// Every failure of one screen, one line each; `checked` are paths that must be among the
// widgets compared, so that a screen that shows nothing cannot pass.
std::vector<std::string> Faults(const Scene& scene, const std::vector<Layer>& layers,
                                const std::vector<std::string>& checked) {
  std::vector<const GameObject*> roots;
  const std::vector<Item> items = Collect(scene, layers, &roots);
  std::vector<std::string> faults;
  for (const std::string& path : checked)
    if (std::none_of(items.begin(), items.end(), [&](const Item& i) { return i.path == path; }))
      faults.push_back("not on the screen: " + path);
  const Rect screen(0, 0, static_cast<float>(Screen::width()),
                    static_cast<float>(Screen::height()));
  for (const Item& item : items) {
    if (!Inside(item.rect, screen))
      faults.push_back("cut off the screen: " + item.path + " " + Describe(item.rect));
    else if (item.clipped && !Inside(item.rect, item.clip))
      faults.push_back("cut off by its mask: " + item.path + " " + Describe(item.rect));
    // A text that wrapped onto a line more than its box holds, or ran past its width.
    if (item.text && (item.rect.width > item.box.width + 2.0f ||
                      item.rect.height > item.box.height + 0.5f * item.lineHeight))
      faults.push_back("runs out of its box: " + item.path + " " + Describe(item.rect) + " in " +
                       Describe(item.box));
  }
  for (std::size_t i = 0; i < items.size(); ++i)
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      const Item& a = items[i];
      const Item& b = items[j];
      if (a.layer != b.layer || a.canvas != b.canvas) continue;
      if (Below(a.object, b.object) || Below(b.object, a.object)) continue;
      // Two texts on one line need a gap between them to read as two.
      const float gap = a.text && b.text ? kTextGap : 0.0f;
      const Rect common = Rect::Intersect(
          Rect(a.rect.x - gap, a.rect.y, a.rect.width + 2 * gap, a.rect.height), b.rect);
      if (common.width > 1.0f && common.height > 1.0f)
        faults.push_back("overlap: " + a.path + " " + Describe(a.rect) + " and " + b.path + " " +
                         Describe(b.rect));
    }
  // A modal layer takes the clicks meant for every control drawn under it.
  for (std::size_t l = 0; l < layers.size(); ++l) {
    if (!layers[l].modal || !roots[l]) continue;
    int layerOrder = 0;
    for (const Item& item : items)
      if (Below(item.object, roots[l]))
        layerOrder = layerOrder == 0 ? item.order : std::min(layerOrder, item.order);
    for (const Item& item : items) {
      if (item.text || Below(item.object, roots[l]) || item.order > layerOrder) continue;
      std::optional<UiHit> hit = EventSystem::Raycast(scene, item.rect.center());
      const GameObject* hitObject = hit && hit->graphic ? &hit->graphic->gameObject() : nullptr;
      if (!Below(hitObject, roots[l]))
        faults.push_back("a click passes " + layers[l].path + " to " + item.path);
    }
  }
  return faults;
}

// Lays `scene` out at every size and reports what does not fit. `prepare` runs at each size
// after the layout settled, before the check (to fill labels a battle fills later).
void ExpectFits(World& world, const std::string& what, const std::vector<Layer>& layers,
                const std::vector<std::string>& checked,
                const std::function<void()>& prepare = nullptr) {
  for (const ScreenSize& size : kSizes) {
    Screen::State().width = size.width;
    Screen::State().height = size.height;
    // One frame for the orientation's layout, one for the behaviours that follow it.
    world.Step(1.0 / 60.0);
    world.Step(1.0 / 60.0);
    if (prepare) prepare();
    std::vector<std::string> faults = Faults(*world.activeScene(), layers, checked);
    std::string all;
    for (const std::string& f : faults)
      all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << what << " at " << size.width << "x" << size.height << ":" << all;
  }
}

class ScreenLayout : public ::testing::Test {
 protected:
  void SetUp() override { savedScreen_ = Screen::State(); }
  void TearDown() override { Screen::State() = savedScreen_; }

 private:
  ScreenState savedScreen_;
};

// The object at a path from a shown root, shown itself or not.
GameObject* Any(Scene& scene, const std::string& path) {
  const std::size_t slash = path.find('/');
  GameObject* root = scene.Find(path.substr(0, slash));
  return root && slash != std::string::npos ? root->FindChild(path.substr(slash + 1)) : root;
}

// The menu as a registered player sees it with the server's answers in: the profile, a full
// leaderboard and the news; then the settings window; then the registration panel.
struct Menu {
  TempFolder data{"cg-layout-menu", TempFolder::Use::AsDataFolder};  // outlives the world
  World world;
  ScriptedInput input;
  SceneManager scenes{world};
  Scene* scene = nullptr;

  Menu() {
    // No game server: the panels its answers open are opened as those answers do.
    setenv("CAPITALGUARD_SERVER_URL", "http://127.0.0.1:1", 1);
    Settings::Get().Reload();
    InstallGameServices(world, &input, nullptr);
    RegisterAllScenes();
    scenes.LoadSceneNow("StartMenu");
    scene = world.activeScene();
    MenuStaging(*scene).SeedVeteran();
    world.Step(1.0 / 60.0);
    world.Step(1.0 / 60.0);
  }
  ~Menu() {
    // The menu's requests still on the way (to no server), and the errors they logged, belong
    // to this test only: a later battle's report counts the errors of the whole process.
    HttpClient::Instance().Shutdown();
    Log::ResetCounts();
    UninstallGameServices(world);
    unsetenv("CAPITALGUARD_SERVER_URL");
    Settings::Get().Reload();
  }
};

TEST_F(ScreenLayout, TheMenuItsPanelsAndTheLoadingScreenFitEveryScreen) {
  Menu m;
  MenuStaging staging(*m.scene);
  const std::vector<Layer> layers = {{StartMenuPaths::settingsWindow, true},
                                     {StartMenuPaths::registrationPanel, true}};
  staging.ServerAnswered();
  const std::string board = std::string(StartMenuPaths::leaderboard) + "/Leaderboard";
  ExpectFits(m.world, "the menu", layers,
             {StartMenuPaths::newBattle, StartMenuPaths::quit, board + "/Title",
              std::string(StartMenuPaths::newsBox) + "/News/MassageBox/MessageText",
              std::string(StartMenuPaths::profileCard) + "/ProfileCard/CopyButton"});

  ASSERT_TRUE(staging.Press(StartMenuPaths::settings));
  ExpectFits(m.world, "the settings window", layers,
             {StartMenuPaths::settingsOk, std::string(StartMenuPaths::settingsWindow) + "/FpsMax",
              std::string(StartMenuPaths::settingsWindow) + "/MuteToggle/Label"});
  ASSERT_TRUE(staging.Press(StartMenuPaths::settingsOk));

  ExpectFits(
      m.world, "the registration panel", layers,
      {std::string(StartMenuPaths::registrationPanel) + "/" + StartMenuOnlinePaths::loginOk,
       std::string(StartMenuPaths::registrationPanel) + "/" + StartMenuOnlinePaths::warningText},
      [&] { staging.OpenRegistration(); });
  staging.CloseRegistration();
}

// The start scene's loading screen, which the loader shows again over every scene change.
TEST_F(ScreenLayout, TheLoadingScreenFitsEveryScreen) {
  TempFolder data{"cg-layout-start", TempFolder::Use::AsDataFolder};
  World world;
  ScriptedInput input;
  SceneManager scenes{world};
  InstallGameServices(world, &input, nullptr);
  RegisterAllScenes();
  ASSERT_TRUE(scenes.LoadSceneNow(names::kStartScene));
  auto* saves =
      world.activeScene()->Find("GameSetttings/GameSaveLoad")->GetComponent<SaveLoadData>();
  auto gameData = saves->LoadGameData();
  gameData->settingsData->GraphicLevel = 3;  // full render resolution
  saves->SaveGameData(gameData);
  ExpectFits(world, "the loading screen", {{"SceneLoading", true}},
             {"SceneLoading/LoadingScreen/Tip", "SceneLoading/LoadingScreen/Title"});
  UninstallGameServices(world);
}

// A first battle with every system bought: the briefing's three slides, the battle screen with
// the hint, the enemy side and the sight's far warning, the pause panel, the store and each of its
// pages.
TEST_F(ScreenLayout, TheBattleScreenBriefingPauseAndStoreFitEveryScreen) {
  SeededBattle b(3);
  b.SaveOwnsEverySystem();
  {
    auto* saves = b.scene->Find("GameSetttings/GameSaveLoad")->GetComponent<SaveLoadData>();
    auto gameData = saves->LoadGameData();
    gameData->settingsData->GraphicLevel = 3;
    gameData->playerData->shopAndMoney->Money = 987654321098.0;
    saves->SaveGameData(gameData);
  }
  b.Seconds(0.1);
  const std::vector<Layer> layers = {{"ScreenArea/Briefing", false},
                                     {"ScreenArea/PausePanel", true},
                                     {"ScreenArea/StorePanel", true}};
  auto* briefing = b.scene->Find("ScreenArea/Briefing")->GetComponent<BriefingController>();
  for (int slide = 1; slide <= 3; ++slide) {
    ExpectFits(b.world, "briefing slide " + std::to_string(slide), layers,
               {"ScreenArea/Briefing/BriefingPanel/BriefingText",
                "ScreenArea/Briefing/BriefingPanel/CloseButton"});
    if (slide < 3) {
      ASSERT_TRUE(ui::Press(*b.scene, briefing->nextButton->gameObject().path()));
    }
  }
  ASSERT_TRUE(b.CloseBriefing());

  // What the battle writes later, at its widest.
  auto fill = [&] {
    auto set = [&](const std::string& path, const std::string& text) {
      GameObject* g = Any(*b.scene, path);
      ASSERT_NE(g, nullptr) << path;
      auto* label = g->GetComponent<Text>();
      ASSERT_NE(label, nullptr) << path;
      label->text = text;
      label->color.a = 1.0f;
    };
    const std::string hud = "ScreenArea/MainScreenParts/ScoreHud/";
    set(hud + "LevelScore/LockLevelScore", "1234");
    set(hud + "LevelScore/LockLevelScore_Change", "-3");
    set(hud + "LevelScore/LockLevelScore_Change_Reason/Text", "Aircraft reached the capital");
    set(hud + "LevelScore/BestLockLevelScore", "1234");
    set(hud + "Money/Money_Count_Change", "+100K");
    set(hud + "SaveIndicator/Text", "SAVE POINT 1200");
    set(hud + "LeftToSave/Text", "12 levels to the next save point");
    for (const char* cell : {"MI8_Score", "KA52_Score"})
      if (GameObject* c = Any(*b.scene, hud + "ScoreCells/" + cell))
        if (GameObject* change = c->FindChild("AirCraft_Parts/AIRCRAFT_Count_Change"))
          change->GetComponent<Text>()->text = "+1";
    for (const char* state : {"CityState/StateOne", "CityState/StateTwo"})
      Any(*b.scene, hud + state)->SetActive(true);
    Any(*b.scene, "ScreenArea/MainScreenParts/FarDistanceIndicator")->SetActive(true);
  };
  const std::string parts = "ScreenArea/MainScreenParts/";
  ExpectFits(b.world, "the battle screen", layers,
             {parts + "FireButton", parts + "AntiHeliBUT", parts + "StoreButton",
              parts + "FarDistanceIndicator", parts + "ScoreHud/LevelScore/BestLockLevelScore",
              parts + "ScoreHud/LevelScore/LockLevelScore_Change_Reason/Text",
              "ScreenArea/EnemySideText/Label", "ScreenArea/ControlsHint/Text"},
             fill);

  ASSERT_TRUE(ui::Press(*b.scene, "ScreenArea/MainScreenParts/PauseButton"));
  ExpectFits(b.world, "the pause panel", layers,
             {"ScreenArea/PausePanel/QuitButton", "ScreenArea/PausePanel/MenuButton/LeaveNote"});
  ASSERT_TRUE(ui::Press(*b.scene, "ScreenArea/PausePanel/BackButton"));

  ASSERT_TRUE(ui::Press(*b.scene, "ScreenArea/MainScreenParts/StoreButton"));
  b.Seconds(0.05);
  ExpectFits(
      b.world, "the store", layers,
      {"ScreenArea/StorePanel/Header/CloseButton", "ScreenArea/StorePanel/MainPage/S300Tile"});
  for (const char* page : {"Stinger", "Igla", "Radar", "HAWK", "S300"}) {
    const std::string store = "ScreenArea/StorePanel/";
    ASSERT_TRUE(ui::Press(*b.scene, store + "MainPage/" + page + "Tile")) << page;
    b.Seconds(0.05);
    const std::string rows = store + page + "Page/Rows/";
    ExpectFits(
        b.world, std::string("the store's ") + page + " page", layers,
        {rows + "Reloading/Value", rows + "Reloading/Buy", store + page + "Page/About/Back"});
    ASSERT_TRUE(ui::Press(*b.scene, store + page + "Page/About/Back")) << page;
    b.Seconds(0.05);
  }
}

}  // namespace
}  // namespace cg_scenario
