// AudioListener.h -- the ears of a scene (on the main camera): 3D sources fade and pan from it.
//
// Without an active listener every source is heard as 2D, at its own volume, centred.
#pragma once

#include "platform/core/Behaviour.h"

namespace cg {

class AudioListener : public Behaviour {
  CG_COMPONENT(AudioListener)
};

}  // namespace cg
