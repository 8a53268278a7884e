/*
 * Copies the wallet balances from DatabaseEntity into labels and decides whether the money row is
 * visible.
 */
#include "screens/wallet_texts.h"

#include <string>

#include "data/database_entity.h"
#include "screens/doller.h"

void WalletTexts::Set(ui::Text* coinText, ui::Text* lifeText, ui::Text* dollerText)
{
    if (coinText) coinText->text = std::to_string(DatabaseEntity::coin());
    if (lifeText) lifeText->text = std::to_string(DatabaseEntity::life());
    if (dollerText) dollerText->text = Doller::Format(DatabaseEntity::doller());
}

void WalletTexts::DecideMoneyRow(engine::Node* doller)
{
    if (!doller) return;
    // 999 coins with no money hide the row; 1000 coins, or money above 0, show it.
    doller->SetActive(DatabaseEntity::coin() >= MoneyRowCoins || DatabaseEntity::doller() > 0);
}
