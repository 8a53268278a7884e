/*
 * Shows one promotion at a time and uses its node's active state as the busy flag. Present fills
 * the widgets, stores the callback and starts Countdown, which enables the close button at the
 * end.
 */
#include "ads/house_ad_panel.h"

#include "game/sound_manager.h"
#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

bool HouseAdPanel::IsBusy() const { return node().ActiveSelf(); }

bool HouseAdPanel::Present(const std::string& tagText, int seconds, std::function<void()> closed)
{
    if (IsBusy() || cards.empty()) return false;
    // The index moves on only when a card is shown and wraps around: three cards give 0, 1, 2, 0.
    const HouseAdCard& card = cards[nextCard_++ % cards.size()];
    picture->sprite = card.picture;
    title->text = card.title;
    body->text = card.body;
    tag->text = tagText;
    close->interactable = false;
    closed_ = std::move(closed);
    node().Show();
    StartCoroutine(Countdown(seconds));
    return true;
}

void HouseAdPanel::OnClick_Close()
{
    SoundManager::Play_ButtonClick();
    node().Hide();
    // The callback is moved out after the node is hidden, so it may call Present again without its
    // new callback being lost.
    auto closed = std::move(closed_);
    closed_ = nullptr;
    if (closed) closed();
}

engine::Routine HouseAdPanel::Countdown(int seconds)
{
    // For 3 seconds the label reads 3, 2, 1, one second each; zero enables the button at once.
    for (int left = seconds; left > 0; --left) {
        closeLabel->text = "Close in " + std::to_string(left);
        co_await engine::WaitForSeconds{1};
    }
    closeLabel->text = "Close";
    close->interactable = true;
}
