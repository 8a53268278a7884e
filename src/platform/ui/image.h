#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/ui/graphic.h"

namespace ui {

enum class FillMethod { None, Horizontal, Vertical, Radial };

// A sprite from the game's assets (path below assets/), or a plain panel when the sprite is
// empty. Panels can be rounded and cast a soft shadow.
class Image : public engine::Cloneable<Image, Graphic> {
public:
    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    float cornerRadius = 0;
    float shadow = 0;  // shadow offset in reference pixels; 0 draws none
    bool preserveAspect = false;
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;
};

}  // namespace ui
