#pragma once

#include "platform/engine/component.h"
#include "platform/engine/geometry.h"

namespace ui {

using engine::Color;

// Anything drawn: carries the tint and whether it catches the pointer (and so covers what
// lies beneath it).
class Graphic : public engine::Component {
public:
    Color color{};
    bool raycastTarget = true;
};

}  // namespace ui
