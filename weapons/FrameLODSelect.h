// FrameLODSelect.h -- on a target frame's "Frame": shows one of the three pictures by distance
// and colours all three.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class RawImage;

class FrameLODSelect : public Behaviour {
  CG_COMPONENT(FrameLODSelect)
 public:
  float distanceLOD0 = 1000.0f;  // nearer than this: "FrameLOD0"
  float distanceLOD1 = 3000.0f;  // nearer than this: "FrameLOD1", else "FrameLOD2"
  Ref<GameObject> FrameLOD0;
  Ref<RawImage> rawImageFrameLOD0;
  bool activeLOD0 = false;
  Ref<GameObject> FrameLOD1;
  Ref<RawImage> rawImageFrameLOD1;
  bool activeLOD1 = false;
  Ref<GameObject> FrameLOD2;
  Ref<RawImage> rawImageFrameLOD2;
  bool activeLOD2 = false;

  void LoadSelection(float dist);
  void SetColor(Color colorLoc);

 private:
  void Init();
  bool initDone_ = false;
};

}  // namespace cg
