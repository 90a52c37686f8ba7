// BotRegistration.cpp -- reading the panel by its objects' names, as a player reads the screen.
#include "bot/BotRegistration.h"

#include "names/SceneNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "scenes/StartMenuOnline.h"

namespace cg {

namespace {

// The panel's and the board's objects, where the menu's builder puts them.
using Paths = StartMenuOnlinePaths;

// The board marks the player's own row by showing its "BackGround".
bool OwnRowShown(Scene& scene) {
  GameObject* rows = scene.Find(Paths::rows);
  if (!rows) return false;
  for (const auto& row : rows->children()) {
    if (!row->activeInHierarchy()) continue;
    GameObject* mark = row->FindChild(names::kBackGround);
    if (mark && mark->activeSelf()) return true;
  }
  return false;
}

}  // namespace

BotRegistration::BotRegistration(std::string name, std::string gameId)
    : name_(std::move(name)), gameId_(std::move(gameId)) {
  waitForRow_ = !name_.empty();
}

std::string BotRegistration::GeneratedName() {
  static constexpr char kChars[] = "abcdefghijkmnpqrstuvwxyz23456789";
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kChars) - 2);
  std::string out = "Bot";
  for (int i = 0; i < 8; ++i)
    out += kChars[pick(random_)];
  return out;
}

bool BotRegistration::Ready(Scene& scene, const Press& press, const Type& type) {
  if (scene.Find(Paths::regLogPanel)) {
    // A panel that opened this frame has not been drawn yet: its buttons start listening on
    // its first frame, as a player sees it.
    if (++panelFrames_ < 2) return false;
    if (scene.Find(Paths::blockPanel)) return false;  // the answer is awaited
    // Open again, unblocked, after a form went out: that attempt failed.
    if (attempts_ > 0 && (scene.Find(Paths::warning) || lastWasLogin_)) {
      GameObject* text = scene.Find(Paths::warningText);
      Text* label = text ? text->GetComponent<Text>() : nullptr;
      Log::Warning("The bot's registration failed: " + (label ? label->text : std::string()) +
                   (name_.empty() ? "" : " (" + name_ + ")"));
      // A login or a name of its own that failed: from now on it registers a name of its own.
      gameId_.clear();
      name_.clear();
    }
    Submit(scene, press, type);
    return false;
  }
  panelFrames_ = 0;
  if (!waitForRow_ || rowSeen_) return true;
  rowSeen_ = OwnRowShown(scene);
  if (rowSeen_) {
    Log::Info("The bot's row shows in the leaderboard: " + name_);
  } else if (!waitLogged_) {
    Log::Info("The bot waits in the menu until its row shows in the leaderboard.");
    waitLogged_ = true;
  }
  return rowSeen_;
}

void BotRegistration::Submit(Scene& scene, const Press& press, const Type& type) {
  if (name_.empty()) name_ = GeneratedName();
  bool sent = false;
  lastWasLogin_ = !gameId_.empty();
  if (lastWasLogin_) {
    sent = type(scene, Paths::loginName, name_) && type(scene, Paths::loginGameId, gameId_) &&
           press(scene, Paths::loginOk);
  } else {
    sent = type(scene, Paths::registrationName, name_) && press(scene, Paths::registrationOk);
  }
  if (sent) {
    ++attempts_;
    Log::Info(std::string(gameId_.empty() ? "The bot registers as " : "The bot logs in as ") +
              name_);
  }
}

}  // namespace cg
