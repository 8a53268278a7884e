/*
 * Checks what the log keeps in memory and what it shows on stderr, which follow different rules.
 * The fixture swaps the buffer of std::cerr for a string stream, so the tests can compare the
 * shown text exactly. Level and echo belong to the whole process and are put back afterwards.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "platform/engine/log.h"

namespace {

using engine::Log;
using engine::LogLevel;

// A fresh log whose stderr lines are captured.
class LogTest : public ::testing::Test {
protected:
    // rdbuf installs the new buffer and returns the old one, kept for the destructor. It needs
    // captured to be built already, so captured must stay declared before saved_.
    LogTest() : saved_(std::cerr.rdbuf(captured.rdbuf()))
    {
        Log::Clear();
        Log::SetEcho(true);
    }
    ~LogTest() override
    {
        Log::SetEcho(false);
        Log::SetLevel(LogLevel::Info);
        // Has to happen before captured is destroyed, or std::cerr would go on writing into a dead
        // buffer.
        std::cerr.rdbuf(saved_);
    }

    std::ostringstream captured;

private:
    std::streambuf* saved_;
};

TEST_F(LogTest, KeepsOnlyTheNewestLinesOfALongRun)
{
    // Well past the limit and no multiple of it. With a tail of N lines, 3N+7 are written and
    // numbers 2N+7 to 3N+6 remain.
    const std::size_t written = Log::kTailLines * 3 + 7;
    for (std::size_t i = 0; i < written; ++i) {
        Log::Write("line " + std::to_string(i));
        Log::Error("error " + std::to_string(i));
    }
    ASSERT_EQ(Log::Lines().size(), Log::kTailLines);
    // Errors have a tail of their own; if they shared one with the plain lines, they would push
    // half of those out.
    ASSERT_EQ(Log::ErrorLines().size(), Log::kTailLines);
    EXPECT_EQ(Log::Lines().front(), "line " + std::to_string(written - Log::kTailLines));
    EXPECT_EQ(Log::Lines().back(), "line " + std::to_string(written - 1));
    EXPECT_TRUE(Log::Contains("line " + std::to_string(written - 1)));
    EXPECT_FALSE(Log::Contains("line 7\n"));
    EXPECT_TRUE(Log::ErrorContains("error " + std::to_string(written - 1)));
}

TEST_F(LogTest, TheLevelChoosesWhatStderrShowsWhileInfoLinesAreAlwaysKept)
{
    struct Case {
        LogLevel level;
        const char* shown;
        bool debugKept;
    };
    for (Case c : {Case{LogLevel::Error, "ERROR: e\n", false}, Case{LogLevel::Warn, "WARN: w\nERROR: e\n", false},
                   Case{LogLevel::Info, "i\nWARN: w\nERROR: e\n", false},
                   Case{LogLevel::Debug, "DEBUG: d\ni\nWARN: w\nERROR: e\n", true}}) {
        SCOPED_TRACE(c.shown);
        Log::Clear();
        // Empties the stream so that each case is compared with its own output alone.
        captured.str("");
        Log::SetLevel(c.level);
        Log::Debug("d");
        Log::Write("i");
        Log::Warn("w");
        Log::Error("e");
        EXPECT_EQ(captured.str(), c.shown);
        EXPECT_TRUE(Log::Contains("i"));
        EXPECT_TRUE(Log::Contains("w"));
        // Debug lines are the exception: below the Debug level they are neither shown nor kept,
        // while "i" and "w" stay in memory even at Error.
        EXPECT_EQ(Log::Contains("d"), c.debugKept);
        EXPECT_TRUE(Log::ErrorContains("e"));
    }
}

// The first of the five equal lines is shown and the other 4 are counted; the count appears when a
// different line arrives. The last line is shown again because the run was broken. In memory
// nothing is folded: 5 + 1 + 1 makes 7.
TEST_F(LogTest, ARunOfOneLineShowsOnceWithItsCountButIsKeptWhole)
{
    for (int i = 0; i < 5; ++i) Log::Write("Time Update..");
    Log::Write("Upload Sucessfull");
    Log::Write("Time Update..");
    EXPECT_EQ(captured.str(), "Time Update..\n  (4 more of the line above)\nUpload Sucessfull\nTime Update..\n");
    EXPECT_EQ(Log::Lines().size(), 7u);
}

TEST(LogLevelTest, NamesEachLevelAndNothingElse)
{
    EXPECT_EQ(Log::LevelNamed("error"), LogLevel::Error);
    EXPECT_EQ(Log::LevelNamed("warn"), LogLevel::Warn);
    EXPECT_EQ(Log::LevelNamed("info"), LogLevel::Info);
    EXPECT_EQ(Log::LevelNamed("debug"), LogLevel::Debug);
    EXPECT_EQ(Log::LevelNamed("verbose"), std::nullopt);
    // Names are matched with their case, so capitals are refused.
    EXPECT_EQ(Log::LevelNamed("INFO"), std::nullopt);
}

}  // namespace
