#pragma once

#include "platform/engine/rect_transform.h"

namespace ui {

// Every node carries its placement, so the engine owns it; the toolkit names it as its own.
using engine::RectTransform;

}  // namespace ui
