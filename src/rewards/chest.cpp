/*
 * Opens chests, rolls their prize and pays it out on claim. A bought chest is charged and rolled
 * at once in OnClick_OpenChest, while a silver one waits until Update sees isWatchAds and calls
 * PrepareSilverReward. GenerateItems picks the kind and must run before NoOfItems, whose amount
 * depends on it; both read whichChest, so that is set first. The result stays in generateItem and
 * generate until ClaimItems adds it to the balance.
 */
#include "rewards/chest.h"

#include <cstdint>
#include <stdexcept>

#include "data/database_entity.h"
#include "game/cloud_save.h"
#include "game/show_toast.h"
#include "game/sound_manager.h"
#include "game/ui_manager.h"
#include "platform/engine/random_source.h"
#include "platform/engine/scene.h"
#include "rewards/coin_animation.h"
#include "screens/wallet_texts.h"

// While true, it lets Update prepare the silver reward; ClaimItems and the scene's teardown set it
// back to false.
bool Chest::isWatchAds = false;

namespace {

// Each text starts with a space because it follows the amount: 3 and " Hint" give "Collect 3
// Hint".
const char* ItemText(ItemName item)
{
    switch (item) {
    case ItemName::bomb: return " Bomb";
    case ItemName::hint: return " Hint";
    case ItemName::pass: return " Pass";
    case ItemName::life: return " Life";
    case ItemName::coin: return " Coin";
    }
    return "";
}

void AddItems(ItemName item, int amount)
{
    switch (item) {
    case ItemName::bomb: DatabaseEntity::set_bomb(DatabaseEntity::bomb() + amount); break;
    case ItemName::hint: DatabaseEntity::set_hint(DatabaseEntity::hint() + amount); break;
    case ItemName::pass: DatabaseEntity::set_pass(DatabaseEntity::pass() + amount); break;
    case ItemName::life: DatabaseEntity::set_life(DatabaseEntity::life() + amount); break;
    case ItemName::coin: DatabaseEntity::set_coin(DatabaseEntity::coin() + amount); break;
    }
}

void SetPriceLabel(ui::Button* button, int price)
{
    // The label is the button's second child; a button the layout left out is skipped, as in Bind.
    if (button) button->node().Child(1).Require<ui::Text>().text = std::to_string(price);
}

}  // namespace

void Chest::Awake()
{
    engine::Scene::Current().AddTeardown([] { isWatchAds = false; });
    Bind();
}

// Bound with the scene rather than at the first frame, so a tap that lands in the frame the
// screen appears already reaches the chests.
void Chest::Bind()
{
    const std::pair<ui::Button*, ChestName> chests[] = {{silverBtn, ChestName::silver},
                                                        {billionareBtn, ChestName::billionare},
                                                        {goldenBtn, ChestName::golden},
                                                        {legendaryBtn, ChestName::legendary}};
    for (auto [button, kind] : chests) {
        if (button) button->AddListener([this, kind] { OnClick_OpenChest(static_cast<int>(kind)); });
    }
    claimBtn->Require<ui::Button>().AddListener([this] { ClaimItems(); });
    watchAdsBtn->Require<ui::Button>().AddListener([this] { WatchAds(); });
}

void Chest::OnShown()
{
    // The prices travel with the record, which may have been loaded since the last showing.
    SetPriceLabel(billionareBtn, DatabaseEntity::billionareChest());
    SetPriceLabel(goldenBtn, DatabaseEntity::goldenChest());
    SetPriceLabel(legendaryBtn, DatabaseEntity::legendaryChest());
    WalletTexts::Set(coinText, nullptr, dollerText);
    WalletTexts::DecideMoneyRow(doller);
}

void Chest::Update()
{
    // The hidden line marks a reward that is still to be rolled. PrepareSilverReward shows it, so
    // the next frame does not roll again although isWatchAds stays true until the claim.
    if (isWatchAds && !discriptionText->ActiveSelf()) PrepareSilverReward();
    // Coins are spent and won here, so the pill follows the balance.
    WalletTexts::Set(coinText, nullptr, dollerText);
}

void Chest::OnHidden() { CloudSave::PostAllData(); }

void Chest::OnClick_OpenChest(int which)
{
    const bool silver = which == static_cast<int>(ChestName::silver);
    // A refused chest leaves everything as it was.
    if (!silver && DatabaseEntity::coin() < Price(which)) {
        ShowToast::Toast.Raise("Not enough coin");
        return;
    }
    // Set only after the refusal above, so a refused tap cannot change the chest whose prize is
    // waiting.
    whichChest = which;
    // The kinds share one pop-up, so the buttons and prize icons of the last chest are cleared
    // before this one sets its own.
    watchAdsBtn->Hide();
    claimBtn->Hide();
    PopUpTitle->sprite = silverSprite;
    for (int item = 0; item <= static_cast<int>(ItemName::coin); ++item) Icon(static_cast<ItemName>(item))->Hide();

    if (silver) {
        watchAdsBtn->Show();
        BoxImg->sprite = silverCloseBoxSprite;
        // Hiding the line is what lets Update roll this chest once isWatchAds turns true.
        discriptionText->Hide();
        OpenPopUp();
        return;
    }
    // The balance was compared with this price above, so it cannot drop below zero: 500 coins less
    // a price of 300 leave 200.
    DatabaseEntity::set_coin(DatabaseEntity::coin() - Price(which));
    OpenPopUp();
    BoxImg->sprite = OpenBoxSprite(which);
    claimBtn->Show();
    // A silver chest closed unwatched hides the line; a bought chest always shows what it holds.
    discriptionText->Show();
    GenerateItems();
    NoOfItems();
}

// Only asks for the ad; the reward follows through isWatchAds and Update.
void Chest::WatchAds() { UIManager::Instance->Rewarded(); }

void Chest::ClaimItems()
{
    // Hidden before the payout, so the same prize is not offered for a second claim.
    claimBtn->Hide();
    // Left true, it would make Update roll the next silver chest as soon as its pop-up hides the
    // line, with no ad watched.
    isWatchAds = false;
    CollectItems();
}

void Chest::GenerateItems()
{
    // The upper bound is excluded, which is why NoOfItems adds 1 to its own, so this draw never
    // gives coin; that comes from the counter below.
    generateItem = engine::RandomSource::Range(static_cast<int>(ItemName::bomb), static_cast<int>(ItemName::coin));
    // At or past the coin opening (a counter from an old record may be), this one pays coins.
    if (DatabaseEntity::Get_chestItem_Save(whichChest) >= CoinOpening) {
        generateItem = static_cast<int>(ItemName::coin);
        // The counter is kept per chest kind, so opening one kind does not bring the coins of
        // another closer.
        DatabaseEntity::Reset_chestItem_Save(whichChest);
    } else {
        DatabaseEntity::Set_chestItem_Save(whichChest);
    }
    Icon(static_cast<ItemName>(generateItem))->Show();
}

int Chest::NoOfItems()
{
    // This amount stands for the kinds other than coin; a coin prize draws again below.
    generate = engine::RandomSource::Range(ItemMin, ItemMax + 1);
    const auto item = static_cast<ItemName>(generateItem);
    if (item == ItemName::coin) {
        if (whichChest == static_cast<int>(ChestName::silver)) {
            generate = engine::RandomSource::Range(SilverCoinMin, SilverCoinMax + 1);
        } else {
            // Held in 64 bits so that the product with the price does not overflow an int before
            // the division. The division drops the fraction: a price of 250 at 75 percent gives
            // 18750 / 100 = 187.
            const std::int64_t percent = engine::RandomSource::Range(CoinPercentMin, CoinPercentMax + 1);
            generate = static_cast<int>(Price(whichChest) * percent / 100);
        }
    }
    discriptionText->Require<ui::Text>().text = "Collect " + std::to_string(generate) + ItemText(item);
    return generate;
}

void Chest::CollectItems()
{
    const auto item = static_cast<ItemName>(generateItem);
    AddItems(item, generate);
    if (item == ItemName::coin) coinAnimation->Require<CoinAnimation>().StartCoinAnimation(generate);
}

void Chest::OnClick_Close()
{
    UIManager::Instance->Close(*this, *ChestPopUp);
    SoundManager::Play_ButtonClick();
}

void Chest::OnClick_Back()
{
    UIManager::Instance->Close(*this);
    SoundManager::Play_ButtonClick();
}

void Chest::OpenPopUp()
{
    SoundManager::Play_ButtonClick();
    UIManager::Instance->Overlay(*this, *ChestPopUp);
}

int Chest::Price(int which)
{
    // A number that matches no kind reaches the throw below rather than passing as a free chest.
    switch (static_cast<ChestName>(which)) {
    case ChestName::silver: return 0;
    case ChestName::billionare: return DatabaseEntity::billionareChest();
    case ChestName::golden: return DatabaseEntity::goldenChest();
    case ChestName::legendary: return DatabaseEntity::legendaryChest();
    }
    throw std::out_of_range("no chest kind " + std::to_string(which));
}

void Chest::PrepareSilverReward()
{
    claimBtn->Show();
    watchAdsBtn->Hide();
    BoxImg->sprite = silverOpenBoxSprite;
    GenerateItems();
    NoOfItems();
    discriptionText->Show();
}

// Callers use the node without a null check, so a new ItemName needs a case here as well as in
// ItemText and AddItems.
engine::Node* Chest::Icon(ItemName item) const
{
    switch (item) {
    case ItemName::bomb: return bomb;
    case ItemName::hint: return hint;
    case ItemName::pass: return pass;
    case ItemName::life: return life;
    case ItemName::coin: return coin;
    }
    return nullptr;
}

// Returns a reference to a member, so an unknown kind has no sprite to refer to and throws, as in
// Price.
const std::string& Chest::OpenBoxSprite(int which) const
{
    switch (static_cast<ChestName>(which)) {
    case ChestName::silver: return silverOpenBoxSprite;
    case ChestName::billionare: return billionareOpenBoxSprite;
    case ChestName::golden: return goldenOpenBoxSprite;
    case ChestName::legendary: return legendaryOpenBoxSprite;
    }
    throw std::out_of_range("no chest kind " + std::to_string(which));
}
