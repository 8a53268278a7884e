#pragma once

#include <optional>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/node.h"
#include "platform/services/http_response.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

class CloudSave;

// Turns coins into money at the region's rate, and money into a gift card: the chosen card's
// value and the player's mobile number go to the game web server, and the money is taken off
// only once the server accepts. Rupees and Paytm in India, dollars and PayPal elsewhere.
//
// Coin panel row k: child 0 the money part (child 1 its symbol, child 2 its amount), child 1
// the row's button (child 1 its coin price). Gift panel row k: child 0 the card's picture,
// child 1 the row's button, child 2 the card's value.
class RedeemScreen : public engine::Behaviour {
public:
    // Set by the layout.
    ui::Text* coinText = nullptr;
    ui::Text* dollerText = nullptr;
    ui::Image* moneyIcon = nullptr;
    engine::Node* coinRedeem = nullptr;
    engine::Node* moneyRedeem = nullptr;
    // Shown on the tab whose panel is open.
    engine::Node* coinTabMark = nullptr;
    engine::Node* moneyTabMark = nullptr;
    engine::Node* redeemPopUp = nullptr;
    ui::Text* popUp_Symbol = nullptr;
    ui::Text* popUp_Ruppes = nullptr;
    ui::Text* popUp_Discription = nullptr;
    ui::Image* popUp_GiftImg = nullptr;
    engine::Node* waitScreen = nullptr;
    std::string paytm;
    std::string paypal;
    engine::Node* mobilePopUp = nullptr;
    ui::InputField* mobileField = nullptr;

    static constexpr const char* DollerIcon = "ui/dollar.png";
    static constexpr const char* RuppesIcon = "ui/rupee.png";
    static constexpr const char* RedeemPath = "/Games_and_Apps/trivexa/database.php";
    static constexpr const char* FailedMessage = "Could not reach the server. Please try again.";
    static constexpr const char* RefusedMessage = "Your gift card request was not accepted.";
    static constexpr const char* AcceptedMessage = "Your gift card request has been sent.";
    static constexpr const char* BadNumberMessage = "Please enter a mobile number of 7 to 15 digits.";
    // Followed by the reason the server gave.
    static constexpr const char* RefusedBecause = "Your gift card request was not accepted: ";

    // Shows the redeem screen: what a "Redeem" control anywhere in the scene calls.
    static void Open();

    void OnShown() override;
    void OnHidden() override;

    void OnClick_CoinRedeem();
    void OnClick_MoneyRedeem();
    void OnClick_TransferCoinToMoney(int coin);
    void OpenPopUp(int coin, int pos);
    void OnClikc_DoneMobileNo();
    void OnClick_TransferMoneyToGift();
    void OnClick_ClosePopUp();
    void OnClick_Close();
    void UpdateText();

    engine::Routine ReedemData();

    // Coins per unit of money, offer amounts and gift values of the player's region.
    static int CoinsPerUnit();
    static int OfferAmount(int row);
    static int GiftValue(int pos);
    static std::string Symbol();

private:
    void BindRows();
    void FillRows();
    void ShowPanel(engine::Node* shown, engine::Node* hidden);
    void MarkTabs();
    std::string GiftPicture() const;
    void FinishRequest(const services::HttpResponse& response, CloudSave& cloud);
    static std::string FailureMessage(const services::HttpResponse& response);
    std::optional<int> ChosenGiftValue() const;

    int position = 0;
    bool rowsBound_ = false;
};
