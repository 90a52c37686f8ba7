// StoreFixture.h -- the store panel with its main page and five upgrade pages, every label and
// button in place, built by hand for the store tests and the score keeper's tests.
#pragma once

#include "platform/core/Scene.h"
#include "presentation/ImageTransparencyFlicker.h"
#include "progress/FIM92StingerStoreItemControl.h"
#include "progress/HAWKStoreItemControl.h"
#include "progress/IglaStoreItemControl.h"
#include "progress/RadarStoreItemControl.h"
#include "progress/S300StoreItemControl.h"
#include "progress/StoreControl.h"
#include "progress/StoreMainPageButtonsControl.h"

namespace cg_test {

using namespace cg;

struct TestStore {
  GameObject* panel = nullptr;
  StoreControl* control = nullptr;
  ImageTransparencyFlicker* marker = nullptr;
  StoreMainPageButtonsControl* mainPage = nullptr;
  FIM92StingerStoreItemControl* stinger = nullptr;
  IglaStoreItemControl* igla = nullptr;
  RadarStoreItemControl* radar = nullptr;
  HAWKStoreItemControl* hawk = nullptr;
  S300StoreItemControl* s300 = nullptr;
  Text* money = nullptr;  // the general money label
};

// "StorePanel" at the root of `scene`, with a marker object of its own.
TestStore BuildTestStore(Scene& scene);

}  // namespace cg_test
