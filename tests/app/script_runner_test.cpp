/*
 * Runs short scripts against a started headless game and checks what they did to the scene, or the
 * error they ended with. The fixture adds probe nodes to the scene root: a button that counts and
 * logs its presses, two lettered buttons side by side, and an input field. Scripts reach the game
 * through a frame driver that forwards each step to the headless driver, so waits and drags pass
 * in game time. A final test compares the runner's step usages with the README's table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/script_runner.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/log.h"
#include "platform/engine/pointer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "test_game.h"

namespace {

// Notes where the pointer was held, frame by frame, and where it went up.
class PointerTrail : public engine::Behaviour {
public:
    void Update() override
    {
        // The three checks are independent, so the frame of the press goes into both downs and
        // held.
        if (engine::Pointer::WentDown()) downs.push_back(engine::Pointer::Position());
        if (engine::Pointer::Held()) held.push_back(engine::Pointer::Position());
        if (engine::Pointer::WentUp()) ups.push_back(engine::Pointer::Position());
    }
    std::vector<engine::Vec2> downs, held, ups;
};

// Scripted play on the headless driver: frames run, nothing is drawn.
class HeadlessFrames : public app::FrameDriver {
public:
    explicit HeadlessFrames(headless::HeadlessDriver& driver) : driver_(driver) {}
    void Step(double seconds) override { driver_.Step(seconds); }
    // Fails with a fixed text, which lets the error table below check that a driver's reason
    // reaches the script's error.
    bool Screenshot(const std::string&, std::string& error) override
    {
        error = "nothing is drawn here";
        return false;
    }

private:
    headless::HeadlessDriver& driver_;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest()
    {
        auto& button = game.scene->Root().AddChild("Probe");
        button.Add<ui::Image>();
        button.Add<ui::Button>().AddListener([this] {
            ++presses;
            engine::Log::Write("probe pressed");
        });
        auto& letters = game.scene->Root().AddChild("Letters");
        letters.rect.Place({0, 0}, {0, 300}, {400, 100});
        for (const char* name : {"First", "Second"}) {
            auto& letter = letters.AddChild(name);
            // First covers x from 0 to 100 and Second from 200 to 300 within Letters, which leaves
            // a gap of 100 between them.
            letter.rect.Place({0, 0}, {name[0] == 'F' ? 0.0f : 200.0f, 0}, {100, 100});
            letter.Add<ui::Image>();
            // The name is captured as a pointer, which stays valid after the loop because it
            // points to a string literal.
            letter.Add<ui::Button>().AddListener([this, name] { tapped.push_back(name); });
            // Both buttons show the same text, so a step that looks for "A" has to choose between
            // them.
            letter.AddChild("Label").Add<ui::Text>().text = "A";
        }
        auto& field = game.scene->Root().AddChild("Field");
        field.rect.Place({0, 0}, {0, 0}, {10, 10});
        field.Add<ui::InputField>();
    }

    int Run(const std::vector<std::string>& lines) { return runner.Run(lines, error); }

    // Lets the game be started inside a member initializer: frames needs the driver before the
    // constructor's body runs.
    static TestGame& Started(TestGame& game)
    {
        game.Start();
        return game;
    }

    // The order of these members matters: game is built first, frames starts it and takes its
    // driver, and runner then uses the scene and frames.
    TestGame game;
    HeadlessFrames frames{*Started(game).driver};
    app::ScriptRunner runner{*game.scene, frames};
    std::string error;
    int presses = 0;
    std::vector<std::string> tapped;
};

TEST_F(ScriptRunnerTest, RunsStepsInOrderAndStopsAtQuit)
{
    auto record = std::filesystem::temp_directory_path() / "trivexa-script-record.json";
    double start = engine::GameTime::Now();
    // The last line names a node that does not exist, so a result of 0 shows that nothing after
    // quit was run. The press is logged before wait-log starts, so that step must also accept an
    // earlier line.
    EXPECT_EQ(Run({"# a comment", "", "tap Probe", "wait 1.5", "type Field hello world", "wait-log probe pressed 1",
                   "dump-record " + record.string(), "quit", "tap Missing"}),
              0)
        << error;
    EXPECT_EQ(presses, 1);
    EXPECT_GE(engine::GameTime::Now() - start, 1.5);
    EXPECT_EQ(game.scene->Root().At("Field").Get<ui::InputField>()->text, "hello world");
    std::ifstream in(record);
    std::stringstream dumped;
    dumped << in.rdbuf();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test on
    // the dumped record.
    EXPECT_EQ(dumped.str().rfind("{\"DownloadCounter\":", 0), 0u);
    std::filesystem::remove(record);
}

TEST_F(ScriptRunnerTest, TapTextPressesTheFirstUsableButtonShowingTheTextAndExpectationsCheck)
{
    auto& first = game.scene->Root().At("Letters/First");
    EXPECT_EQ(Run({"tap-text Letters A", "expect-text Letters/First/Label A", "expect-shown Letters"}), 0) << error;
    // With First disabled, the same step has to pass over it and press Second.
    first.Require<ui::Button>().interactable = false;
    EXPECT_EQ(Run({"tap-text Letters A"}), 0) << error;
    EXPECT_EQ(tapped, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(ScriptRunnerTest, DragPressesMovesFrameByFrameOverTheGameTimeAndReleasesAtTheEnd)
{
    auto& trail = game.scene->Root().At("Letters").Add<PointerTrail>();
    const double start = engine::GameTime::Now();
    // Letters spans (0, 300) to (400, 400).
    EXPECT_EQ(Run({"drag Letters 0 0 1 0.5 0.5"}), 0) << error;
    // The run's first frame, the press, thirty moves, the release.
    EXPECT_NEAR(engine::GameTime::Now() - start, 0.5 + 3 * app::ScriptRunner::kFrame, 1e-6);
    // Drag points are fractions of the node's box: (0, 0) is its corner at (0, 300), and (1, 0.5)
    // is x = 400, y = 300 + 0.5 * 100 = 350.
    ASSERT_EQ(trail.downs.size(), 1u);
    EXPECT_FLOAT_EQ(trail.downs[0].x, 0);
    EXPECT_FLOAT_EQ(trail.downs[0].y, 300);
    // The release frame no longer counts as held, so it adds to ups only.
    ASSERT_EQ(trail.held.size(), 31u);  // the press frame and thirty moves
    for (std::size_t i = 1; i < trail.held.size(); ++i) EXPECT_GT(trail.held[i].x, trail.held[i - 1].x);
    EXPECT_FLOAT_EQ(trail.held.back().x, 400);
    EXPECT_FLOAT_EQ(trail.held.back().y, 350);
    ASSERT_EQ(trail.ups.size(), 1u);
    EXPECT_FLOAT_EQ(trail.ups[0].x, 400);
    EXPECT_FALSE(engine::Pointer::Held());
}

TEST_F(ScriptRunnerTest, ExpectApartPassesSideBySideNodesOnly)
{
    EXPECT_EQ(Run({"expect-apart Letters/First Letters/Second"}), 0) << error;
    // Letters contains Second, so their boxes must overlap.
    EXPECT_EQ(Run({"expect-apart Letters Letters/Second"}), 1);
    EXPECT_NE(error.find("Letters and Letters/Second overlap"), std::string::npos) << error;
}

TEST_F(ScriptRunnerTest, AStepThatCannotBeDoneNamesItsLine)
{
    struct Case {
        std::vector<std::string> lines;
        std::string expected;
    };
    // Gives the steps below a node that exists but is not shown, a different error from a node
    // that is not found.
    game.scene->Root().At("Field").Hide();
    const std::vector<Case> cases = {
        {{"tap Probe", "tap Nowhere"}, "script line 2 (tap Nowhere): no node Nowhere"},
        {{"wait soon"}, "script line 1 (wait soon): expected a number of seconds"},
        {{"jump Probe"}, "script line 1 (jump Probe): unknown step 'jump'"},
        {{"wait-log never logged 0.05"}, "script line 1 (wait-log never logged 0.05): no log line contained"},
        {{"wait-file /nonexistent/ready 0.05"}, "script line 1 (wait-file /nonexistent/ready 0.05): no file"},
        {{"type Field x"}, "script line 1 (type Field x): Field cannot take input"},
        {{"screenshot shot.png"}, "script line 1 (screenshot shot.png): nothing is drawn here"},
        {{"tap-text Letters B"},
         "script line 1 (tap-text Letters B): no shown, enabled button below Letters shows 'B'"},
        {{"expect-text Letters/First/Label B"},
         "script line 1 (expect-text Letters/First/Label B): "
         "Letters/First/Label shows 'A', not 'B'"},
        {{"expect-shown Field"}, "script line 1 (expect-shown Field): Field is not shown"},
        {{"drag Letters 0 0 1.5 0 1"}, "script line 1 (drag Letters 0 0 1.5 0 1): expected four fractions from 0 to 1"},
        {{"drag Letters 0 0 1 1 soon"}, "script line 1 (drag Letters 0 0 1 1 soon): expected a number of seconds"},
        {{"drag Field 0 0 1 1 1"}, "script line 1 (drag Field 0 0 1 1 1): Field is not shown"},
        {{"expect-apart Letters Field"}, "script line 1 (expect-apart Letters Field): Field is not shown"},
        {{"expect-apart Letters Nowhere"}, "script line 1 (expect-apart Letters Nowhere): no node Nowhere"},
        {{"expect-hidden Probe"}, "script line 1 (expect-hidden Probe): Probe is shown"},
        {{"tap"}, "script line 1 (tap): usage: tap PATH"},
        {{"wait-log 5"}, "script line 1 (wait-log 5): usage: wait-log TEXT SECONDS"},
        {{"drag Letters 0 0 1 1"}, "script line 1 (drag Letters 0 0 1 1): usage: drag PATH X1 Y1 X2 Y2 SECONDS"},
    };
    for (const auto& c : cases) {
        // Each case gets its own runner and error text, so nothing carries over from the case
        // before.
        app::ScriptRunner fresh{*game.scene, frames};
        std::string why;
        EXPECT_EQ(fresh.Run(c.lines, why), 1);
        // Only the start of the message is compared; a step may add details after it.
        EXPECT_EQ(why.rfind(c.expected, 0), 0u) << why;
    }
}

// The README's list of steps is what people write scripts from.
TEST(ScriptSteps, TheReadmeListsEveryStepAsTheRunnerTakesIt)
{
    std::ifstream in(std::string(TRIVEXA_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in);
    std::vector<std::string> listed;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        // Any second-level heading sets the flag anew, so the section ends at the next one.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Scripted play";
        // Takes the text between the first pair of backticks: in a row starting with "| `tap
        // PATH`" the closing one is at 11, so 11 - 3 = 8 characters are kept.
        if (inSection && line.rfind("| `", 0) == 0) listed.push_back(line.substr(3, line.find('`', 3) - 3));
    }
    // Comparing whole lists makes the order count too, so a new or moved step needs the same
    // change in the README.
    EXPECT_EQ(listed, app::ScriptRunner::StepUsages());
}

}  // namespace
