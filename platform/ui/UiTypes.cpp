// UiTypes.cpp -- the one list of this folder's component classes.
#include "platform/ui/UiTypes.h"

#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/HeightFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace cg {

// Hands the interface's component classes to the type registry in one call, as a single template
// argument list. No component is created here, and including a class's header is not enough: it
// must also be named in the list.
void RegisterUiTypes() {
  TypeRegistry::AddAll<Button, Canvas, Dropdown, HeightFitter, Image, InputField, Mask,
                       OrientationLayout, PortraitPlace, RawImage, RectTransform, Text, Toggle>();
}

}  // namespace cg
