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

// Canvas units of the 1280x720 reference screen, and of the 720x1280 one where the store's
// parts move. Every control a finger presses is at least 64 units high (48 px on the smallest
// phone screens the canvas scales to); texts are 18 units or more so they stay readable on a
// phone held at arm's length.
using widgets::Place;
using widgets::Spot;

struct StoreDesign {
  // The header's title, money and close button in one row; upright the subtitle takes a second.
  static constexpr float headerHeight = 96.0f;
  static constexpr float tallHeaderHeight = 150.0f;
  static constexpr Vector2 closeSize{84.0f, 72.0f};
  static constexpr Vector2 walletSize{280.0f, 68.0f};
  static constexpr Place titleLabel{Spot({0.0f, 0.5f}, {24 + 110, 10}, {220, 52}).Centred(),
                                    Spot({0.0f, 1.0f}, {24, -14}, {220, 52})};
  static constexpr Place subtitleLabel{Spot({0.0f, 0.5f}, {24 + 260, -28}, {520, 28}).Centred(),
                                       Spot({0.0f, 1.0f}, {24, -104}, {672, 28})};
  static constexpr Place walletPanel{Spot({1.0f, 0.5f}, {-132 - 150, 0}, walletSize).Centred(),
                                     Spot({1.0f, 1.0f}, {-116, -12}, walletSize)};
  static constexpr Place closeButton{
      Spot({1.0f, 0.5f}, {-16 - closeSize.x * 0.5f, 0}, closeSize).Centred(),
      Spot({1.0f, 1.0f}, {-16, -12}, closeSize)};
  // Five weapon tiles in a row; upright three over two.
  static constexpr Vector2 tileSize{228.0f, 500.0f};
  static constexpr float tileSpacing = 244.0f;
  static constexpr float tallTileSpacing = 236.0f;
  static constexpr float tallRowSpacing = 508.0f;
  static constexpr float tallFirstRow = 232.0f;  // the upper row's centre over the screen's
  static constexpr Vector2 pictureSize{204.0f, 168.0f};
  // A page: the weapon's card down the left and its upgrade rows beside it; upright the card on
  // top and the rows under it.
  static constexpr float leftColumnWidth = 392.0f;
  static constexpr float tallCardHeight = 416.0f;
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
  static constexpr Color back{0.2f, 0.27f, 0.38f, 1.0f};
  static constexpr Color close{0.62f, 0.16f, 0.14f, 1.0f};
  static constexpr Color gold{1.0f, 0.84f, 0.3f, 1.0f};
  static constexpr Color text{0.94f, 0.96f, 0.98f, 1.0f};
  static constexpr Color muted{0.66f, 0.72f, 0.8f, 1.0f};
};

// The five weapons in the order of the main page.
enum class Weapon { Stinger, Igla, Radar, HAWK, S300 };

// One record supplies both the main-page tile and the upgrade page of a weapon, so the two show
// the same name, text and accent colour.
struct WeaponDesign {
  Weapon weapon;
  const char* object;  // tile and page object names start with it
  const char* name;
  const char* kind;
  const char* blurb;
  Color accent;
};

// The order is fixed by the wiring at the end, which uses positions 0 to 4 for Stinger, Igla,
// Radar, HAWK and S300. Moving an entry would put another weapon's controls on its page.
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
using widgets::ButtonLook;
using widgets::Fill;
using widgets::kPortraitReference;
using widgets::Stretched;
using widgets::TextLook;

Spot At(Vector2 anchor, Vector2 position, Vector2 size) {
  return Spot(anchor, position, size).Centred();
}

// Store labels read from the left unless they say otherwise.
constexpr TextAnchor kLeft = TextAnchor::MiddleLeft;

// A store key: a coloured plate with a lighter top edge; a price key has a dark face in it.
ButtonLook Key(Color color, int fontSize, Color face = Color(0, 0, 0, 0)) {
  return ButtonLook().Tint(color).Raised().Font(fontSize).TextColor(StoreDesign::text).Inset(face);
}

// [SECTION] pictures

// One flat shape of a picture, turned `degrees` counter-clockwise about its centre.
GameObject& Shape(GameObject& picture, const std::string& name, Vector2 position, Vector2 size,
                  Color color, float degrees = 0.0f) {
  GameObject& o = widgets::Panel(picture, name, At({0.5f, 0.5f}, position, size), color);
  o.transform().localRotation = Quaternion::Euler(0.0f, 0.0f, degrees);
  return o;
}

// Both missiles share the tube, grip and sight; the flag swaps the small details that tell them
// apart.
void ShoulderMissilePicture(GameObject& p, Color tube, bool igla) {
  // Parts along the tube share this angle, and their positions follow the same line by hand. The
  // nose at x = 92 sits at 6 + 92 * tan(14°), about 29. A new tilt needs new positions.
  const float tilt = 14.0f;
  Shape(p, "Tube", {0, 6}, {176, 20}, tube, tilt);
  Shape(p, "TubeBand", {-40, -4}, {10, 24}, Color(0.15f, 0.15f, 0.14f, 1.0f), tilt);
  Shape(p, "Nose", {92, 29}, {22, 12}, Color(0.92f, 0.92f, 0.88f, 1.0f), tilt);
  // The grip has its own angle, since it hangs from the tube and does not lie along it.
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
  // The two bars lean in opposite directions and their inner ends meet near x = -10, forming a V
  // above the mast and around the feed, which share that x.
  Shape(p, "DishLeft", {-34, 20}, {62, 10}, Color(0.85f, 0.88f, 0.9f, 1.0f), -32.0f);
  Shape(p, "DishRight", {14, 20}, {62, 10}, Color(0.85f, 0.88f, 0.9f, 1.0f), 32.0f);
  Shape(p, "Feed", {-10, 36}, {6, 30}, Color(0.7f, 0.72f, 0.75f, 1.0f));
  // The waves grow and fade as they move away: heights 26, 38 and 50 with alpha 0.85, 0.65 and
  // 0.45. A fourth would still be visible at 0.25, a sixth would go below zero.
  for (int i = 0; i < 3; ++i)
    Shape(p, "Wave" + std::to_string(i), {40.0f + 16.0f * i, 42.0f + 8.0f * i},
          {6, 26.0f + 12.0f * i}, Color(0.36f, 0.8f, 1.0f, 0.85f - 0.2f * i), -35.0f);
  Shape(p, "Cabin", {-10, -58}, {70, 22}, Color(0.3f, 0.36f, 0.3f, 1.0f));
}

// Draws either kind of battery on one chassis. Steep tubes stand side by side, while the flatter
// ones are stacked above each other.
void BatteryPicture(GameObject& p, int tubes, bool vertical, Color body) {
  Shape(p, "Chassis", {-6, -50}, {160, 22}, Color(0.3f, 0.35f, 0.28f, 1.0f));
  Shape(p, "Cab", {78, -40}, {34, 34}, Color(0.34f, 0.4f, 0.32f, 1.0f));
  // Each wheel is a square turned by 45 degrees, because the shapes are flat rectangles. The
  // centres run from x = -64 to 62 in steps of 42.
  for (int i = 0; i < 4; ++i)
    Shape(p, "Wheel" + std::to_string(i), {-64.0f + 42.0f * i, -64}, {20, 20},
          Color(0.1f, 0.1f, 0.1f, 1.0f), 45.0f);
  const float angle = vertical ? 70.0f : 28.0f;
  for (int i = 0; i < tubes; ++i) {
    // Steep tubes step sideways: four of them stand at -52, -26, 0 and 26. Flat ones keep x = -20
    // and step upwards instead, three of them at -14, 10 and 34.
    const float dx = vertical ? -52.0f + 26.0f * i : -20.0f;
    const float dy = vertical ? 4.0f : -14.0f + 24.0f * i;
    Shape(p, "Missile" + std::to_string(i), {dx, dy}, {vertical ? 120.0f : 130.0f, 16}, body,
          angle);
    // The offset {60, 32} follows the 28 degree line and is 68 units long, just past the missile's
    // half length of 65, so the nose caps its end. A different angle needs a different offset.
    if (!vertical)
      Shape(p, "Nose" + std::to_string(i), {dx + 60, dy + 32}, {16, 12},
            Color(0.85f, 0.25f, 0.2f, 1.0f), angle);
  }
  Shape(p, "Mount", {-10, -32}, {60, 18}, Color(0.22f, 0.25f, 0.2f, 1.0f));
}

GameObject& Picture(GameObject& parent, const WeaponDesign& w, const Place& place) {
  GameObject& p = widgets::Panel(parent, "Picture", place, Color(0.16f, 0.3f, 0.46f, 1.0f));
  const Vector2 size = place.wide.sizeDelta;
  // Sky and a strip of ground behind every weapon; the shapes are drawn for a 204x168 frame.
  widgets::Panel(p, "Haze", Spot::Span({0, 0.2f}, {1, 0.5f}, {0, 0}, {0, 0}),
                 Color(0.3f, 0.45f, 0.6f, 1.0f));
  widgets::Panel(p, "Ground", Spot::Span({0, 0}, {1, 0.2f}, {0, 0}, {0, 0}),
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

// A tile's place: in one row across the page, or upright three over two.
Place TilePlace(int index) {
  const float wideX = StoreDesign::tileSpacing * (static_cast<float>(index) - 2.0f);
  const int row = index < 3 ? 0 : 1;
  const float tallX = row == 0 ? StoreDesign::tallTileSpacing * static_cast<float>(index - 1)
                               : StoreDesign::tallTileSpacing * (static_cast<float>(index) - 3.5f);
  const float tallY =
      StoreDesign::tallFirstRow - StoreDesign::tallRowSpacing * static_cast<float>(row);
  return {
      At({0.5f, 0.5f}, {wideX, -StoreDesign::headerHeight * 0.5f + 4.0f}, StoreDesign::tileSize),
      At({0.5f, 0.5f}, {tallX, tallY}, StoreDesign::tileSize)};
}

Button& BuildTile(GameObject& mainPage, const WeaponDesign& w, int index) {
  const Vector2 size = StoreDesign::tileSize;
  GameObject& tile = widgets::Placed(mainPage, std::string(w.object) + "Tile", TilePlace(index));
  Image& card = Fill(tile, StoreDesign::card);
  auto& open = tile.AddComponent<Button>();
  open.targetGraphic = &card;
  widgets::Panel(tile, "Accent", At({0.5f, 1.0f}, {0, -4}, {size.x, 8}), w.accent);
  Picture(tile, w, At({0.5f, 1.0f}, {0, -104}, {size.x - 24, 168}));
  widgets::Label(tile, "Name", w.name, At({0.5f, 1.0f}, {0, -218}, {size.x - 24, 44}),
                 TextLook(34, StoreDesign::text, TextAnchor::MiddleCenter));
  widgets::Label(tile, "Kind", w.kind, At({0.5f, 1.0f}, {0, -254}, {size.x - 16, 26}),
                 TextLook(18, w.accent, TextAnchor::MiddleCenter));
  Text& blurb =
      widgets::Label(tile, "Blurb", w.blurb, At({0.5f, 1.0f}, {0, -322}, {size.x - 28, 100}),
                     TextLook(18, StoreDesign::muted, TextAnchor::UpperCenter));
  blurb.wrap = true;
  GameObject& pill =
      widgets::Panel(tile, "Open", At({0.5f, 0.0f}, {0, 48}, {size.x - 32, 64}), StoreDesign::buy);
  widgets::Label(pill, names::kText, "UPGRADES  >", Spot::Span({0, 0}, {1, 1}, {0, 0}, {0, 0}),
                 TextLook(24, StoreDesign::text, TextAnchor::MiddleCenter));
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
  const float top = -StoreDesign::rowSpacing * static_cast<float>(index);
  GameObject& row = widgets::Panel(
      rows, name, Spot::Span({0, 1}, {1, 1}, {0, top - StoreDesign::rowHeight}, {0, top}),
      StoreDesign::card);
  widgets::Panel(row, "Stripe", At({0.0f, 0.5f}, {3, 0}, {6, StoreDesign::rowHeight}),
                 StoreDesign::cardLine);
  // The title and the value take the row's width left of the buy key, whatever the width.
  const float keyRoom = StoreDesign::buyButtonSize.x + 12 + 16;
  widgets::Label(row, "Title", title, Spot::Span({0, 1}, {1, 1}, {24, -46}, {-keyRoom, -10}),
                 TextLook(28, StoreDesign::text, kLeft));
  Row r;
  // The value lines run long by design (a name, a row of dots, the value): upright they shrink
  // to fit left of the key.
  constexpr float kTallValueScale = 0.78f;
  const float tallWidth = (kPortraitReference.x - 32 - 24 - keyRoom) / kTallValueScale;
  r.value = &widgets::Label(
      row, "Value", detail,
      Place(Spot::Span({0, 0}, {1, 0}, {24, 10}, {-keyRoom, 42}),
            Spot({0, 0}, {24, 26}, {tallWidth, 32}).Pivoted({0, 0.5f}).Scaled(kTallValueScale)),
      TextLook(22, StoreDesign::muted, kLeft));
  r.value->wrap = false;
  r.button = &widgets::MakeButton(
      row, "Buy", "",
      At({1.0f, 0.5f}, {-StoreDesign::buyButtonSize.x * 0.5f - 12, 0}, StoreDesign::buyButtonSize),
      Key(StoreDesign::buy, 30, StoreDesign::keyFace));
  r.price = widgets::CaptionOf(*r.button);
  return r;
}

// Carries the parts of a page from the common builder to the step that adds the weapon's own
// component, and then to the navigation wiring.
struct PageParts {
  GameObject* page = nullptr;
  GameObject* rows = nullptr;
  Text* money = nullptr;
  Button* back = nullptr;
};

PageParts BuildPage(GameObject& panel, const WeaponDesign& w) {
  PageParts parts;
  GameObject& page = widgets::Placed(
      panel, std::string(w.object) + "Page",
      Place(Spot::Span({0, 0}, {1, 1}, {0, 0}, {0, -StoreDesign::headerHeight}),
            Spot::Span({0, 0}, {1, 1}, {0, 0}, {0, -StoreDesign::tallHeaderHeight})));
  parts.page = &page;
  const float column = StoreDesign::leftColumnWidth;
  const float card = StoreDesign::tallCardHeight;
  // The card runs the page's height: its top and bottom parts keep clear of each other down
  // to a page about 490 units high. Upright it spans the page's width over the rows.
  GameObject& left = widgets::Panel(page, "About",
                                    Place(Spot::Span({0, 0}, {0, 1}, {16, 12}, {16 + column, -12}),
                                          Spot::Span({0, 1}, {1, 1}, {16, -card}, {-16, -8})),
                                    StoreDesign::card);
  widgets::Panel(left, "Accent", Spot::Span({0, 1}, {1, 1}, {0, -8}, {0, 0}), w.accent);
  Picture(left, w,
          Place(At({0.5f, 1.0f}, {0, -113}, {column - 32, 180}),
                Spot({0.0f, 1.0f}, {16, -20}, {300, 180})));
  widgets::Label(left, "Name", w.name,
                 Place(At({0.5f, 1.0f}, {0, -232}, {column - 32, 48}),
                       Spot({0.0f, 1.0f}, {332, -24}, {340, 48})),
                 TextLook(42, StoreDesign::text, kLeft));
  widgets::Label(left, "Kind", w.kind,
                 Place(At({0.5f, 1.0f}, {0, -268}, {column - 32, 28}),
                       Spot({0.0f, 1.0f}, {332, -78}, {340, 28})),
                 TextLook(20, w.accent, kLeft));
  Text& blurb = widgets::Label(left, "Blurb", w.blurb,
                               Place(At({0.5f, 1.0f}, {0, -318}, {column - 32, 72}),
                                     Spot({0.0f, 1.0f}, {332, -112}, {340, 96})),
                               TextLook(18, StoreDesign::muted, TextAnchor::UpperLeft));
  blurb.wrap = true;
  widgets::Label(
      left, "MoneyCaption", "YOUR MONEY",
      Place(At({0.0f, 0.0f}, {16 + 90, 112}, {180, 28}), Spot({0.0f, 0.0f}, {16, 102}, {220, 28})),
      TextLook(18, StoreDesign::muted, kLeft));
  parts.money = &widgets::Label(
      left, "Money", "0",
      Place(At({1.0f, 0.0f}, {-16 - 90, 112}, {180, 40}), Spot({1.0f, 0.0f}, {-16, 96}, {300, 40})),
      TextLook(32, StoreDesign::gold, TextAnchor::MiddleRight));
  parts.back = &widgets::MakeButton(
      left, "Back", "<  ALL WEAPONS",
      Place(At({0.5f, 0.0f}, {0, 48}, {column - 32, 68}), Spot({0.5f, 0.0f}, {0, 14}, {656, 68})),
      Key(StoreDesign::back, 26));
  // The rows fill the rest of the width, or upright the rest of the height.
  GameObject& rows =
      widgets::Placed(page, names::kRows,
                      Place(Spot::Span({0, 0}, {1, 1}, {16 + column + 16, 0}, {-16, -12}),
                            Spot::Span({0, 0}, {1, 1}, {16, 0}, {-16, -(card + 20)})));
  parts.rows = &rows;
  page.SetActive(false);
  return parts;
}

// The two shoulder missiles use different member names for the page's own money label. The caller
// passes a pointer to that member, from which the compiler also works out the page type.
template <class Page>
Page& ShoulderPage(PageParts& parts, Text& money, Ref<Text> Page::*ownMoney) {
  auto& p = parts.page->AddComponent<Page>();
  p.moneyScore_label = &money;
  p.*ownMoney = parts.money;
  Row range = BuildRow(*parts.rows, "Distance", 0, "Range", "");
  Row aiming = BuildRow(*parts.rows, "Aiming", 1, "Lock-on time", "");
  Row reloading = BuildRow(*parts.rows, "Reloading", 2, "Reloading time", "");
  // The grey text of this row and the next is a fixed explanation, so their value labels are not
  // handed to the component; just the button and its caption are.
  Row twin = BuildRow(*parts.rows, "DoubleMissiles", 3, "Double launcher",
                      "Two missiles before each reload");
  Row carry =
      BuildRow(*parts.rows, "Carry", 4, "Carry into battle", "The missile on your shoulder");
  // An upgrade is wired as three parts of the same row: the value shown, the button and the price
  // on it. Mixing rows here would show one upgrade's price on another's button.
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

// The wording in which the three batteries' pages differ. The reloading row reads the same on all
// of them, so it has no entry.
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
  // Alpha 0 makes the new marker invisible at first; the colour is set here and the visibility is
  // left to later changes of the alpha.
  image.color = Color(1.0f, 0.3f, 0.2f, 0.0f);
  image.raycastTarget = false;
  // Turns the plain 22x22 square into a diamond.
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
      widgets::Panel(panel, names::kHeader,
                     Place(Spot::Span({0, 1}, {1, 1}, {0, -StoreDesign::headerHeight}, {0, 0}),
                           Spot::Span({0, 1}, {1, 1}, {0, -StoreDesign::tallHeaderHeight}, {0, 0})),
                     StoreDesign::header);
  widgets::Label(header, "Title", "STORE", StoreDesign::titleLabel,
                 TextLook(44, StoreDesign::gold, kLeft));
  widgets::Label(header, "Subtitle", "Upgrades for the defence of the capital",
                 StoreDesign::subtitleLabel, TextLook(20, StoreDesign::muted, kLeft));
  GameObject& wallet =
      widgets::Panel(header, "Wallet", StoreDesign::walletPanel, Color(0.12f, 0.16f, 0.22f, 1.0f));
  Shape(wallet, "Coin", {-104, 0}, {34, 34}, StoreDesign::gold, 45.0f);
  widgets::Label(wallet, "Dollar", "$", At({0.5f, 0.5f}, {-104, 0}, {34, 34}),
                 TextLook(24, Color(0.35f, 0.25f, 0.05f, 1.0f), TextAnchor::MiddleCenter));
  Text& money = widgets::Label(wallet, "Money", "0", At({0.5f, 0.5f}, {28, 0}, {200, 52}),
                               TextLook(38, StoreDesign::gold, TextAnchor::MiddleRight));
  Button& close = widgets::MakeButton(header, names::kCloseButton, "X", StoreDesign::closeButton,
                                      Key(StoreDesign::close, 36));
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
