#pragma once

#include <string>

#include "platform/services/toast.h"

namespace sdl {

// The desktop has no system toast: the message is kept here and the renderer draws it near
// the bottom of the screen for two seconds of game time; a newer one replaces it at once.
class SdlToast : public services::Toast {
public:
    static constexpr double kShownSeconds = 2.0;
    static constexpr double kFadeSeconds = 0.3;

    void Show(const std::string& text) override;

    // The message on screen now, and how opaque (0..1); empty once it has timed out.
    std::string Current() const;
    float Opacity() const;

private:
    double Age() const;

    std::string text_;
    double shownAt_ = 0;
};

}  // namespace sdl
