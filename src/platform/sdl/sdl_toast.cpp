/*
 * Derives the visible text and its fade from the message's age in game time, so no timer has to
 * run or be cancelled.
 */
#include "platform/sdl/sdl_toast.h"

#include <algorithm>

#include "platform/engine/game_time.h"
#include "platform/engine/log.h"

namespace sdl {

void SdlToast::Show(const std::string& text)
{
    text_ = text;
    shownAt_ = engine::GameTime::Now();
    engine::Log::Write("toast: " + text);
}

double SdlToast::Age() const { return engine::GameTime::Now() - shownAt_; }

std::string SdlToast::Current() const
{
    double age = Age();
    return age >= 0 && age < kShownSeconds ? text_ : std::string{};
}

float SdlToast::Opacity() const
{
    if (Current().empty()) return 0;
    // Fully opaque until 1.7 seconds, then fading: at age 1.85 this gives 0.15 / 0.3 = 0.5.
    return static_cast<float>(std::clamp((kShownSeconds - Age()) / kFadeSeconds, 0.0, 1.0));
}

}  // namespace sdl
