// For2DRot.h -- rocks its object about X between -11.4 and 11.4 degrees every 24 s.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class For2DRot : public Behaviour {
  CG_COMPONENT(For2DRot)
 public:
  Ref<GameObject> tr;  // its own object

  void Start() override;
  void Update() override;
};

}  // namespace cg
