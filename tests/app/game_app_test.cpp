#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_app.h"

namespace {

// Runs the program to where it reads its assets; what it printed on stderr.
int RunWith(std::vector<std::string> args, std::string& printed)
{
    args.insert(args.begin(), "trivexa");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    testing::internal::CaptureStderr();
    int exitCode = app::GameApp::Run(static_cast<int>(argv.size()), argv.data());
    printed = testing::internal::GetCapturedStderr();
    return exitCode;
}

// The flag names the assets folder, else the environment; a folder without the game's files
// is a failure at run time that names the missing file.
TEST(GameAppTest, AssetsComeFromTheFlagThenTheEnvironment)
{
    setenv("TRIVEXA_ASSETS_DIR", "/nonexistent/from-environment", 1);
    std::string printed;
    EXPECT_EQ(RunWith({"--headless", "--assets-dir", "/nonexistent/from-flag"}, printed), 1);
    EXPECT_NE(printed.find("/nonexistent/from-flag/default_record.json"), std::string::npos) << printed;
    EXPECT_EQ(RunWith({"--headless"}, printed), 1);
    EXPECT_NE(printed.find("/nonexistent/from-environment/default_record.json"), std::string::npos) << printed;
    unsetenv("TRIVEXA_ASSETS_DIR");
}

TEST(GameAppTest, BadUsageEndsWithTwo)
{
    std::string printed;
    EXPECT_EQ(RunWith({"--log-level", "chatty"}, printed), 2);
    EXPECT_NE(printed.find("--log-level"), std::string::npos) << printed;
}

} // namespace
