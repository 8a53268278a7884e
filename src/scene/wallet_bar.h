#pragma once

#include "platform/engine/node.h"
#include "platform/ui/text.h"

// The coins, lives and money pills across the top of the category screen and the level list:
// "Wallet/Coins/Text", "Wallet/Lives/Text" and the money row "Wallet/Money" (a Doller display).
class WalletBar {
public:
    ui::Text* coinText = nullptr;
    ui::Text* lifeText = nullptr;
    ui::Text* dollerText = nullptr;
    engine::Node* doller = nullptr;

    // `left` and `right` keep room for the buttons beside the bar.
    static WalletBar Build(engine::Node& screen, float left, float right);
};
