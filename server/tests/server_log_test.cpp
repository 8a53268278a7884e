/*
 * Captures what the log prints for one message of each level and matches it with patterns, then
 * checks how level names are read. The level is static state shared by the whole test process, so
 * the helper sets it, writes, collects both streams and sets it to info again before the table
 * compares the text.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "log/server_log.h"

namespace {

using trivexa::server::ServerLog;

struct Printed {
    std::string out;
    std::string err;
};

Printed WriteOneOfEach(ServerLog::Level level)
{
    ServerLog::SetLevel(level);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ServerLog::Debug("d");
    ServerLog::Info("i");
    ServerLog::Warn("w");
    ServerLog::Error("e");
    // Braced initialisers run left to right, so stdout is collected before stderr.
    Printed printed{testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    ServerLog::SetLevel(ServerLog::Level::kInfo);
    return printed;
}

TEST(ServerLog, LinesCarryTimeAndLevelAndTheLevelDropsTheQuieterOnes)
{
    const std::string time = "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z ";
    struct Case {
        ServerLog::Level level;
        std::string out;  // patterns, one line each
        std::string err;
    };
    // regex_match must cover the whole text, so an empty pattern demands an empty stream. At
    // kWarn, "d" and "i" are dropped and both remaining lines go to stderr.
    for (const Case& c : {Case{ServerLog::Level::kError, "", time + "error e\n"},
                          Case{ServerLog::Level::kWarn, "", time + "warn w\n" + time + "error e\n"},
                          Case{ServerLog::Level::kInfo, time + "info i\n", time + "warn w\n" + time + "error e\n"},
                          Case{ServerLog::Level::kDebug, time + "debug d\n" + time + "info i\n",
                               time + "warn w\n" + time + "error e\n"}}) {
        Printed printed = WriteOneOfEach(c.level);
        EXPECT_TRUE(std::regex_match(printed.out, std::regex(c.out))) << printed.out;
        EXPECT_TRUE(std::regex_match(printed.err, std::regex(c.err))) << printed.err;
    }
}

TEST(ServerLog, NamesEachLevelAndNothingElse)
{
    EXPECT_EQ(ServerLog::LevelNamed("error"), ServerLog::Level::kError);
    EXPECT_EQ(ServerLog::LevelNamed("warn"), ServerLog::Level::kWarn);
    EXPECT_EQ(ServerLog::LevelNamed("info"), ServerLog::Level::kInfo);
    EXPECT_EQ(ServerLog::LevelNamed("debug"), ServerLog::Level::kDebug);
    // A near miss gives no level instead of the closest one.
    EXPECT_EQ(ServerLog::LevelNamed("warning"), std::nullopt);
}

}  // namespace
