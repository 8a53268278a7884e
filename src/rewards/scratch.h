#pragma once

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/bonus_item.h"

// The scratch card: each showing deals a new card with a main prize and six cells, three of
// which show the same prize. The player scratches the foil off with a finger; once every check
// point under the foil is touched, a pop-up names the prizes and a claim button pays them.
class Scratch : public engine::Behaviour {
public:
    static constexpr int CellCount = 6;
    static constexpr int MatchedCells = 3;
    static constexpr float RevealDelay = 0.5f;

    // Set by the layout.
    ui::Text* coinText = nullptr;
    ui::Text* dollerText = nullptr;
    engine::Node* doller = nullptr;
    // The brush stamp cloned under the finger.
    engine::Node* maskTemplate = nullptr;
    // The two parts of the foil.
    engine::Node* upper = nullptr;
    engine::Node* down = nullptr;
    // The stamps of the current card.
    engine::Node* maskClone = nullptr;
    // The check points; a hidden one is scratched.
    engine::Node* maskHead = nullptr;
    engine::Node* hideImages = nullptr;
    // Carries the CoinAnimation.
    engine::Node* coinAnimation = nullptr;
    ui::Image* mainBonusImage = nullptr;
    // Six cells, each a picture.
    engine::Node* bonusList = nullptr;
    // One picture per BonusItem, indexed by its value.
    std::vector<std::string> bonusSprite;

    bool isPressed = false;
    bool isMask = false;
    int localBonus = 0;
    int mainBonus = 0;
    std::vector<int> randomPosition;
    std::vector<int> randomBonusPosition;
    std::vector<int> randomBonus;

    engine::Node* scratchPopUp = nullptr;
    // Five boxes, Hint to Coin in BonusItem order.
    engine::Node* boxList = nullptr;
    engine::Node* claimBtn = nullptr;
    // Takes the claim button's place once the prizes are paid.
    engine::Node* claimedMark = nullptr;
    engine::Node* discriptionText = nullptr;
    int generateMain = 0;
    int generateLocal = 0;

    // Binds the claim button with the scene, so it answers from the first frame shown.
    void Awake() override;
    // Deals a new card.
    void OnShown() override;
    // Drops a stamp under the held finger each frame while the card is being scratched.
    void Update() override;
    // Puts the check points back and clears the stamps, and saves the record.
    void OnHidden() override;

    void GenerateBonus();
    void NoOfItems();
    void ClaimItems();
    void CheckDone();

    // Fill `num` with `max` distinct values from [num1, num2), in the order drawn; the other
    // two never draw `notGenerate` or a value in it. Too few allowed values is an error.
    static void RandomGenerate(std::vector<int>& num, int num1, int num2, int max);
    static void RandomGenerateSingleSpace(std::vector<int>& num, int notGenerate, int num1, int num2, int max);
    static void RandomGenerateSomeSpace(std::vector<int>& num, const std::vector<int>& notGenerate, int num1, int num2,
                                        int max);

    void OnClick_Close();
    void OnClick_ClosePopUp();

    engine::Routine WaitForopen();

    // The prize line text of a kind (" Hint"); empty for None.
    static const char* RewardText(BonusItem item);

private:
    void SetWallet();
    void ShowCells();
    void ShowBoxes();
    void DropStamp();
    // Adds a prize to the store; coins also fly to the counter.
    void Pay(BonusItem item, int amount);
};
