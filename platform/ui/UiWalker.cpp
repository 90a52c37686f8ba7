// UiWalker.cpp -- the per-class cache of what a component is to the interface.
#include "platform/ui/UiWalker.h"

#include <cstdint>
#include <vector>

#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace cg {

// The walk runs for every frame's drawing and every pointer: a dynamic_cast per component
// and widget class (a string compare per failed step with GCC) cost more than the rest.
UiKind detail::LearnUiKind(const Component& c) {
  std::vector<unsigned char>& cache = uiKinds;
  std::uint32_t id = c.typeId() ? c.typeId() : c.Type().id();
  UiKind kind = UiKind::Other;
  if (dynamic_cast<const RectTransform*>(&c))
    kind = UiKind::RectTransform;
  else if (dynamic_cast<const Mask*>(&c))
    kind = UiKind::Mask;
  else if (dynamic_cast<const Image*>(&c))
    kind = UiKind::Image;
  else if (dynamic_cast<const RawImage*>(&c))
    kind = UiKind::RawImage;
  else if (dynamic_cast<const Text*>(&c))
    kind = UiKind::Text;
  else if (dynamic_cast<const Graphic*>(&c))
    kind = UiKind::Graphic;
  else if (dynamic_cast<const Toggle*>(&c))
    kind = UiKind::Toggle;
  else if (dynamic_cast<const Dropdown*>(&c))
    kind = UiKind::Dropdown;
  else if (dynamic_cast<const InputField*>(&c))
    kind = UiKind::InputField;
  else if (dynamic_cast<const Selectable*>(&c))
    kind = UiKind::Selectable;
  if (id >= cache.size()) cache.resize(id + 1, 0);
  cache[id] = static_cast<unsigned char>(static_cast<int>(kind) + 1);
  return kind;
}

}  // namespace cg
