/*
 * Deals a card, follows the scratching and pays the prizes. OnShown resets the card and has
 * GenerateBonus draw the prizes, cells and amounts. While isMask is set, Update first lets
 * CheckDone see whether all check points are hidden and, if not, drops stamps under the finger.
 * When the last point is gone, CheckDone clears isMask, removes the foil and has the pop-up shown
 * after a delay. ClaimItems pays the amounts drawn at the deal, and OnHidden restores the points
 * and removes the stamps for the next card.
 */
#include "rewards/scratch.h"

#include <algorithm>
#include <stdexcept>

#include "data/database_entity.h"
#include "game/cloud_save.h"
#include "game/sound_manager.h"
#include "game/ui_manager.h"
#include "platform/engine/pointer.h"
#include "platform/engine/random_source.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "rewards/coin_animation.h"
#include "screens/wallet_texts.h"

namespace {

// Draws until `num` holds `max` distinct allowed values. Refuses ranges that cannot supply
// them, which would otherwise never end.
template <class IsAllowed>
void FillDistinct(std::vector<int>& num, int num1, int num2, int max, IsAllowed allowed)
{
    // Counting first matters because the loop below draws at random until it has enough. Values
    // already in the list count towards max, so GenerateBonus clears its lists before filling
    // them.
    int available = 0;
    for (int value = num1; value < num2; ++value) available += allowed(value) ? 1 : 0;
    if (available < max) throw std::invalid_argument("too few values to draw from");
    while (static_cast<int>(num.size()) < max) {
        const int value = engine::RandomSource::Range(num1, num2);
        if (allowed(value) && std::find(num.begin(), num.end(), value) == num.end()) num.push_back(value);
    }
}

bool Contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void Scratch::Awake()
{
    claimBtn->Require<ui::Button>().AddListener([this] { ClaimItems(); });
}

void Scratch::OnShown()
{
    claimBtn->Show();
    if (claimedMark) claimedMark->Hide();
    upper->Show();
    down->Show();
    // A pop-up left open by a close during the reveal must not show the new card's prizes.
    scratchPopUp->Hide();
    randomPosition.clear();
    randomBonusPosition.clear();
    randomBonus.clear();
    isMask = true;
    SetWallet();
    GenerateBonus();
    hideImages->Show();
    isMask = true;
}

void Scratch::Update()
{
    if (!isMask) return;
    // Checked whether or not the finger is down, so the stroke that wipes the last check point
    // reveals the card without waiting for another touch.
    CheckDone();
    // CheckDone may just have cleared isMask, so it is tested again. isPressed is updated below
    // this line, so a new press takes effect here from the next frame.
    if (isMask && engine::Pointer::Held() && isPressed) DropStamp();
    if (engine::Pointer::WentDown()) {
        isPressed = true;
    } else if (engine::Pointer::WentUp()) {
        isPressed = false;
    }
}

void Scratch::OnHidden()
{
    hideImages->Hide();
    CloudSave::PostAllData();
    // A hidden check point counts as scratched, so leaving them hidden would make the next card
    // finish on its first update.
    for (const auto& point : maskHead->Children()) point->Show();
    while (maskClone->ChildCount() > 0) maskClone->Child(0).Destroy();
}

void Scratch::GenerateBonus()
{
    randomPosition.clear();
    randomBonusPosition.clear();
    randomBonus.clear();

    // The main prize is coins for one draw in six. The second draw stops short of Coin, so the
    // other four kinds share the rest and None never comes up.
    const int coinOrOther = engine::RandomSource::Range(0, 6);
    mainBonus = coinOrOther == static_cast<int>(BonusItem::Coin)
                    ? static_cast<int>(BonusItem::Coin)
                    : engine::RandomSource::Range(static_cast<int>(BonusItem::Hint), static_cast<int>(BonusItem::Coin));
    mainBonusImage->sprite = bonusSprite.at(mainBonus);

    localBonus = engine::RandomSource::Range(0, 6);
    // If localBonus is 2, the filler kinds might be 0, 4 and 5, the matching cells 1, 3 and 4, and
    // the filler cells 0, 2 and 5. The filler kinds differ from each other and from localBonus, so
    // no other picture appears three times.
    RandomGenerateSingleSpace(randomBonus, localBonus, 0, 6, MatchedCells);
    RandomGenerate(randomBonusPosition, 0, CellCount, MatchedCells);
    RandomGenerateSomeSpace(randomPosition, randomBonusPosition, 0, CellCount, CellCount - MatchedCells);
    ShowCells();

    generateMain = engine::RandomSource::Range(1, 4);
    generateLocal = engine::RandomSource::Range(1, 4);
    NoOfItems();
    ShowBoxes();
}

// Builds the prize line from the kinds and amounts already drawn, for example "Collect 2 Hint & 3
// Coin"; a local bonus of None leaves out the second part.
void Scratch::NoOfItems()
{
    std::string line = "Collect " + std::to_string(generateMain) + RewardText(static_cast<BonusItem>(mainBonus));
    if (localBonus != static_cast<int>(BonusItem::None)) {
        line += " & " + std::to_string(generateLocal) + RewardText(static_cast<BonusItem>(localBonus));
    }
    discriptionText->Require<ui::Text>().text = line;
}

void Scratch::ClaimItems()
{
    // The button goes away with the payment and returns only in OnShown, so a card offers its
    // prizes once.
    claimBtn->Hide();
    if (claimedMark) claimedMark->Show();
    const auto main = static_cast<BonusItem>(mainBonus);
    const auto local = static_cast<BonusItem>(localBonus);
    // StartCoinAnimation resets the counters that a running launch uses, so two separate coin
    // payments would disturb each other. Amounts of 2 and 3 become one payment of 5.
    if (main == BonusItem::Coin && local == BonusItem::Coin) {
        // One stream of coins for both prizes.
        Pay(BonusItem::Coin, generateMain + generateLocal);
    } else {
        Pay(main, generateMain);
        Pay(local, generateLocal);
    }
    // Only the texts: the money row stays as the showing decided it.
    WalletTexts::Set(coinText, nullptr, dollerText);
}

// One check point still active ends the check. Otherwise isMask is cleared, which stops Update
// from calling this again and starting a second delay.
void Scratch::CheckDone()
{
    for (const auto& point : maskHead->Children()) {
        if (point->ActiveSelf()) return;
    }
    isMask = false;
    upper->Hide();
    down->Hide();
    if (mainBonus != static_cast<int>(BonusItem::None) || localBonus != static_cast<int>(BonusItem::None)) {
        StartCoroutine(WaitForopen());
    }
}

void Scratch::RandomGenerate(std::vector<int>& num, int num1, int num2, int max)
{
    FillDistinct(num, num1, num2, max, [](int) { return true; });
}

void Scratch::RandomGenerateSingleSpace(std::vector<int>& num, int notGenerate, int num1, int num2, int max)
{
    FillDistinct(num, num1, num2, max, [notGenerate](int value) { return value != notGenerate; });
}

void Scratch::RandomGenerateSomeSpace(std::vector<int>& num, const std::vector<int>& notGenerate, int num1, int num2,
                                      int max)
{
    FillDistinct(num, num1, num2, max, [&notGenerate](int value) { return !Contains(notGenerate, value); });
}

void Scratch::OnClick_Close()
{
    UIManager::Instance->Open(*this, *UIManager::Instance->LevelScreen);
    SoundManager::Play_ButtonClick();
}

void Scratch::OnClick_ClosePopUp()
{
    // Two moves of one wait, in this order: the pop-up goes, then the card.
    UIManager::Instance->Close(*this, *scratchPopUp);
    UIManager::Instance->Open(*this, *UIManager::Instance->LevelScreen);
    SoundManager::Play_ButtonClick();
}

engine::Routine Scratch::WaitForopen()
{
    co_await engine::WaitForSeconds{RevealDelay};
    scratchPopUp->Show();
}

const char* Scratch::RewardText(BonusItem item)
{
    switch (item) {
    case BonusItem::None: return "";
    case BonusItem::Hint: return " Hint";
    case BonusItem::Life: return " Life";
    case BonusItem::Bomb: return " Bomb";
    case BonusItem::Pass: return " Pass";
    case BonusItem::Coin: return " Coin";
    }
    return "";
}

void Scratch::SetWallet()
{
    WalletTexts::Set(coinText, nullptr, dollerText);
    WalletTexts::DecideMoneyRow(doller);
}

void Scratch::ShowCells()
{
    for (int position : randomBonusPosition) {
        bonusList->Child(position).Require<ui::Image>().sprite = bonusSprite.at(localBonus);
    }
    for (std::size_t i = 0; i < randomPosition.size(); ++i) {
        bonusList->Child(randomPosition[i]).Require<ui::Image>().sprite = bonusSprite.at(randomBonus.at(i));
    }
}

void Scratch::ShowBoxes()
{
    for (const auto& box : boxList->Children()) box->Hide();
    // The boxes start at Hint, which has the value 1, so each kind sits one place lower. None
    // would give index -1, hence the test for the local bonus; the main one is never None.
    boxList->Child(mainBonus - 1).Show();
    if (localBonus != static_cast<int>(BonusItem::None)) boxList->Child(localBonus - 1).Show();
}

void Scratch::DropStamp()
{
    engine::Node& stamp = engine::Scene::Current().Instantiate(*maskTemplate, *maskClone);
    const engine::Rect container = maskClone->WorldRect();
    // The stamp is a child of maskClone, so the pointer's place is made relative to that
    // container's corner.
    stamp.rect.anchoredPosition = engine::Pointer::Position() - engine::Vec2{container.x, container.y};
    stamp.Show();
}

void Scratch::Pay(BonusItem item, int amount)
{
    switch (item) {
    case BonusItem::None: return;
    case BonusItem::Hint: DatabaseEntity::set_hint(DatabaseEntity::hint() + amount); return;
    case BonusItem::Life: DatabaseEntity::set_life(DatabaseEntity::life() + amount); return;
    case BonusItem::Bomb: DatabaseEntity::set_bomb(DatabaseEntity::bomb() + amount); return;
    case BonusItem::Pass: DatabaseEntity::set_pass(DatabaseEntity::pass() + amount); return;
    case BonusItem::Coin:
        DatabaseEntity::set_coin(DatabaseEntity::coin() + amount);
        coinAnimation->Require<CoinAnimation>().StartCoinAnimation(amount);
        return;
    }
}
