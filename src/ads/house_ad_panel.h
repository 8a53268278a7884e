#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/house_ad_card.h"
#include "platform/engine/behaviour.h"

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

// The full-screen in-house advertisement drawn above every screen: the next promotion card,
// a countdown, then a close button that ends the advertisement.
class HouseAdPanel : public engine::Behaviour {
public:
    // Set by the scene.
    std::vector<HouseAdCard> cards;
    ui::Text* tag = nullptr;
    ui::Image* picture = nullptr;
    ui::Text* title = nullptr;
    ui::Text* body = nullptr;
    ui::Text* closeLabel = nullptr;
    ui::Button* close = nullptr;

    bool IsBusy() const;
    // Shows the next card under `tagText`; the close button opens after `seconds`. False
    // (and nothing shown) while another advertisement is on screen.
    bool Present(const std::string& tagText, int seconds, std::function<void()> closed);
    void OnClick_Close();

private:
    engine::Routine Countdown(int seconds);

    std::function<void()> closed_;
    std::size_t nextCard_ = 0;
};
