// FarPanelBlinking.cpp -- on while the ping-pong of t x frequency over 1 exceeds one half.
#include "presentation/FarPanelBlinking.h"

#include "names/SceneNames.h"
#include "platform/core/World.h"

namespace cg {

CG_REFLECT(FarPanelBlinking, CG_FIELD(flickerFrequency), CG_FIELD(FarGO))

void FarPanelBlinking::Start() {
  FarGO = gameObject().FindChild(names::kFarPanel2);
}

void FarPanelBlinking::Update() {
  if (!FarGO) return;
  const bool on = Mathf::PingPong(Time::time() * flickerFrequency, 1.0f) > 0.5f;
  if (FarGO->activeSelf() != on) FarGO->SetActive(on);
}

}  // namespace cg
