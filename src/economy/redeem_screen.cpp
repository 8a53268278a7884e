/*
 * Exchanges coins for money and money for gift cards, with amounts, symbol and pictures chosen by
 * the player's region. Showing the screen binds the row buttons once and refills the rows. A coin
 * row settles at once against the stored balances. A gift row opens the pop-up, whose value label
 * is later read back by ChosenGiftValue; ReedemData sends it to the server while holding back
 * cloud saves, and FinishRequest settles the money once the answer is an acceptance. UpdateText
 * ends a completed exchange by refreshing the balances and posting the player's data.
 */
#include "economy/redeem_screen.h"

#include <charconv>

#include "data/database_entity.h"
#include "data/record/ledger_headers.h"
#include "economy/mobile_number.h"
#include "game/cloud_save.h"
#include "game/game_config.h"
#include "game/show_toast.h"
#include "game/sound_manager.h"
#include "game/ui_manager.h"
#include "platform/engine/log.h"
#include "platform/services/service_locator.h"
#include "platform/ui/button.h"
#include "screens/doller.h"

namespace {

std::string Whole(int value) { return std::to_string(value); }

void SetLabel(engine::Node& parent, int child, const std::string& text)
{
    parent.Child(child).Require<ui::Text>().text = text;
}

}  // namespace

void RedeemScreen::Open()
{
    if (UIManager::Instance && UIManager::Instance->RedeemScreen) UIManager::Instance->RedeemScreen->Show();
}

int RedeemScreen::CoinsPerUnit()
{
    return DatabaseEntity::isIndian() ? DatabaseEntity::Get_OneRuppesToCoin() : DatabaseEntity::Get_OneDollerToCoin();
}

int RedeemScreen::OfferAmount(int row)
{
    return DatabaseEntity::isIndian() ? DatabaseEntity::Get_RuppesList(row) : DatabaseEntity::Get_DollerList(row);
}

int RedeemScreen::GiftValue(int pos)
{
    return DatabaseEntity::isIndian() ? DatabaseEntity::Get_VoucherRuppesList(pos)
                                      : DatabaseEntity::Get_VoucherDollerList(pos);
}

std::string RedeemScreen::Symbol() { return DatabaseEntity::isIndian() ? "₹" : "$"; }

std::string RedeemScreen::GiftPicture() const { return DatabaseEntity::isIndian() ? paytm : paypal; }

void RedeemScreen::OnShown()
{
    // Bound on the first show only; binding again would add a second listener to each button, and
    // one press would then act twice.
    if (!rowsBound_) BindRows();
    // The character is hidden while this screen is up; OnHidden brings it back.
    if (UIManager::Instance && UIManager::Instance->characterAnim) UIManager::Instance->characterAnim->Hide();
    waitScreen->Hide();
    coinRedeem->Show();
    moneyRedeem->Hide();
    // Must follow the panel changes above, since the marks copy which panel is active.
    MarkTabs();
    FillRows();
    UpdateText();
}

void RedeemScreen::OnHidden()
{
    if (UIManager::Instance && UIManager::Instance->characterAnim) UIManager::Instance->characterAnim->Show();
}

// Both panels are walked with the coin panel's row count, so the gift panel needs at least as many
// rows, in the same order.
void RedeemScreen::BindRows()
{
    rowsBound_ = true;
    for (int k = 0; k < coinRedeem->ChildCount(); ++k) {
        // The price is worked out at the press, so a region decided after the first show
        // charges what the row shows.
        coinRedeem->Child(k).Child(1).Require<ui::Button>().AddListener(
            [this, k] { OnClick_TransferCoinToMoney(OfferAmount(k) * CoinsPerUnit()); });
        moneyRedeem->Child(k).Child(1).Require<ui::Button>().AddListener([this, k] { OpenPopUp(0, k); });
    }
}

// Runs at each show, so a region that changed in between gets its own symbol, amounts and
// pictures.
void RedeemScreen::FillRows()
{
    const std::string symbol = Symbol();
    for (int k = 0; k < coinRedeem->ChildCount(); ++k) {
        engine::Node& row = coinRedeem->Child(k);
        const int amount = OfferAmount(k);
        SetLabel(row.Child(0), 1, symbol);
        SetLabel(row.Child(0), 2, Whole(amount));
        // The coin price is derived, not stored: an amount of 10 at 50 coins per unit reads 500,
        // the same product the row's listener charges.
        SetLabel(row.Child(1), 1, Whole(amount * CoinsPerUnit()));

        engine::Node& gift = moneyRedeem->Child(k);
        gift.Child(0).Require<ui::Image>().sprite = GiftPicture();
        SetLabel(gift, 2, symbol + Whole(GiftValue(k)));
    }
    if (moneyIcon) moneyIcon->sprite = DatabaseEntity::isIndian() ? RuppesIcon : DollerIcon;
}

void RedeemScreen::ShowPanel(engine::Node* shown, engine::Node* hidden)
{
    // Pressing the tab that is already open does nothing and makes no sound.
    if (shown->ActiveSelf()) return;
    SoundManager::Play_ButtonClick();
    shown->Show();
    hidden->Hide();
    MarkTabs();
}

void RedeemScreen::MarkTabs()
{
    if (coinTabMark) coinTabMark->SetActive(coinRedeem->ActiveSelf());
    if (moneyTabMark) moneyTabMark->SetActive(moneyRedeem->ActiveSelf());
}

void RedeemScreen::OnClick_CoinRedeem() { ShowPanel(coinRedeem, moneyRedeem); }

void RedeemScreen::OnClick_MoneyRedeem() { ShowPanel(moneyRedeem, coinRedeem); }

void RedeemScreen::OnClick_TransferCoinToMoney(int coin)
{
    // Checked before anything is taken, because the rate is the divisor below.
    const int perUnit = CoinsPerUnit();
    if (perUnit <= 0) {
        // A broken rate would divide by zero or hand out money for nothing.
        engine::Log::Error("RedeemScreen: no coin rate for this region");
        return;
    }
    if (DatabaseEntity::coin() < coin) {
        ShowToast::Toast.Raise("You have not enough Coin");
    } else {
        SoundManager::Play_ButtonClick();
        DatabaseEntity::set_coin(DatabaseEntity::coin() - coin);
        // The division is in whole numbers. A row passes amount times rate, so nothing is lost:
        // 500 coins at 50 per unit give 10. Another caller must pass a multiple of the rate too,
        // as any remainder would be charged without being credited.
        DatabaseEntity::set_doller(DatabaseEntity::doller() + static_cast<float>(coin / perUnit));
    }
    // Reached after a refusal for too few coins as well, so that path also posts the player's
    // data.
    UpdateText();
}

void RedeemScreen::OpenPopUp(int /*coin*/, int pos)
{
    const int value = GiftValue(pos);
    redeemPopUp->Show();
    popUp_Symbol->text = Symbol();
    popUp_GiftImg->sprite = GiftPicture();
    popUp_Discription->text = "Almost there! Reach " + Symbol() + Whole(value) + " to redeem the gift card!";
    // Kept as bare digits, with the symbol in its own label: ChosenGiftValue parses this text, and
    // the request sends it as the currency amount.
    popUp_Ruppes->text = Whole(value);
    position = pos;
}

void RedeemScreen::OnClikc_DoneMobileNo()
{
    if (DatabaseEntity::mobileNo().empty() && mobileField->text.empty()) return;
    // A mistyped number stays in the open pop-up to be put right; the send says what is wrong.
    if (!mobileField->text.empty() && !MobileNumber::IsWellFormed(mobileField->text)) return;
    DatabaseEntity::set_mobileNo(mobileField->text);
    mobilePopUp->Hide();
}

// Checks the number, the chosen card and the balance in that order before the request starts.
// Nothing is deducted here; that waits for the server's answer.
void RedeemScreen::OnClick_TransferMoneyToGift()
{
    if (mobileField->text.empty()) return;
    if (!MobileNumber::IsWellFormed(mobileField->text)) {
        ShowToast::Toast.Raise(BadNumberMessage);
        return;
    }
    const std::optional<int> chosen = ChosenGiftValue();
    if (!chosen) {
        engine::Log::Error("RedeemScreen: no gift card chosen");
        return;
    }
    const int value = *chosen;
    // A balance equal to the card's value is enough.
    if (static_cast<float>(value) <= DatabaseEntity::doller()) {
        // Shown before the coroutine starts; ReedemData or FinishRequest hides it again on each
        // way out.
        waitScreen->Show();
        SoundManager::Play_ButtonClick();
        engine::Log::Write("Purchased Gift in " + Whole(value));
        StartCoroutine(ReedemData());
    } else {
        mobilePopUp->Hide();
        ShowToast::Toast.Raise("You have not enough Money.");
    }
}

engine::Routine RedeemScreen::ReedemData()
{
    engine::Log::Write("Start");
    // The request speaks about the stored balance, so it needs a record that descends from it,
    // and no save may cross it: saves wait until its answer is in (see "Money the server keeps").
    CloudSave* cloud = CloudSave::_THIS;
    if (!cloud || !cloud->LoadDecided()) {
        engine::Log::Error("ReedemData : the player record is not loaded yet");
        waitScreen->Hide();
        ShowToast::Toast.Raise(FailedMessage);
        co_return;
    }
    // Taken before the wait below, so that a save already under way can finish without a new one
    // following it. The hold belongs to the coroutine and is released when it ends, after a failed
    // request too.
    CloudSave::Hold hold(*cloud);
    while (cloud->SaveInFlight()) co_await engine::NextFrame{};
    // Read once, so the payment type, the currency type and the region flag in one request agree
    // with each other.
    const bool indian = DatabaseEntity::isIndian();
    const services::FormFields form = {
        {"mobile_no", mobileField->text},
        {"currency", popUp_Ruppes->text},
        {"payment_type", indian ? "Paytm" : "Paypal"},
        {"is_indian", indian ? "True" : "False"},
        {"currency_type", indian ? "Ruppes" : "Doller"},
        {"android_id", services::ServiceLocator::Get().device->UniqueIdentifier()},
        {"status", "0"},
    };
    // Read after the wait for saves, so the header carries the entry as it stands when the request
    // goes out.
    const services::HttpHeaders headers = {{LedgerHeaders::Entry, std::to_string(cloud->LedgerEntry())}};
    services::HttpResponse response = co_await services::ServiceLocator::Get().http->PostForm(
        GameConfig::Current().serverUrl + RedeemPath, form, headers);
    // A failed request leaves the balance and the pop-ups as they were, so the player can press
    // again.
    if (response.Failed()) {
        engine::Log::Error("ReedemData : " + response.error);
        waitScreen->Hide();
        ShowToast::Toast.Raise(FailureMessage(response));
        co_return;
    }
    engine::Log::Write("ReedemData : " + Whole(static_cast<int>(response.body.size())));
    FinishRequest(response, *cloud);
    // Runs for a refused answer as well as an accepted one; after a failed request it is skipped.
    UpdateText();
}

// Only a body starting with "1" counts as accepted. Any other answer takes no money and leaves the
// pop-ups open.
void RedeemScreen::FinishRequest(const services::HttpResponse& response, CloudSave& cloud)
{
    waitScreen->Hide();
    // The emptiness test comes first because it guards the index beside it.
    if (response.body.empty() || response.body[0] != '1') {
        ShowToast::Toast.Raise(RefusedMessage);
        return;
    }
    // The server took the value off the stored record and says what to take off here; a server
    // that does not keep a ledger leaves it to the game.
    if (!cloud.TakeLedgerAnswer(response)) {
        // Used only when TakeLedgerAnswer returns false, so the value is not taken off twice. A
        // label that does not parse takes off 0.
        DatabaseEntity::set_doller(DatabaseEntity::doller() - static_cast<float>(ChosenGiftValue().value_or(0)));
    }
    mobilePopUp->Hide();
    redeemPopUp->Hide();
    node().Hide();
    ShowToast::Toast.Raise(AcceptedMessage);
}

// The server refuses a malformed request with a client error whose body is "0" and the reason;
// anything else means it was not reached.
std::string RedeemScreen::FailureMessage(const services::HttpResponse& response)
{
    const bool refused =
        response.IsHttpError() && response.status < 500 && response.body.size() > 1 && response.body[0] == '0';
    // Drops the leading "0": a 400 answer with the body "0Unknown card" ends the message with
    // "Unknown card". A bare "0", or a status of 500 and above, gets the general message.
    return refused ? RefusedBecause + response.body.substr(1) : std::string(FailedMessage);
}

std::optional<int> RedeemScreen::ChosenGiftValue() const
{
    // The label is what the player saw, so it is what is asked for and taken off.
    const std::string& shown = popUp_Ruppes->text;
    int value = 0;
    auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
    // The whole label must be a number that fits an int: "10" gives 10, while an empty label,
    // "$10" or "10 " gives no value, since parsing fails or stops early.
    if (error != std::errc{} || end != shown.data() + shown.size()) return std::nullopt;
    return value;
}

void RedeemScreen::OnClick_ClosePopUp()
{
    UIManager::Instance->Close(*this, *redeemPopUp);
    SoundManager::Play_ButtonClick();
}

void RedeemScreen::OnClick_Close()
{
    SoundManager::Play_ButtonClick();
    node().Hide();
}

// More than a redraw: each call also posts the player's data, so call it after the balances have
// been changed, not before.
void RedeemScreen::UpdateText()
{
    coinText->text = Whole(DatabaseEntity::coin());
    dollerText->text = Doller::Format(DatabaseEntity::doller());
    CloudSave::PostAllData();
}
