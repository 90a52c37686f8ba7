// GameDataTree.cpp -- filling and copying trees of saved records.
#include "persistence/GameDataTree.h"

#include "persistence/GameDataFields.h"

namespace cg {

namespace {
// Gives every absent nested record its defaults, all the way down.
struct Completer {
  template <class T>
  void Field(const char*, T&) {}
  template <class T>
  void Record(const char*, std::shared_ptr<T>& p) {
    if (!p) p = std::make_shared<T>();
    VisitFields(*this, *p);
  }
};
// Replaces every nested record by a copy of its own, all the way down.
struct Copier {
  template <class T>
  void Field(const char*, T&) {}
  template <class T>
  void Record(const char*, std::shared_ptr<T>& p) {
    if (!p) return;
    p = std::make_shared<T>(*p);
    VisitFields(*this, *p);
  }
};
}  // namespace

std::shared_ptr<GameData> GameDataTree::NewEmpty() {
  auto data = std::make_shared<GameData>();
  Complete(*data);
  return data;
}

std::shared_ptr<ShopAndMoney> GameDataTree::NewEmptyShopAndMoney() {
  auto shop = std::make_shared<ShopAndMoney>();
  Complete(*shop);
  return shop;
}

void GameDataTree::Complete(ShopAndMoney& shop) {
  Completer c;
  VisitFields(c, shop);
}

void GameDataTree::Complete(GameData& data) {
  Completer c;
  VisitFields(c, data);
}

std::shared_ptr<GameData> GameDataTree::DeepCopy(const GameData& data) {
  auto copy = std::make_shared<GameData>(data);
  Copier c;
  VisitFields(c, *copy);
  return copy;
}

}  // namespace cg
