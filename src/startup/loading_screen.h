#pragma once

#include "platform/engine/behaviour.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// The first screen: waits for a network, starts the cloud load, fills its bar over two
// seconds (a timed animation, not a measure of the load) and hands over to the main screen.
class LoadingScreen : public engine::Behaviour {
public:
    static constexpr float FillSeconds = 2;

    // The progress bar (fill 0..1) and its percentage; set by the layout.
    ui::Image* loading = nullptr;
    ui::Text* percentage = nullptr;

    void Start() override;
    // After the fill tween of the frame, so the text matches the bar drawn.
    void LateUpdate() override;

    engine::Routine StartDownload();
    engine::Routine LoadingAnimate();
};
