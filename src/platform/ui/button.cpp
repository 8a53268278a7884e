#include "platform/ui/button.h"

#include "platform/engine/dispatch.h"

namespace ui {

void Button::Click()
{
    auto handlers = onClick_;  // a handler may rebind the button
    for (auto& handler : handlers) engine::Dispatch("click", handler);
}

}  // namespace ui
