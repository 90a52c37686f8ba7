// AudioListener.cpp -- registration of the listener component.
#include "platform/audio/AudioListener.h"

namespace cg {

CG_REFLECT(AudioListener)

}  // namespace cg
