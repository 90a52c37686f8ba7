// MessagePanel.h -- polls the game server for news and lays the message box out to fit it.
#pragma once

#include <cstdint>
#include <string>

#include "online/GameVersionControl.h"
#include "online/ServerCommunication.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/MyTimerControl.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace cg {

class MessagePanel : public Behaviour {
  CG_COMPONENT(MessagePanel)
 public:
  // A server that sends no interval (or a tiny one) must not be asked on every frame.
  static constexpr std::int32_t kMinUpdateInterval = 1000;  // ms

  std::int32_t curSlide = 0;           // the last message received; sent with the next request
  std::int32_t updateInterval = 5000;  // ms; replaced by each answer
  MyTimerControl updateIntervalTimer;
  Ref<GameObject> netControl;
  Ref<ServerCommunication> serverCommunication;    // found on netControl
  Ref<GameVersionControl> gameVersionControl;      // found on this object
  Ref<GameObject> ProfileTableMassageConteinerGO;  // answers apply only while it is shown
  Ref<GameObject> massageBoxGO;
  Ref<Text> titleText;
  Ref<Text> messageText;
  Ref<RectTransform> panelRect;  // resized to the message
  Ref<RectTransform> massageBox;
  Ref<Image> panelImage;    // behind the title
  Ref<Image> panelImage_1;  // behind the message
  Vector2 startSize{};      // panelRect as laid out in the scene
  Vector2 startPosition{};
  bool stepDone = false;

  void Start() override;
  void Update() override;
  void SetMessage(std::string titlePanelColor, std::int32_t titleFontSize, std::string title,
                  std::string messagePanelColor, std::int32_t messageFontSize, std::string message);
  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; opaque white (and an error line) otherwise.
  static Color HexToColor(const std::string& hex);

 private:
  void MessagePanelUpdate();
  void OnAnswer(const std::string& answer);
};

}  // namespace cg
