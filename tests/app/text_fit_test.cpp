/*
 * Lays out the game's labels with the SDL text layout and the fonts from the source assets, and
 * checks that each result stays inside its node's box. The tests put a screen or pop-up into the
 * state to be measured, set any text that play would fill in, and pass the node to ExpectFits,
 * which gathers the shown labels below it. The game itself runs headless, so only the layout is
 * tested and nothing is drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ui_manager.h"
#include "platform/engine/log.h"
#include "platform/sdl/font_cache.h"
#include "platform/sdl/text_layout.h"
#include "platform/ui/text.h"
#include "screens/level_screen.h"
#include "test_game.h"

namespace {

// Every shown label at or below `node`.
void CollectLabels(engine::Node& node, std::vector<engine::Node*>& labels)
{
    // Returning here skips the whole subtree, so a pop-up has to be shown before its labels are
    // measured.
    if (!node.IsShown()) return;
    if (auto* text = node.Get<ui::Text>(); text && !text->text.empty()) labels.push_back(&node);
    for (const auto& child : node.Children()) CollectLabels(*child, labels);
}

// Each label of the real scene, laid out with the real font, fits its box: no line runs out
// of it and no line is cut off below.
class TextFitTest : public ::testing::Test {
protected:
    TextFitTest() { game.Start(); }

    void ExpectFits(engine::Node& below)
    {
        // Runs a frame first, so the labels are measured after the game has reacted to what the
        // test just changed.
        game.driver->Step();
        std::vector<engine::Node*> labels;
        CollectLabels(below, labels);
        for (engine::Node* node : labels) {
            const auto& label = node->Require<ui::Text>();
            // The window sizes the game is played at: 1080 x 1920 and 540 x 960.
            for (float scale : {1.0f, 0.5f}) {
                // Box and text are scaled together: at 0.5 a box of 300 x 80 becomes 150 x 40, and
                // rounding in the font sizes can make a label fit at one scale and not at the
                // other.
                const float width = node->WorldRect().width * scale;
                const float height = node->WorldRect().height * scale;
                const sdl::LaidOutText laid = sdl::TextLayout::Fit(fonts, label, label.text, width, height, scale);
                EXPECT_TRUE(laid.width <= width && laid.Height() <= height)
                    << node->Name() << " '" << label.text << "' at " << scale << " needs " << laid.width << " x "
                    << laid.Height() << " in " << width << " x " << height;
            }
        }
    }

    TestGame game;
    sdl::FontCache fonts{std::string(TRIVEXA_SOURCE_DIR) + "/assets"};
};

TEST_F(TextFitTest, EveryScreensLabelsFit)
{
    UIManager& ui = *UIManager::Instance;
    for (engine::Node* screen :
         {ui.MainScreen, ui.LevelScreen, ui.SubLevelScreen, ui.ScratchScreen, ui.StoreScreen, ui.ChestScreen,
          ui.AchiveScreen, ui.SettingScreen, ui.CompleteScreeen, ui.EnergyScreeen, ui.RedeemScreen}) {
        // Adds the screen's name to a failure, since labels on different screens can share a node
        // name.
        SCOPED_TRACE(screen->Name());
        screen->Show();
        ExpectFits(*screen);
        // Hidden again so that the loop leaves no screen it has measured open under the next.
        screen->Hide();
    }
}

TEST_F(TextFitTest, EveryCategoryTileNamesItsCategoryInTheOneSize)
{
    UIManager::Instance->LevelScreen->Show();
    game.driver->Step();
    std::vector<int> sizes;
    int twoLines = 0;
    for (int number = 1; number <= LevelScreen::CategoryCount(); ++number) {
        engine::Node& name = game.driver->At("LevelScreen/Categories/" + std::to_string(number) + "/Name");
        const engine::Rect box = name.WorldRect();
        const auto& label = name.Require<ui::Text>();
        // Fit reports the pixel size it settled on, which is collected to compare the tiles with
        // each other.
        const sdl::LaidOutText laid = sdl::TextLayout::Fit(fonts, label, label.text, box.width, box.height, 1);
        sizes.push_back(laid.pixelSize);
        EXPECT_LE(laid.lines.size(), 2u) << label.text;
        twoLines += laid.lines.size() == 2 ? 1 : 0;
    }
    // Counts the tiles whose size equals the first one's; a single name shrunk to fit its tile
    // makes the count fall short.
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), sizes.front()), LevelScreen::CategoryCount());
    // A lower bound that keeps wrapping in use: names forced onto one line would fail here.
    EXPECT_GE(twoLines, 2);  // "Animals and World" and "General Knowledge" at least
}

TEST_F(TextFitTest, TheMedalPopUpNamesEveryCategoryWhole)
{
    UIManager::Instance->AchiveScreen->Show();
    engine::Node& popUp = game.driver->At("AchiveScreen/PopUp");
    popUp.Show();
    for (int number = 1; number <= LevelScreen::CategoryCount(); ++number) {
        const std::string line = "Complete 400 " + LevelScreen::DisplayName(number);
        SCOPED_TRACE(line);
        // The text is replaced before measuring, so each round checks the pop-up with another
        // category's name.
        game.driver->At("AchiveScreen/PopUp/Card/Description").Require<ui::Text>().text = line;
        ExpectFits(popUp);
    }
}

TEST_F(TextFitTest, PrizeLinesFitTheirPopUps)
{
    UIManager::Instance->ScratchScreen->Show();
    engine::Node& scratch = game.driver->At("ScratchScreen/PopUp");
    scratch.Show();
    // Sets a sample prize line directly, so the check does not depend on which prize a scratch
    // would give.
    game.driver->At("ScratchScreen/PopUp/Card/Description").Require<ui::Text>().text = "Collect 3 Hint & 3 Pass";
    ExpectFits(scratch);

    UIManager::Instance->ChestScreen->Show();
    engine::Node& chest = game.driver->At("ChestScreen/PopUp");
    chest.Show();
    game.driver->At("ChestScreen/PopUp/Card/Description").Require<ui::Text>().text = "Collect 297 Coin";
    ExpectFits(chest);
}

}  // namespace
