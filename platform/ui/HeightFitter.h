// HeightFitter.h -- keeps a rect as tall as the lines of its label, plus a margin above and
// below, so a box of text grows with what is written into it.
//
// The rect grows about its pivot: pivoted at the bottom it grows upwards. The label is the
// first text below the object unless set; it should span the rect's width (its lines wrap there).
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class Text;

class HeightFitter : public Behaviour {
  CG_COMPONENT(HeightFitter)
 public:
  Ref<Text> label;
  float padding = 12.0f;   // units above and below the lines
  float minHeight = 0.0f;  // units

  void LateUpdate() override;
  // Fits the rect now.
  void Fit();

 private:
  std::string fitted_;
  float fittedWidth_ = -1.0f;
  int fittedSize_ = -1;
  float fittedHeight_ = -1.0f;
};

}  // namespace cg
