/*
 * Plays the scratch card with a simulated finger and checks dealing, wiping, revealing, paying and
 * closing. The fixture opens a card from the category screen, and its helpers read the deal back
 * from sprites, the pop-up's text and the visibility of nodes. A typical test presses, moves,
 * steps frames, lifts, waits for the pop-up and then claims or closes. Many checks turn on the
 * exact frame or moment, so the order of pointer calls and steps matters. The last test calls the
 * random fill functions without a scene.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/database_entity.h"
#include "platform/engine/pointer.h"
#include "platform/engine/random_source.h"
#include "platform/ui/image.h"
#include "rewards/coin_animation.h"
#include "rewards/scratch.h"
#include "screens_helpers.h"

namespace {

using namespace screens_test;

constexpr const char* kPrizes = "ScratchScreen/Card/Prizes";
constexpr const char* kPopUp = "ScratchScreen/PopUp";
constexpr const char* kPopUpCard = "ScratchScreen/PopUp/Card";

// What each prize picture stands for.
const std::map<std::string, std::string> kKindOfSprite = {{"ui/cross.png", "None"},    {"ui/hint_256.png", "Hint"},
                                                          {"ui/life_256.png", "Life"}, {"ui/bomb_256.png", "Bomb"},
                                                          {"ui/pass_256.png", "Pass"}, {"ui/coin_256.png", "Coin"}};

// One prize as the pop-up line words it. The kind uses the same names as the sprite table, so
// picture and text can be compared directly.
struct Prize {
    int amount;
    std::string kind;
};

// Snapshot of the counters a prize can raise. A test takes one before the claim, adds the expected
// prizes and compares it with a new snapshot, so a payment into the wrong counter fails as well as
// a wrong amount.
struct Stock {
    int bomb, hint, pass, life, coin;
    static Stock Now()
    {
        // The values are matched to the fields by position. A swapped pair would still compile,
        // but Add would then raise the wrong counter.
        return {DatabaseEntity::bomb(), DatabaseEntity::hint(), DatabaseEntity::pass(), DatabaseEntity::life(),
                DatabaseEntity::coin()};
    }
    void Add(const Prize& prize)
    {
        // The map points at this object's own fields, so it is built anew on each call. A kind
        // without a counter, such as None, makes at throw.
        std::map<std::string, int*> counters = {
            {"Bomb", &bomb}, {"Hint", &hint}, {"Pass", &pass}, {"Life", &life}, {"Coin", &coin}};
        *counters.at(prize.kind) += prize.amount;
    }
    bool operator==(const Stock&) const = default;
};

class ScratchCardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Pointer::Reset();
        // The seed is fixed before the card opens, so the first deal is repeatable too.
        engine::RandomSource::Seed(11);
        StartAtCategoryScreen(game);
        OpenCard();
    }
    void TearDown() override { engine::Pointer::Reset(); }

    void OpenCard()
    {
        game.driver->Tap("LevelScreen/Scratch");
        game.driver->Advance(UIManager::animDuration);
        // A fatal assertion ends just this helper. Called from SetUp it also keeps the test body
        // from running, but a test that calls OpenCard itself carries on.
        ASSERT_TRUE(game.driver->IsShown("ScratchScreen"));
    }
    void CloseCard()
    {
        game.driver->Tap("ScratchScreen/Close");
        game.driver->Advance(UIManager::animDuration);
    }
    // A new card without the walk back through the category screen.
    void Redeal()
    {
        // No time passes between the two calls, and the new deal can be read straight away, which
        // lets a loop go through hundreds of cards.
        UIManager::Instance->ScratchScreen->Hide();
        UIManager::Instance->ScratchScreen->Show();
    }

    std::string KindAt(const std::string& path)
    {
        // A sprite missing from the table makes at throw, so an unknown picture fails the test
        // instead of passing as some kind.
        return kKindOfSprite.at(game.driver->At(path).Require<ui::Image>().sprite);
    }
    std::vector<std::string> CellKinds()
    {
        std::vector<std::string> kinds;
        for (int i = 0; i < 6; ++i) kinds.push_back(KindAt(std::string(kPrizes) + "/Cells/" + std::to_string(i)));
        return kinds;
    }
    std::vector<std::string> ShownBoxes()
    {
        std::vector<std::string> shown;
        for (const char* kind : {"Hint", "Life", "Bomb", "Pass", "Coin"}) {
            // This reads the box's own flag, which is already set while the pop-up around it is
            // still hidden. The deal can therefore be checked before anything is scratched.
            if (game.driver->At(std::string(kPopUpCard) + "/Boxes/" + kind).ActiveSelf()) shown.push_back(kind);
        }
        return shown;
    }
    std::string Line() { return game.driver->TextOf(std::string(kPopUpCard) + "/Description"); }
    // "Collect 2 Bomb & 3 Coin" read back as its prizes.
    std::vector<Prize> LinePrizes()
    {
        // The second half is optional: "Collect 1 Hint" leaves groups 3 and 4 unmatched and gives
        // one prize. Amounts are a single digit, so a line with 10 would not match.
        static const std::regex line(R"(Collect (\d) (\w+)(?: & (\d) (\w+))?)");
        std::smatch m;
        // The match results point into this string, so it has to be a named local that lives as
        // long as they do.
        const std::string text = Line();
        // A mismatch is recorded with the text but does not return. The empty group then makes
        // stoi throw, which ends the test.
        EXPECT_TRUE(std::regex_match(text, m, line)) << text;
        std::vector<Prize> prizes{{std::stoi(m[1]), m[2]}};
        if (m[3].matched) prizes.push_back({std::stoi(m[3]), m[4]});
        return prizes;
    }

    engine::Node& CheckPoints() { return game.driver->At("ScratchScreen/Card/MaskHead"); }
    int ShownCheckPoints()
    {
        int shown = 0;
        for (const auto& point : CheckPoints().Children()) shown += point->ActiveSelf() ? 1 : 0;
        return shown;
    }
    int Stamps() { return game.driver->At("ScratchScreen/MaskClone").ChildCount(); }
    // True when both foil halves are shown and none of their cells is switched off; a single wiped
    // cell is enough for false.
    bool FoilWhole()
    {
        for (const char* part : {"Upper", "Down"}) {
            engine::Node& foil = game.driver->At(std::string("ScratchScreen/Card/") + part);
            if (!foil.IsShown()) return false;
            for (const auto& cell : foil.Children()) {
                if (!cell->ActiveSelf()) return false;
            }
        }
        return true;
    }

    // Drags the finger over every check point, then keeps it down for one more frame.
    void ScratchAll()
    {
        std::vector<engine::Vec2> centres;
        // The centres are collected before the press, so the stroke does not depend on which
        // points have vanished along the way.
        for (const auto& point : CheckPoints().Children()) centres.push_back(point->WorldRect().Center());
        // The frame of the press drops no stamp, so the loop below visits the first point again to
        // cover it.
        engine::Pointer::Press(centres.front());
        game.driver->Step();
        for (engine::Vec2 centre : centres) {
            engine::Pointer::MoveTo(centre);
            game.driver->Step();
        }
        game.driver->Step();
    }
    void Lift()
    {
        // Releasing where the finger already is adds no further movement to the stroke.
        engine::Pointer::Release(engine::Pointer::Position());
        game.driver->Step();
    }

    TestGame game;
};

TEST_F(ScratchCardTest, EveryCardHasAMainPrizeAndExactlyOneKindInThreeCells)
{
    int withoutMatch = 0;
    for (int deal = 0; deal < 300; ++deal) {
        SCOPED_TRACE("deal " + std::to_string(deal));
        const std::string main = KindAt(std::string(kPrizes) + "/MainBonus");
        ASSERT_NE(main, "None");

        std::map<std::string, int> cells;
        for (const std::string& kind : CellKinds()) ++cells[kind];
        // Four kinds with counts of 3 or 1 that add up to six cells leave one solution, 3 + 1 + 1
        // + 1. That is why a single variable is enough for the matched kind.
        ASSERT_EQ(cells.size(), 4u);
        std::string matched;
        for (const auto& [kind, count] : cells) {
            ASSERT_TRUE(count == 3 || count == 1) << kind << " in " << count << " cells";
            if (count == 3) matched = kind;
        }

        const std::vector<Prize> prizes = LinePrizes();
        ASSERT_EQ(prizes.front().kind, main);
        // A set, because the matched kind may equal the main one. Two coin prizes, for example,
        // light one Coin box.
        std::set<std::string> boxes{main};
        if (matched == "None") {
            ++withoutMatch;
            ASSERT_EQ(prizes.size(), 1u);
            ASSERT_EQ(Line().find(" & "), std::string::npos);
        } else {
            ASSERT_EQ(prizes.size(), 2u);
            ASSERT_EQ(prizes.back().kind, matched);
            boxes.insert(matched);
        }
        for (const Prize& prize : prizes) {
            ASSERT_GE(prize.amount, 1);
            ASSERT_LE(prize.amount, 3);
        }
        const std::vector<std::string> shown = ShownBoxes();
        ASSERT_EQ(std::set<std::string>(shown.begin(), shown.end()), boxes);
        // Dealing again at the end of the pass means that the first pass checks the card dealt in
        // SetUp.
        Redeal();
    }
    // About one card in six has no matched prize.
    EXPECT_GT(withoutMatch, 20);
    // 300 deals at one in six give 50 on average, so 21 to 79 pass. The margin absorbs chance
    // while still catching a deal that is clearly skewed.
    EXPECT_LT(withoutMatch, 80);
}

// The press frame leaves nothing, the second frame drops a stamp and hides the check point under
// it, and the third drops another on the same spot although the finger has not moved. After the
// lift the count stays at 2.
TEST_F(ScratchCardTest, ATapDropsNoStampAndAHeldFingerOnePerFrameFromTheSecondFrame)
{
    const engine::Vec2 at = CheckPoints().Child(0).WorldRect().Center();
    engine::Pointer::Press(at);
    game.driver->Step();
    EXPECT_EQ(Stamps(), 0);
    game.driver->Step();
    EXPECT_EQ(Stamps(), 1);
    EXPECT_FALSE(CheckPoints().Child(0).ActiveSelf());
    game.driver->Step();
    EXPECT_EQ(Stamps(), 2);
    Lift();
    game.driver->Step();
    EXPECT_EQ(Stamps(), 2);

    // Down and up within one frame.
    engine::Pointer::Press(at);
    engine::Pointer::Release(at);
    game.driver->Step();
    // The second step would bring out a stamp that was merely a frame late.
    game.driver->Step();
    EXPECT_EQ(Stamps(), 2);
}

TEST_F(ScratchCardTest, AStampAwayFromTheCheckPointsWipesFoilButCountsNothing)
{
    // The card's top-left corner: foil around it, no check point within reach.
    const engine::Rect foil = game.driver->At("ScratchScreen/Card/Down").WorldRect();
    engine::Pointer::Press({foil.x + 5, foil.y + 5});
    // This time has to span at least two frames, as the press frame leaves no stamp.
    game.driver->Advance(0.1);
    EXPECT_GT(Stamps(), 0);
    EXPECT_FALSE(FoilWhole());
    EXPECT_TRUE(game.driver->IsShown("ScratchScreen/Card/Down"));  // touched, but no check point
    EXPECT_EQ(ShownCheckPoints(), CheckPoints().ChildCount());
    // Over the close button nothing at all is touched.
    const int before = ShownCheckPoints();
    // The finger is still down from the corner, so it is dragged onto the button and does not tap
    // it.
    engine::Pointer::MoveTo(game.driver->At("ScratchScreen/Close").WorldRect().Center());
    game.driver->Advance(0.1);
    EXPECT_EQ(ShownCheckPoints(), before);
}

TEST_F(ScratchCardTest, FullyScratchedRevealsOnceAndThePopUpFollowsHalfASecondLater)
{
    ScratchAll();
    EXPECT_EQ(ShownCheckPoints(), 0);
    EXPECT_FALSE(game.driver->IsShown("ScratchScreen/Card/Upper"));
    EXPECT_FALSE(game.driver->IsShown("ScratchScreen/Card/Down"));
    EXPECT_TRUE(game.driver->IsShown(std::string(kPrizes) + "/MainBonus"));
    // The finger stays down for the rest of the test, so an unchanged count later means that the
    // card itself stopped stamping.
    const int stamps = Stamps();
    // The two waits bracket the half second: at 0.45 the pop-up is still hidden, and at 0.45 + 0.1
    // = 0.55 it is up.
    game.driver->Advance(0.45);
    EXPECT_FALSE(game.driver->IsShown(kPopUp));
    EXPECT_EQ(Stamps(), stamps);  // stamping stopped with the reveal
    game.driver->Advance(0.1);
    EXPECT_TRUE(game.driver->IsShown(kPopUp));
    game.driver->Advance(2);
    EXPECT_EQ(Stamps(), stamps);
}

// The first card gets the extra frame with the finger down that ScratchAll adds. The second is
// lifted straight after the last point, so the reveal has to come from that point alone.
TEST_F(ScratchCardTest, TheLastCheckPointOfAStrokeRevealsWithoutAnotherTouch)
{
    ScratchAll();
    ASSERT_FALSE(game.driver->IsShown("ScratchScreen/Card/Upper"));
    CloseCard();
    OpenCard();
    // Same stroke, lifted right after the last check point.
    std::vector<engine::Vec2> centres;
    for (const auto& point : CheckPoints().Children()) centres.push_back(point->WorldRect().Center());
    engine::Pointer::Press(centres.front());
    game.driver->Step();
    for (engine::Vec2 centre : centres) {
        engine::Pointer::MoveTo(centre);
        game.driver->Step();
    }
    Lift();
    EXPECT_EQ(ShownCheckPoints(), 0);
    EXPECT_FALSE(game.driver->IsShown("ScratchScreen/Card/Upper"));
    EXPECT_FALSE(game.driver->IsShown("ScratchScreen/Card/Down"));
    game.driver->Advance(Scratch::RevealDelay);
    EXPECT_TRUE(game.driver->IsShown(kPopUp));
}

TEST_F(ScratchCardTest, ClaimPaysThePrizesOnce)
{
    ScratchAll();
    Lift();
    game.driver->Advance(0.5);
    // Taken before the claim, and raised by the amounts in the line the player reads, so the text
    // and the payment have to agree.
    Stock expected = Stock::Now();
    const std::vector<Prize> prizes = LinePrizes();
    for (const Prize& prize : prizes) expected.Add(prize);

    EXPECT_FALSE(game.driver->IsShown(std::string(kPopUpCard) + "/Claimed"));
    game.driver->Tap(std::string(kPopUpCard) + "/Claim");
    EXPECT_EQ(Stock::Now(), expected);
    EXPECT_EQ(game.driver->TextOf("ScratchScreen/Wallet/Coins/Text"), std::to_string(DatabaseEntity::coin()));
    EXPECT_FALSE(game.driver->IsShown(std::string(kPopUpCard) + "/Claim"));
    EXPECT_TRUE(game.driver->IsShown(std::string(kPopUpCard) + "/Claimed"));
    // The driver throws when asked to tap the hidden button. The stock is compared once more to
    // show that the attempt paid nothing.
    EXPECT_THROW(game.driver->Tap(std::string(kPopUpCard) + "/Claim"), std::runtime_error);
    EXPECT_EQ(Stock::Now(), expected);

    game.driver->Tap(std::string(kPopUpCard) + "/Close");
    game.driver->Advance(UIManager::animDuration);
    EXPECT_FALSE(game.driver->IsShown("ScratchScreen"));
    // The pop-up's own flag is read here because the screen around it is already hidden.
    EXPECT_FALSE(game.driver->At(kPopUp).ActiveSelf());
    EXPECT_TRUE(game.driver->IsShown("LevelScreen"));
}

TEST_F(ScratchCardTest, TwoCoinPrizesFlyAsOneStreamOfTheirSum)
{
    // Deals until both prizes are coins, for at most 500 cards. The assertions after the loop fail
    // the test if no such card turned up.
    for (int deal = 0; deal < 500; ++deal) {
        const std::vector<Prize> prizes = LinePrizes();
        if (prizes.size() == 2 && prizes[0].kind == "Coin" && prizes[1].kind == "Coin") break;
        Redeal();
    }
    const std::vector<Prize> prizes = LinePrizes();
    ASSERT_EQ(prizes.size(), 2u);
    ASSERT_EQ(prizes[0].kind + prizes[1].kind, "CoinCoin");
    ScratchAll();
    Lift();
    game.driver->Advance(0.5);
    const int before = DatabaseEntity::coin();
    game.driver->Tap(std::string(kPopUpCard) + "/Claim");
    EXPECT_EQ(DatabaseEntity::coin(), before + prizes[0].amount + prizes[1].amount);
    // The animation receives the sum: prizes of 2 and 3 coins give an end counter of 5, the same 5
    // that the stock gained.
    EXPECT_EQ(game.driver->At("ScratchScreen/CoinAnimation").Require<CoinAnimation>().endCounter,
              prizes[0].amount + prizes[1].amount);
}

TEST_F(ScratchCardTest, ClaimedCoinsRewriteTheTextsButLeaveTheMoneyRowAsTheShowingDecidedIt)
{
    // One coin below 1000, so even the smallest coin prize crosses it: 999 + 1 = 1000.
    DatabaseEntity::set_coin(999);
    DatabaseEntity::set_doller(0);
    for (int deal = 0; deal < 500; ++deal) {
        // Dealing comes first in this loop, so at least one showing takes place after the stock
        // was changed. The card from SetUp was shown with the old values.
        Redeal();
        const std::vector<Prize> prizes = LinePrizes();
        // With a single prize, front and back are the same element, so a card without a match can
        // also end the search.
        if (prizes.front().kind == "Coin" || prizes.back().kind == "Coin") break;
    }
    ASSERT_NE(Line().find("Coin"), std::string::npos);
    ASSERT_FALSE(game.driver->At("ScratchScreen/Wallet/Money").ActiveSelf());
    ScratchAll();
    Lift();
    game.driver->Advance(0.5);

    game.driver->Tap(std::string(kPopUpCard) + "/Claim");
    ASSERT_GE(DatabaseEntity::coin(), 1000);
    EXPECT_EQ(game.driver->TextOf("ScratchScreen/Wallet/Coins/Text"), std::to_string(DatabaseEntity::coin()));
    // The row is still hidden although the coins have reached 1000, as a claim does not decide it
    // again.
    EXPECT_FALSE(game.driver->At("ScratchScreen/Wallet/Money").ActiveSelf());
}

TEST_F(ScratchCardTest, ClosingForfeitsTheCardSavesAndTheNextOpeningDealsAFreshOne)
{
    const Stock before = Stock::Now();
    // Lets saves that are already under way arrive before they are counted.
    game.driver->Advance(1);
    const int puts = PutCount(game);
    // Closed right at the reveal: the pop-up comes up just before the screen goes.
    ScratchAll();
    Lift();
    game.driver->Tap("ScratchScreen/Close");
    game.driver->Advance(UIManager::animDuration);
    ASSERT_FALSE(game.driver->IsShown("ScratchScreen"));
    game.driver->Advance(1);
    EXPECT_GT(PutCount(game), puts);
    EXPECT_EQ(Stock::Now(), before);

    game.driver->Tap("LevelScreen/Scratch");
    game.driver->Advance(UIManager::animDuration);
    EXPECT_TRUE(FoilWhole());
    EXPECT_EQ(ShownCheckPoints(), CheckPoints().ChildCount());
    EXPECT_EQ(Stamps(), 0);
    EXPECT_FALSE(game.driver->IsShown(kPopUp));
    // The pop-up is hidden again, so the buttons' own flags are what shows that they are back in
    // the unclaimed state.
    EXPECT_TRUE(game.driver->At(std::string(kPopUpCard) + "/Claim").ActiveSelf());
    EXPECT_FALSE(game.driver->At(std::string(kPopUpCard) + "/Claimed").ActiveSelf());
    // Scratching works again.
    ScratchAll();
    EXPECT_FALSE(game.driver->IsShown("ScratchScreen/Card/Upper"));
}

// The upper bound is exclusive, so 0 to 6 covers 0 to 5. Leaving out 2 keeps five values for a
// request of five, and leaving out 0, 4 and 5 keeps 1, 2 and 3. Each result can therefore be just
// one set, whatever the seed.
TEST(ScratchRandomFillTest, DistinctValuesInRangeAvoidingTheExcludedAndRefusingTooNarrowARange)
{
    engine::RandomSource::Seed(5);
    for (int round = 0; round < 50; ++round) {
        std::vector<int> all, single, some;
        Scratch::RandomGenerate(all, 0, 6, 6);
        EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{0, 1, 2, 3, 4, 5}));
        Scratch::RandomGenerateSingleSpace(single, 2, 0, 6, 5);
        EXPECT_EQ(std::set<int>(single.begin(), single.end()), (std::set<int>{0, 1, 3, 4, 5}));
        Scratch::RandomGenerateSomeSpace(some, {0, 4, 5}, 0, 6, 3);
        EXPECT_EQ(std::set<int>(some.begin(), some.end()), (std::set<int>{1, 2, 3}));
    }
    // Asking for more distinct values than the range allows would draw forever.
    std::vector<int> values;
    // The range 0 to 3 holds three values, and each request is one too many: four of three, three
    // of the two left without 1, and two of the one left without 0 and 1.
    EXPECT_THROW(Scratch::RandomGenerate(values, 0, 3, 4), std::invalid_argument);
    EXPECT_THROW(Scratch::RandomGenerateSingleSpace(values, 1, 0, 3, 3), std::invalid_argument);
    EXPECT_THROW(Scratch::RandomGenerateSomeSpace(values, {0, 1}, 0, 3, 2), std::invalid_argument);
}

}  // namespace
