/*
 * Polls the device's safe area at each Update and, when it differs from the last one applied,
 * turns its pixels into anchor fractions of the display. Awake must run first, since ApplySafeArea
 * writes through the Panel pointer it sets.
 */
#include "device/safe_area.h"

#include <cstdio>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/services/service_locator.h"

namespace {

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

}  // namespace

void SafeArea::Awake()
{
    Panel = &node().rect;
    Refresh();
}

void SafeArea::Update() { Refresh(); }

void SafeArea::Refresh()
{
    engine::Rect r = GetSafeArea();
    if (r != LastSafeArea) ApplySafeArea(r);
}

engine::Rect SafeArea::GetSafeArea() const { return services::ServiceLocator::Get().device->SafeArea(); }

void SafeArea::ApplySafeArea(engine::Rect r)
{
    const services::DisplaySize display = services::ServiceLocator::Get().device->Display();
    // Without a display size there is nothing to take fractions of.
    if (display.width <= 0 || display.height <= 0) return;
    // Recorded only once the display size is known, so a call that returned above is tried again
    // at the next Update.
    LastSafeArea = r;
    const float width = static_cast<float>(display.width);
    const float height = static_cast<float>(display.height);
    // The safe area counts up from the bottom; anchors count down from the top.
    Panel->anchorMin = {r.x / width, (height - (r.y + r.height)) / height};
    // On a 1000 by 2000 display, a safe area with y 50 and height 1850 gives a top anchor of (2000
    // - 1900) / 2000 = 0.05 and a bottom anchor of (2000 - 50) / 2000 = 0.975.
    Panel->anchorMax = {(r.x + r.width) / width, (height - r.y) / height};
    engine::Log::Write("New safe area applied to " + node().Name() + ": x=" + Number(r.x) + ", y=" + Number(r.y) +
                       ", w=" + Number(r.width) + ", h=" + Number(r.height) +
                       " on full extents w=" + std::to_string(display.width) + ", h=" + std::to_string(display.height));
}
