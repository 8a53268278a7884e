#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/chest_name.h"
#include "rewards/item_name.h"

// The treasure chest overlay: a silver chest for a rewarded advertisement and three chests
// bought with coins. An opened chest holds bombs, hints, passes or lives; every fifth opening
// of a kind holds coins instead.
class Chest : public engine::Behaviour {
public:
    // Set by the ad service when a rewarded advertisement was watched; cleared by whoever turns
    // it into a reward (the silver chest's claim, the energy screen).
    static bool isWatchAds;

    // An opening counter at this value turns the next chest of its kind into coins.
    static constexpr int CoinOpening = 4;
    static constexpr int SilverCoinMin = 30;
    static constexpr int SilverCoinMax = 99;
    // A paid chest's coins, in percent of its price.
    static constexpr int CoinPercentMin = 30;
    static constexpr int CoinPercentMax = 99;
    static constexpr int ItemMin = 1;
    static constexpr int ItemMax = 3;

    // Set by the layout.
    ui::Text* coinText = nullptr;
    ui::Text* dollerText = nullptr;
    engine::Node* doller = nullptr;
    // Each paid chest's button carries its price label as second child.
    ui::Button* silverBtn = nullptr;
    ui::Button* billionareBtn = nullptr;
    ui::Button* goldenBtn = nullptr;
    ui::Button* legendaryBtn = nullptr;
    engine::Node* ChestPopUp = nullptr;
    ui::Image* PopUpTitle = nullptr;
    std::string silverSprite;
    ui::Image* BoxImg = nullptr;
    std::string silverOpenBoxSprite;
    std::string billionareOpenBoxSprite;
    std::string goldenOpenBoxSprite;
    std::string legendaryOpenBoxSprite;
    std::string silverCloseBoxSprite;
    engine::Node* watchAdsBtn = nullptr;
    engine::Node* claimBtn = nullptr;
    engine::Node* discriptionText = nullptr;
    engine::Node* bomb = nullptr;
    engine::Node* hint = nullptr;
    engine::Node* pass = nullptr;
    engine::Node* life = nullptr;
    engine::Node* coin = nullptr;
    // Carries the CoinAnimation.
    engine::Node* coinAnimation = nullptr;

    int whichChest = 0;
    int generateItem = 0;
    int generate = 0;

    // Binds the chests, the claim and the advertisement.
    void Awake() override;
    // Writes the prices and the balances.
    void OnShown() override;
    // Turns a watched advertisement into the silver chest's reward.
    void Update() override;
    void OnHidden() override;

    // which: a ChestName value.
    void OnClick_OpenChest(int which);
    void WatchAds();
    void ClaimItems();
    void GenerateItems();
    int NoOfItems();
    void CollectItems();
    void OnClick_Close();
    void OnClick_Back();

    // The coin price of a paid chest kind; the silver chest costs none.
    static int Price(int which);

private:
    void Bind();
    // Clicks, then shows the pop-up after the wait.
    void OpenPopUp();
    void PrepareSilverReward();
    engine::Node* Icon(ItemName item) const;
    const std::string& OpenBoxSprite(int which) const;
};
