// MessagePanel.cpp -- the polling, the answer and the layout of the box.
#include "online/MessagePanel.h"

#include <algorithm>

#include "online/MessageData.h"
#include "platform/core/Log.h"

namespace cg {

// Asks for news on a timer and shows what comes back. Update starts a request each time the
// interval runs out, OnAnswer takes over the slide number and the next interval, and SetMessage
// fills and resizes the box. curSlide and updateInterval carry state from one answer to later
// requests. Start has to run first, since SetMessage lays out from the size and position recorded
// there.
CG_REFLECT(MessagePanel, CG_FIELD(curSlide), CG_FIELD(updateInterval), CG_FIELD(netControl),
           CG_FIELD(serverCommunication), CG_FIELD(gameVersionControl),
           CG_FIELD(ProfileTableMassageConteinerGO), CG_FIELD(massageBoxGO), CG_FIELD(titleText),
           CG_FIELD(messageText), CG_FIELD(panelRect), CG_FIELD(massageBox), CG_FIELD(panelImage),
           CG_FIELD(panelImage_1), CG_FIELD(startSize), CG_FIELD(startPosition), CG_FIELD(stepDone))

void MessagePanel::Start() {
  if (netControl) serverCommunication = netControl->GetComponent<ServerCommunication>();
  if (!serverCommunication) Log::Error("Component not found: ServerCommunication");
  gameVersionControl = GetComponent<GameVersionControl>();
  if (!gameVersionControl) Log::Error("Component not found: GameVersionControl");
  if (panelRect) {
    startSize = panelRect->sizeDelta;
    startPosition = panelRect->anchoredPosition;
  }
}

void MessagePanel::Update() {
  // The first tick only starts the timer, so the first request goes out one full interval later.
  if (!stepDone) {
    updateIntervalTimer.StartTimer(updateInterval);
    stepDone = true;
  }
  if (updateIntervalTimer.IsTimeUp()) {
    // Restarted without waiting for the answer, so an interval brought by that answer first counts
    // from a later restart.
    updateIntervalTimer.StartTimer(updateInterval);
    MessagePanelUpdate();
  }
}

void MessagePanel::MessagePanelUpdate() {
  if (!serverCommunication) return;
  const std::string version = gameVersionControl ? gameVersionControl->gameVersion : "";
  StartRoutine(serverCommunication->CheckingVersionAndGetMessageInServer(
      version, curSlide, [this](const std::string& answer) { OnAnswer(answer); }));
}

void MessagePanel::OnAnswer(const std::string& answer) {
  if (ServerCommunication::IsErrorAnswer(answer)) return;
  // Tested when the answer arrives, not when the request is sent. A dropped answer leaves curSlide
  // alone, so the next request sends the same slide number again.
  if (!ProfileTableMassageConteinerGO || !ProfileTableMassageConteinerGO->activeInHierarchy())
    return;
  if (massageBoxGO && !massageBoxGO->activeSelf()) massageBoxGO->SetActive(true);
  std::optional<MessageData> m = MessageData::FromJson(answer);
  if (!m) return;  // shown, but content, slide and interval stay
  curSlide = m->slide;
  // A missing interval is read as 0 and becomes 1000 here; 250 also becomes 1000, while 8000
  // stays.
  updateInterval = std::max(m->updateTimeInterval, kMinUpdateInterval);
  SetMessage(m->titlePanelColor, m->titleFontSize, m->title, m->messagePanelColor,
             m->messageFontSize, m->message);
}

void MessagePanel::SetMessage(std::string titlePanelColor, std::int32_t titleFontSize,
                              std::string title, std::string messagePanelColor,
                              std::int32_t messageFontSize, std::string message) {
  if (panelRect) {
    // Undoes the previous message's resize, so shifts do not add up; without a messageText the
    // panel keeps the scene's layout.
    panelRect->sizeDelta = startSize;
    panelRect->anchoredPosition = startPosition;
  }
  if (titleText) {
    titleText->text = std::move(title);
    titleText->fontSize = titleFontSize;
  }
  if (messageText) {
    messageText->text = std::move(message);
    messageText->fontSize = messageFontSize;
  }
  if (panelRect && messageText) {
    // Grows (or shrinks) downwards from its top edge: the centred pivot moves by half.
    const float h = messageText->PreferredHeight();
    panelRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
    // With startPosition.y at 100, a height of 80 puts the centre at 60 and a height of 200 puts
    // it at 0; the top edge is at 100 both times.
    panelRect->anchoredPosition = Vector2(startPosition.x, startPosition.y - 0.5f * h);
  }
  if (panelImage) panelImage->color = HexToColor(titlePanelColor);
  if (panelImage_1) panelImage_1->color = HexToColor(messagePanelColor);
}

Color MessagePanel::HexToColor(const std::string& hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // The number of characters after the '#'. The empty text is handled apart, because size() - 1
  // would wrap around.
  const std::size_t n = !hex.empty() ? hex.size() - 1 : 0;
  bool ok = !hex.empty() && hex[0] == '#' && (n == 3 || n == 4 || n == 6 || n == 8);
  for (std::size_t i = 1; ok && i < hex.size(); ++i)
    ok = digit(hex[i]) >= 0;
  if (!ok) {
    Log::Error("Invalid hexadecimal color format: " + hex);
    return Color::white();
  }
  // One digit per channel in the short forms, doubled (#F80 is #FF8800).
  const bool shortForm = n <= 4;
  auto channel = [&](std::size_t index) {
    // Times 17 repeats the hex digit: 8 gives 136, which is 0x88.
    if (shortForm) return static_cast<float>(digit(hex[1 + index]) * 17) / 255.0f;
    // Channel 1 of "#FF8800" reads hex[3] and hex[4]: 8 * 16 + 8 = 136.
    return static_cast<float>(digit(hex[1 + 2 * index]) * 16 + digit(hex[2 + 2 * index])) / 255.0f;
  };
  const bool alpha = n == 4 || n == 8;
  return Color(channel(0), channel(1), channel(2), alpha ? channel(3) : 1.0f);
}

}  // namespace cg
