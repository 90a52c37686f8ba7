// LookSettingsLink.h -- the look control's typed road to the frame-rate counter and the
// graphics settings.
//
// Both (`FPSControl`, `SettingsControl`) live in menus/, which links this folder, so the look
// cannot name their classes. menus/ registers each finder and the one value the look reads.
#pragma once

#include <functional>

#include "platform/core/GameObject.h"

namespace cg {

struct LookSettingsLink {
  // One collaborator: where it sits and the number read from it.
  struct Reader {
    std::function<Component*(const GameObject&)> find;
    std::function<float(const Component&)> read;
    Component* Find(const GameObject* object) const {
      return object && find ? find(*object) : nullptr;
    }
  };
  Reader fps;       // FPSControl: currentFPS
  Reader settings;  // SettingsControl: resolutionScale

  static const LookSettingsLink& Get();
  static bool RegisterFps(Reader reader);
  static bool RegisterSettings(Reader reader);

  // The reader for class C and its member `value`.
  template <class C, class V>
  static Reader For(V C::*value) {
    Reader r;
    r.find = [](const GameObject& o) -> Component* { return o.GetComponent<C>(); };
    r.read = [value](const Component& c) {
      const auto* t = dynamic_cast<const C*>(&c);
      return t ? static_cast<float>(t->*value) : 0.0f;
    };
    return r;
  }
};

}  // namespace cg
