#pragma once

#include "platform/engine/node.h"
#include "platform/ui/text.h"

// The coins, lives and money shown at the top of the category screen and the level list.
class WalletTexts {
public:
    // Writes the three balances; a missing label is skipped.
    static void Set(ui::Text* coinText, ui::Text* lifeText, ui::Text* dollerText);
    // Shows the money row once there is money, or coins enough to convert into some.
    static void DecideMoneyRow(engine::Node* doller);

    static constexpr int MoneyRowCoins = 1000;
};
