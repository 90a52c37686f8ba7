// MainSceneStore.cpp -- the store as a phone shop screen: a header with the money and a close
// button, five weapon tiles with drawn pictures, and one page of upgrade rows per weapon.
//
// [SECTION] designer values   [SECTION] widgets   [SECTION] pictures
// [SECTION] main page         [SECTION] upgrade pages   [SECTION] wiring
#include "scenes/MainSceneStore.h"

#include <array>
#include <string>

#include "battle/ButtonsActions.h"
#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/ImageTransparencyFlicker.h"
#include "progress/FIM92StingerStoreItemControl.h"
#include "progress/HAWKStoreItemControl.h"
#include "progress/IglaStoreItemControl.h"
#include "progress/RadarStoreItemControl.h"
#include "progress/S300StoreItemControl.h"
#include "progress/SolveScoreAndSaving.h"
#include "progress/StoreControl.h"
#include "progress/StoreMainPageButtonsControl.h"
#include "scenes/SceneWidgets.h"

namespace cg {
namespace {

// [SECTION] designer values

// Canvas units of the 1280x720 reference screen. Every control a finger presses is at least
// 64 units high (48 px on the smallest phone screens the canvas scales to); texts are 18 units
// or more so they stay readable on a phone held at arm's length.
struct StoreDesign {
  static constexpr float headerHeight = 96.0f;
  static constexpr Vector2 closeSize{84.0f, 72.0f};
  static constexpr Vector2 tileSize{228.0f, 500.0f};
  static constexpr float tileSpacing = 244.0f;
  static constexpr Vector2 pictureSize{204.0f, 168.0f};
  static constexpr float leftColumnWidth = 392.0f;
  // Five rows fit under the header on the shortest phone canvases (about 630 units high).
  static constexpr float rowHeight = 92.0f;
  static constexpr float rowSpacing = 100.0f;
  static constexpr Vector2 buyButtonSize{250.0f, 76.0f};
  static constexpr Color backdrop{0.035f, 0.05f, 0.08f,
                                  1.0f};  // the battle's texts must not show through
  static constexpr Color header{0.07f, 0.1f, 0.15f, 1.0f};
  static constexpr Color card{0.1f, 0.14f, 0.2f, 1.0f};
  static constexpr Color cardLine{0.2f, 0.27f, 0.36f, 1.0f};
  static constexpr Color buy{0.14f, 0.42f, 0.26f, 1.0f};
  static constexpr Color keyFace{0.06f, 0.09f, 0.12f, 1.0f};
  static constexpr float keyFrame = 4.0f;
  static constexpr Color back{0.2f, 0.27f, 0.38f, 1.0f};
  static constexpr Color close{0.62f, 0.16f, 0.14f, 1.0f};
  static constexpr Color gold{1.0f, 0.84f, 0.3f, 1.0f};
  static constexpr Color text{0.94f, 0.96f, 0.98f, 1.0f};
  static constexpr Color muted{0.66f, 0.72f, 0.8f, 1.0f};
};

// The five weapons in the order of the main page.
enum class Weapon { Stinger, Igla, Radar, HAWK, S300 };

struct WeaponDesign {
  Weapon weapon;
  const char* object;  // tile and page object names start with it
  const char* name;
  const char* kind;
  const char* blurb;
  Color accent;
};

constexpr std::array<WeaponDesign, 5> kWeapons = {{
    {Weapon::Stinger, "Stinger", "STINGER", "Shoulder missile",
     "A light, fast missile. Upgrade its range and lock time, or fit a second tube.",
     Color(0.86f, 0.7f, 0.38f, 1.0f)},
    {Weapon::Igla, "Igla", "IGLA", "Shoulder missile",
     "A tough seeker that keeps chasing. Upgrade its range and lock time, or fit a second tube.",
     Color(0.5f, 0.72f, 0.36f, 1.0f)},
    {Weapon::Radar, "Radar", "RADAR", "Early warning",
     "Frames every aircraft in range while it runs. Tracking also frames your missiles' targets.",
     Color(0.36f, 0.7f, 0.95f, 1.0f)},
    {Weapon::HAWK, "HAWK", "HAWK", "Anti-helicopter battery",
     "Fires a salvo at the helicopters in the air. A second launcher doubles the salvo.",
     Color(0.95f, 0.55f, 0.3f, 1.0f)},
    {Weapon::S300, "S300", "S-300", "Anti-aircraft battery",
     "Long-range missiles against jets and bombers. A second launcher doubles the salvo.",
     Color(0.9f, 0.36f, 0.4f, 1.0f)},
}};

// [SECTION] widgets

// The store's widgets sit by their centres.
using widgets::Fill;
using widgets::Stretched;

// A colour block that lets clicks through.
GameObject& Panel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                  Vector2 size, Color color) {
  GameObject& o = widgets::Centred(parent, name, anchor, position, size);
  widgets::Panel(o, color);
  return o;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
            Vector2 position, Vector2 size, int fontSize, Color color,
            TextAnchor alignment = TextAnchor::MiddleLeft) {
  return widgets::Label(widgets::Centred(parent, name, anchor, position, size), text, fontSize,
                        color, alignment);
}

// A button whose caption is a label the caller may keep (a price, a switch state).
Button& MakeButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                   Vector2 size, Color color, const std::string& caption, int fontSize,
                   Text** captionOut = nullptr, Color face = Color(0, 0, 0, 0)) {
  GameObject& o = widgets::Centred(parent, name, anchor, position, size);
  Image& image = Fill(o, color);
  auto& button = o.AddComponent<Button>();
  button.targetGraphic = &image;
  // A lighter top edge reads as a raised, pressable key.
  Panel(o, "Edge", {0.5f, 1.0f}, {0, -2}, {size.x, 4},
        Color(color.r + 0.12f, color.g + 0.12f, color.b + 0.12f, 1.0f));
  // A price key: a dark face inside the coloured frame, so a red price reads as well as a white.
  if (face.a > 0.0f)
    Panel(o, "Face", {0.5f, 0.5f}, {0, -1},
          {size.x - 2 * StoreDesign::keyFrame, size.y - 2 * StoreDesign::keyFrame - 2}, face);
  Text& t = Label(o, names::kText, caption, {0.5f, 0.5f}, {0, 0}, {size.x - 12, size.y}, fontSize,
                  StoreDesign::text, TextAnchor::MiddleCenter);
  if (captionOut) *captionOut = &t;
  return button;
}

// [SECTION] pictures

// One flat shape of a picture, turned `degrees` counter-clockwise about its centre.
GameObject& Shape(GameObject& picture, const std::string& name, Vector2 position, Vector2 size,
                  Color color, float degrees = 0.0f) {
  GameObject& o = Panel(picture, name, {0.5f, 0.5f}, position, size, color);
  o.transform().localRotation = Quaternion::Euler(0.0f, 0.0f, degrees);
  return o;
}

void ShoulderMissilePicture(GameObject& p, Color tube, bool igla) {
  const float tilt = 14.0f;
  Shape(p, "Tube", {0, 6}, {176, 20}, tube, tilt);
  Shape(p, "TubeBand", {-40, -4}, {10, 24}, Color(0.15f, 0.15f, 0.14f, 1.0f), tilt);
  Shape(p, "Nose", {92, 29}, {22, 12}, Color(0.92f, 0.92f, 0.88f, 1.0f), tilt);
  Shape(p, "Grip", {-6, -22}, {12, 34}, Color(0.12f, 0.12f, 0.12f, 1.0f), -8.0f);
  Shape(p, "Sight", {10, 28}, {34, 14}, Color(0.2f, 0.22f, 0.2f, 1.0f), tilt);
  if (igla) {
    // The Igla's thermal battery hangs under the front of the tube.
    Shape(p, "Battery", {40, -6}, {30, 16}, Color(0.25f, 0.3f, 0.2f, 1.0f), tilt);
    Shape(p, "Needle", {108, 34}, {18, 3}, Color(0.9f, 0.9f, 0.9f, 1.0f), tilt);
  } else {
    Shape(p, "Iff", {-48, 22}, {26, 12}, Color(0.3f, 0.3f, 0.28f, 1.0f), tilt);
  }
  Shape(p, "Blast", {-98, -18}, {24, 10}, Color(1.0f, 0.6f, 0.2f, 0.8f), tilt);
}

void RadarPicture(GameObject& p) {
  Shape(p, "Mast", {-10, -26}, {10, 70}, Color(0.55f, 0.58f, 0.6f, 1.0f));
  Shape(p, "DishLeft", {-34, 20}, {62, 10}, Color(0.85f, 0.88f, 0.9f, 1.0f), -32.0f);
  Shape(p, "DishRight", {14, 20}, {62, 10}, Color(0.85f, 0.88f, 0.9f, 1.0f), 32.0f);
  Shape(p, "Feed", {-10, 36}, {6, 30}, Color(0.7f, 0.72f, 0.75f, 1.0f));
  for (int i = 0; i < 3; ++i)
    Shape(p, "Wave" + std::to_string(i), {40.0f + 16.0f * i, 42.0f + 8.0f * i},
          {6, 26.0f + 12.0f * i}, Color(0.36f, 0.8f, 1.0f, 0.85f - 0.2f * i), -35.0f);
  Shape(p, "Cabin", {-10, -58}, {70, 22}, Color(0.3f, 0.36f, 0.3f, 1.0f));
}

void BatteryPicture(GameObject& p, int tubes, bool vertical, Color body) {
  Shape(p, "Chassis", {-6, -50}, {160, 22}, Color(0.3f, 0.35f, 0.28f, 1.0f));
  Shape(p, "Cab", {78, -40}, {34, 34}, Color(0.34f, 0.4f, 0.32f, 1.0f));
  for (int i = 0; i < 4; ++i)
    Shape(p, "Wheel" + std::to_string(i), {-64.0f + 42.0f * i, -64}, {20, 20},
          Color(0.1f, 0.1f, 0.1f, 1.0f), 45.0f);
  const float angle = vertical ? 70.0f : 28.0f;
  for (int i = 0; i < tubes; ++i) {
    const float dx = vertical ? -52.0f + 26.0f * i : -20.0f;
    const float dy = vertical ? 4.0f : -14.0f + 24.0f * i;
    Shape(p, "Missile" + std::to_string(i), {dx, dy}, {vertical ? 120.0f : 130.0f, 16}, body,
          angle);
    if (!vertical)
      Shape(p, "Nose" + std::to_string(i), {dx + 60, dy + 32}, {16, 12},
            Color(0.85f, 0.25f, 0.2f, 1.0f), angle);
  }
  Shape(p, "Mount", {-10, -32}, {60, 18}, Color(0.22f, 0.25f, 0.2f, 1.0f));
}

GameObject& Picture(GameObject& parent, const WeaponDesign& w, Vector2 anchor, Vector2 position,
                    Vector2 size) {
  GameObject& p = Panel(parent, "Picture", anchor, position, size, Color(0.16f, 0.3f, 0.46f, 1.0f));
  // Sky and a strip of ground behind every weapon; the shapes are drawn for a 204x168 frame.
  Panel(p, "Haze", {0.5f, 0.0f}, {0, size.y * 0.35f}, {size.x, size.y * 0.3f},
        Color(0.3f, 0.45f, 0.6f, 1.0f));
  Panel(p, "Ground", {0.5f, 0.0f}, {0, size.y * 0.1f}, {size.x, size.y * 0.2f},
        Color(0.2f, 0.26f, 0.18f, 1.0f));
  GameObject& art = widgets::Centred(p, "Art", {0.5f, 0.5f}, {0, 0}, StoreDesign::pictureSize);
  const float scale =
      std::min(size.x / StoreDesign::pictureSize.x, size.y / StoreDesign::pictureSize.y);
  art.transform().localScale = Vector3(scale, scale, 1.0f);
  switch (w.weapon) {
    case Weapon::Stinger:
      ShoulderMissilePicture(art, Color(0.7f, 0.64f, 0.46f, 1.0f), false);
      break;
    case Weapon::Igla:
      ShoulderMissilePicture(art, Color(0.36f, 0.44f, 0.28f, 1.0f), true);
      break;
    case Weapon::Radar:
      RadarPicture(art);
      break;
    case Weapon::HAWK:
      BatteryPicture(art, 3, false, Color(0.92f, 0.92f, 0.9f, 1.0f));
      break;
    case Weapon::S300:
      BatteryPicture(art, 4, true, Color(0.42f, 0.5f, 0.36f, 1.0f));
      break;
  }
  return p;
}

// [SECTION] main page

Button& BuildTile(GameObject& mainPage, const WeaponDesign& w, int index) {
  const Vector2 size = StoreDesign::tileSize;
  const float x = StoreDesign::tileSpacing * (static_cast<float>(index) - 2.0f);
  GameObject& tile = widgets::Centred(mainPage, std::string(w.object) + "Tile", {0.5f, 0.5f},
                                      {x, -StoreDesign::headerHeight * 0.5f + 4.0f}, size);
  Image& card = Fill(tile, StoreDesign::card);
  auto& open = tile.AddComponent<Button>();
  open.targetGraphic = &card;
  Panel(tile, "Accent", {0.5f, 1.0f}, {0, -4}, {size.x, 8}, w.accent);
  Picture(tile, w, {0.5f, 1.0f}, {0, -104}, {size.x - 24, 168});
  Label(tile, "Name", w.name, {0.5f, 1.0f}, {0, -218}, {size.x - 24, 44}, 34, StoreDesign::text,
        TextAnchor::MiddleCenter);
  Label(tile, "Kind", w.kind, {0.5f, 1.0f}, {0, -254}, {size.x - 16, 26}, 18, w.accent,
        TextAnchor::MiddleCenter);
  Text& blurb = Label(tile, "Blurb", w.blurb, {0.5f, 1.0f}, {0, -322}, {size.x - 28, 100}, 18,
                      StoreDesign::muted, TextAnchor::UpperCenter);
  blurb.wrap = true;
  GameObject& pill =
      Panel(tile, "Open", {0.5f, 0.0f}, {0, 48}, {size.x - 32, 64}, StoreDesign::buy);
  Label(pill, names::kText, "UPGRADES  >", {0.5f, 0.5f}, {0, 0}, {size.x - 32, 64}, 24,
        StoreDesign::text, TextAnchor::MiddleCenter);
  return open;
}

// [SECTION] upgrade pages

struct Row {
  Text* value = nullptr;  // the value label (or the line's explanation on a switch row)
  Text* price = nullptr;  // the button's caption
  Button* button = nullptr;
};

Row BuildRow(GameObject& rows, const std::string& name, int index, const std::string& title,
             const std::string& detail) {
  // As wide as the rows' column, which grows with a wide phone screen.
  GameObject& row = Panel(rows, name, {0.5f, 1.0f},
                          {0, -StoreDesign::rowHeight * 0.5f - StoreDesign::rowSpacing * index},
                          {0, StoreDesign::rowHeight}, StoreDesign::card);
  widgets::Rect(row).anchorMin = {0.0f, 1.0f};
  widgets::Rect(row).anchorMax = {1.0f, 1.0f};
  Panel(row, "Stripe", {0.0f, 0.5f}, {3, 0}, {6, StoreDesign::rowHeight}, StoreDesign::cardLine);
  Label(row, "Title", title, {0.0f, 1.0f}, {24 + 270, -28}, {540, 36}, 28, StoreDesign::text);
  Row r;
  r.value =
      &Label(row, "Value", detail, {0.0f, 0.0f}, {24 + 270, 26}, {540, 32}, 22, StoreDesign::muted);
  r.value->wrap = false;
  r.button = &MakeButton(row, "Buy", {1.0f, 0.5f}, {-StoreDesign::buyButtonSize.x * 0.5f - 12, 0},
                         StoreDesign::buyButtonSize, StoreDesign::buy, "", 30, &r.price,
                         StoreDesign::keyFace);
  return r;
}

struct PageParts {
  GameObject* page = nullptr;
  GameObject* rows = nullptr;
  Text* money = nullptr;
  Button* back = nullptr;
};

PageParts BuildPage(GameObject& panel, const WeaponDesign& w) {
  PageParts parts;
  GameObject& page = Stretched(panel, std::string(w.object) + "Page");
  widgets::Rect(page).SetOffsetMax({0, -StoreDesign::headerHeight});
  parts.page = &page;
  const float column = StoreDesign::leftColumnWidth;
  // The column runs the page's height: its top and bottom parts keep clear of each other down
  // to a page about 490 units high.
  GameObject& left =
      Panel(page, "About", {0.0f, 0.5f}, {16 + column * 0.5f, 0}, {column, -24}, StoreDesign::card);
  widgets::Rect(left).anchorMin = {0.0f, 0.0f};
  widgets::Rect(left).anchorMax = {0.0f, 1.0f};
  Panel(left, "Accent", {0.5f, 1.0f}, {0, -4}, {column, 8}, w.accent);
  Picture(left, w, {0.5f, 1.0f}, {0, -113}, {column - 32, 180});
  Label(left, "Name", w.name, {0.5f, 1.0f}, {0, -232}, {column - 32, 48}, 42, StoreDesign::text,
        TextAnchor::MiddleLeft);
  Label(left, "Kind", w.kind, {0.5f, 1.0f}, {0, -268}, {column - 32, 28}, 20, w.accent);
  Text& blurb = Label(left, "Blurb", w.blurb, {0.5f, 1.0f}, {0, -318}, {column - 32, 72}, 18,
                      StoreDesign::muted, TextAnchor::UpperLeft);
  blurb.wrap = true;
  Label(left, "MoneyCaption", "YOUR MONEY", {0.0f, 0.0f}, {16 + 90, 112}, {180, 28}, 18,
        StoreDesign::muted);
  parts.money = &Label(left, "Money", "0", {1.0f, 0.0f}, {-16 - 90, 112}, {180, 40}, 32,
                       StoreDesign::gold, TextAnchor::MiddleRight);
  parts.back = &MakeButton(left, "Back", {0.5f, 0.0f}, {0, 48}, {column - 32, 68},
                           StoreDesign::back, "<  ALL WEAPONS", 26);
  // The rows fill the rest of the width.
  GameObject& rows = Stretched(page, names::kRows);
  widgets::Rect(rows).SetOffsetMin({16 + column + 16, 0});
  widgets::Rect(rows).SetOffsetMax({-16, -12});
  parts.rows = &rows;
  page.SetActive(false);
  return parts;
}

template <class Page>
Page& ShoulderPage(PageParts& parts, Text& money, Ref<Text> Page::*ownMoney) {
  auto& p = parts.page->AddComponent<Page>();
  p.moneyScore_label = &money;
  p.*ownMoney = parts.money;
  Row range = BuildRow(*parts.rows, "Distance", 0, "Range", "");
  Row aiming = BuildRow(*parts.rows, "Aiming", 1, "Lock-on time", "");
  Row reloading = BuildRow(*parts.rows, "Reloading", 2, "Reloading time", "");
  Row twin = BuildRow(*parts.rows, "DoubleMissiles", 3, "Double launcher",
                      "Two missiles before each reload");
  Row carry =
      BuildRow(*parts.rows, "Carry", 4, "Carry into battle", "The missile on your shoulder");
  p.distantionSpecification_label = range.value;
  p.distantionUpgradeBut = range.button;
  p.distantionUpgrade_label = range.price;
  p.aimingSpecification_label = aiming.value;
  p.aimingUpgradeBut = aiming.button;
  p.aimingUpgrade_label = aiming.price;
  p.reloadingSpecification_label = reloading.value;
  p.reloadingUpgradeBut = reloading.button;
  p.reloadingUpgrade_label = reloading.price;
  p.buyDoubledeckerBut = twin.button;
  p.buyDoubledecker_label = twin.price;
  p.equipMissileBut = carry.button;
  p.equipMissile_label = carry.price;
  return p;
}

struct BatteryTexts {
  const char* equipTitle;
  const char* equipDetail;
  const char* aimingTitle;
  const char* doubleTitle;
  const char* doubleDetail;
};

template <class Page>
Page& BatteryPageOf(PageParts& parts, Text& money, const BatteryTexts& texts) {
  auto& p = parts.page->AddComponent<Page>();
  p.moneyScore_label = &money;
  p.moneyScoreInPage_label = parts.money;
  // The battery itself comes first: until it is bought the rows below do not sell.
  Row equip = BuildRow(*parts.rows, "Equip", 0, texts.equipTitle, texts.equipDetail);
  Row aiming = BuildRow(*parts.rows, "Aiming", 1, texts.aimingTitle, "");
  Row reloading = BuildRow(*parts.rows, "Reloading", 2, "Reloading time", "");
  Row twin = BuildRow(*parts.rows, names::kDoubleSuffix, 3, texts.doubleTitle, texts.doubleDetail);
  p.equipItemBut = equip.button;
  p.equipItem_label = equip.price;
  p.aimingSpecification_label = aiming.value;
  p.aimingUpgradeBut = aiming.button;
  p.aimingUpgrade_label = aiming.price;
  p.reloadingSpecification_label = reloading.value;
  p.reloadingUpgradeBut = reloading.button;
  p.reloadingUpgrade_label = reloading.price;
  p.buyDoubleSystemsBut = twin.button;
  p.buyDoubleSystems_label = twin.price;
  return p;
}

// [SECTION] wiring

GameObject& BuildMarker(GameObject& storeButton) {
  // A pulsing dot on the button's corner; it never takes the button's clicks.
  GameObject& marker =
      widgets::Centred(storeButton, "NewInStore", {1.0f, 1.0f}, {-8, -8}, {22, 22});
  auto& image = marker.AddComponent<RawImage>();
  image.color = Color(1.0f, 0.3f, 0.2f, 0.0f);
  image.raycastTarget = false;
  marker.transform().localRotation = Quaternion::Euler(0.0f, 0.0f, 45.0f);
  auto& flicker = marker.AddComponent<ImageTransparencyFlicker>();
  flicker.flickerFrequency = 1.5f;
  flicker.minIntencity = 0.3f;
  return marker;
}

}  // namespace

void BuildMainSceneStore(Scene& scene, GameObject& screenArea) {
  auto* buttons = screenArea.GetComponent<ButtonsActions>();
  GameObject& panel = Stretched(screenArea, names::kStorePanel);
  Fill(panel, StoreDesign::backdrop);  // the paused battle behind takes no clicks
  auto& store = panel.AddComponent<StoreControl>();

  GameObject& header =
      Panel(panel, names::kHeader, {0.5f, 1.0f}, {0, -StoreDesign::headerHeight * 0.5f},
            {1280, StoreDesign::headerHeight}, StoreDesign::header);
  widgets::Rect(header).anchorMin = {0.0f, 1.0f};
  widgets::Rect(header).anchorMax = {1.0f, 1.0f};
  widgets::Rect(header).sizeDelta = {0, StoreDesign::headerHeight};
  widgets::Rect(header).anchoredPosition = {0, -StoreDesign::headerHeight * 0.5f};
  Label(header, "Title", "STORE", {0.0f, 0.5f}, {24 + 110, 10}, {220, 52}, 44, StoreDesign::gold);
  Label(header, "Subtitle", "Upgrades for the defence of the capital", {0.0f, 0.5f},
        {24 + 260, -28}, {520, 28}, 20, StoreDesign::muted);
  GameObject& wallet = Panel(header, "Wallet", {1.0f, 0.5f}, {-132 - 150, 0}, {280, 68},
                             Color(0.12f, 0.16f, 0.22f, 1.0f));
  Shape(wallet, "Coin", {-104, 0}, {34, 34}, StoreDesign::gold, 45.0f);
  Label(wallet, "Dollar", "$", {0.5f, 0.5f}, {-104, 0}, {34, 34}, 24,
        Color(0.35f, 0.25f, 0.05f, 1.0f), TextAnchor::MiddleCenter);
  Text& money = Label(wallet, "Money", "0", {0.5f, 0.5f}, {28, 0}, {200, 52}, 38, StoreDesign::gold,
                      TextAnchor::MiddleRight);
  Button& close = MakeButton(header, names::kCloseButton, {1.0f, 0.5f},
                             {-16 - StoreDesign::closeSize.x * 0.5f, 0}, StoreDesign::closeSize,
                             StoreDesign::close, "X", 36);
  if (buttons) close.onClick.AddPersistentListener(buttons, CG_OP_NAME(ButtonsActions, CloseStore));

  GameObject& mainPage = Stretched(panel, "MainPage");
  auto& navigation = mainPage.AddComponent<StoreMainPageButtonsControl>();
  navigation.mainPageObject = &mainPage;
  navigation.StoreControlGO = &panel;

  std::array<PageParts, 5> pages{};
  std::array<Button*, 5> tiles{};
  for (std::size_t i = 0; i < kWeapons.size(); ++i) {
    tiles[i] = &BuildTile(mainPage, kWeapons[i], static_cast<int>(i));
    pages[i] = BuildPage(panel, kWeapons[i]);
  }
  auto& stinger =
      ShoulderPage(pages[0], money, &FIM92StingerStoreItemControl::moneyScoreStingerPage_label);
  auto& igla = ShoulderPage(pages[1], money, &IglaStoreItemControl::moneyScoreIglaPage_label);
  auto& radar =
      BatteryPageOf<RadarStoreItemControl>(pages[2], money,
                                           {"Radar", "Frames the aircraft in range", "Up time",
                                            "Missile tracking", "Frames your missiles' targets"});
  auto& hawk =
      BatteryPageOf<HAWKStoreItemControl>(pages[3], money,
                                          {"HAWK battery", "Strikes the helicopters", "Aiming time",
                                           "Second launcher", "Two salvoes at once"});
  auto& s300 =
      BatteryPageOf<S300StoreItemControl>(pages[4], money,
                                          {"S-300 battery", "Strikes the aeroplanes", "Aiming time",
                                           "Second launcher", "Two salvoes at once"});

  navigation.stingerOpenBut = tiles[0];
  navigation.stingerCloseBut = pages[0].back;
  navigation.stingerPageObject = pages[0].page;
  navigation.iglaOpenBut = tiles[1];
  navigation.iglaCloseBut = pages[1].back;
  navigation.iglaPageObject = pages[1].page;
  navigation.radarOpenBut = tiles[2];
  navigation.radarCloseBut = pages[2].back;
  navigation.radarPageObject = pages[2].page;
  navigation.hAWKOpenBut = tiles[3];
  navigation.hAWKCloseBut = pages[3].back;
  navigation.hAWKPageObject = pages[3].page;
  navigation.s300OpenBut = tiles[4];
  navigation.s300CloseBut = pages[4].back;
  navigation.s300PageObject = pages[4].page;

  store.StingerPageControlGO = &stinger.gameObject();
  store.IglaPageControlGO = &igla.gameObject();
  store.RadarPageControlGO = &radar.gameObject();
  store.HAWKPageControlGO = &hawk.gameObject();
  store.S300PageControlGO = &s300.gameObject();
  if (GameObject* storeButton =
          screenArea.FindChild(names::Path(names::kMainScreenParts, names::kStoreButton)))
    store.NewInStoreGO = &BuildMarker(*storeButton);
  else
    Log::Warning("No store button on the battle screen; the store's marker is not shown.");

  if (buttons) buttons->StorePanel = &panel;
  GameObject* master = scene.Find(names::kGameMaster);
  auto* keeper = master ? master->GetComponent<SolveScoreAndSaving>() : nullptr;
  if (keeper)
    keeper->StoreControlGO = &panel;
  else
    Log::Warning("No score keeper on GameMaster; the store is not refreshed by kills.");
}

}  // namespace cg
