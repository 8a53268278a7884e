/*
 * Checks which nodes of a small tree hear that they were shown or hidden, and in what order Start,
 * Update and LateUpdate reach them. The fixture hangs a Recorder on a screen and its two children,
 * one of them hidden; the tests flip switches or step the driver, then compare the shared journal
 * with the lines they expect. A node counts as shown while its own switch and those of its
 * ancestors are on.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

using ::testing::ElementsAre;

namespace {

class VisibilityTest : public EngineTest {
protected:
    VisibilityTest()
    {
        screen = &scene.Root().AddChild("Screen");
        screen->Add<Recorder>(&journal, "screen");
        panel = &screen->AddChild("Panel");
        panel->Add<Recorder>(&journal, "panel");
        closed = &screen->AddChild("Closed");
        closed->Add<Recorder>(&journal, "closed");
        // Hidden before Load, so it has never been shown when a test begins; the journal is
        // emptied after Load, so a test reads just the lines it caused.
        closed->Hide();
        Load();
        journal.clear();
    }

    engine::Node* screen;
    engine::Node* panel;
    engine::Node* closed;
};

TEST_F(VisibilityTest, EverySwitchNotifiesTheNodeAndItsShownDescendants)
{
    screen->Hide();
    screen->Show();
    screen->Hide();
    EXPECT_THAT(journal, ElementsAre("screen:OnHidden", "panel:OnHidden", "screen:OnShown", "panel:OnShown",
                                     "screen:OnHidden", "panel:OnHidden"));
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(VisibilityTest, SwitchingToTheStateAlreadyHeldRunsNothing)
{
    screen->Show();
    closed->Hide();
    screen->Hide();
    journal.clear();
    screen->Hide();
    panel->Hide();  // own switch changes, but it was not shown and still is not
    EXPECT_TRUE(journal.empty());
    screen->Show();
    // The panel's own switch went off while its parent was hidden, so showing the parent no longer
    // reaches it.
    EXPECT_THAT(journal, ElementsAre("screen:OnShown"));
}

TEST_F(VisibilityTest, LoadingTellsOnlyShownNodes)
{
    EXPECT_TRUE(screen->IsShown());
    EXPECT_FALSE(closed->IsShown());
    closed->Show();
    EXPECT_THAT(journal, ElementsAre("closed:OnShown"));
}

TEST_F(VisibilityTest, StartRunsOnceBeforeTheFirstFrameAndLateUpdateFollowsEveryUpdate)
{
    driver.Step();
    driver.Step();
    EXPECT_THAT(journal, ElementsAre("screen:Start", "panel:Start", "screen:Update", "panel:Update",
                                     "screen:LateUpdate", "panel:LateUpdate", "screen:Update", "panel:Update",
                                     "screen:LateUpdate", "panel:LateUpdate"));
}

TEST_F(VisibilityTest, HiddenNodesGetNoFrames)
{
    panel->Hide();
    journal.clear();
    driver.Step();
    for (const auto& line : journal) EXPECT_EQ(line.rfind("panel", 0), std::string::npos) << line;
    closed->Show();
    journal.clear();
    driver.Step();
    // The screen had its Start in the earlier step, so the newcomer's Start comes alone, ahead of
    // the frame's updates.
    EXPECT_THAT(journal, ElementsAre("closed:Start", "screen:Update", "closed:Update", "screen:LateUpdate",
                                     "closed:LateUpdate"));
}

TEST_F(VisibilityTest, FindsByPathAndIndexAndRefusesUnknownOnes)
{
    EXPECT_EQ(scene.Root().Find("Screen/Panel"), panel);
    EXPECT_EQ(&screen->Child(1), closed);
    EXPECT_EQ(scene.Root().Find("Screen/Nope"), nullptr);
    // Children are numbered from 0 in the order they were added, Panel 0 and Closed 1, so 2 is one
    // past the end.
    EXPECT_THROW(screen->Child(2), std::out_of_range);
    EXPECT_THROW(screen->Child(-1), std::out_of_range);
    EXPECT_EQ(panel->Path(), "Screen/Panel");
}

}  // namespace
