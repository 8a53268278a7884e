#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"

// The settings overlay: sound on and off, share the game with a picture of the screen, rate
// it on its store page, the credits, close.
class Setting : public engine::Behaviour {
public:
    // Set by the layout.
    ui::Image* soundBtn = nullptr;
    std::string soundOn;
    std::string soundOff;
    engine::Node* shareImage = nullptr;

    static constexpr int SharePictureSize = 1024;
    static constexpr const char* ShareFileName = "shared img.png";
    static constexpr const char* ShareSubject = "Subject goes here";

    // The share text, ending with the store page's address.
    static std::string ShareText();

    void OnHidden() override;

    void OnClick_Sound();
    void OnClick_Share();
    void OnClick_RateUs();
    void OnClick_Credits();
    void OnClick_Close();

    engine::Routine Sound();
    engine::Routine Share();
    engine::Routine TakeSSAndShare();
    engine::Routine RateUs();

private:
    // Writes the picture and opens the share sheet; a missing picture or file is logged instead.
    static void SharePicture(const std::string& png);
};
