/*
 * Calls the program's command-line entry inside the test process with arguments that make it fail,
 * then checks the exit code and the text on stderr. Two outcomes are told apart: 1 when the assets
 * are missing or refused, 2 when the arguments themselves are unusable. Each message has to name
 * the file or the flag at fault.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/game_app.h"
#include "data/player_data.h"

namespace {

// Runs the program to where it reads its assets; what it printed on stderr.
int RunWith(std::vector<std::string> args, std::string& printed)
{
    // Stands in for argv[0], so callers list only the real arguments.
    args.insert(args.begin(), "trivexa");
    std::vector<const char*> argv;
    // The pointers refer into args, which must not change from here until Run has returned.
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
    // Both sources are set for this run, so finding the flag's folder in the message shows that
    // the flag wins.
    EXPECT_EQ(RunWith({"--headless", "--assets-dir", "/nonexistent/from-flag"}, printed), 1);
    EXPECT_NE(printed.find("/nonexistent/from-flag/default_record.json"), std::string::npos) << printed;
    EXPECT_EQ(RunWith({"--headless"}, printed), 1);
    EXPECT_NE(printed.find("/nonexistent/from-environment/default_record.json"), std::string::npos) << printed;
    unsetenv("TRIVEXA_ASSETS_DIR");
}

// A broken category table stops the game before any screen, naming the file and the fault.
TEST(GameAppTest, ABrokenCategoryTableIsAClearErrorAtStart)
{
    namespace fs = std::filesystem;
    const fs::path shipped = PlayerData::SourceAssetsDir();
    // The process id keeps test processes that run side by side out of each other's folder.
    const fs::path assets = fs::temp_directory_path() / ("trivexa_broken_table_" + std::to_string(::getpid()));
    fs::create_directories(assets);
    // Everything but the category table is copied from the real assets, so the table is the one
    // thing left to fail on.
    for (const char* file : {PlayerData::DefaultRecordFile, PlayerData::RedeemSettingsFile,
                             PlayerData::QuestionBankFile, PlayerData::CreditsFile}) {
        fs::copy_file(shipped / file, assets / file);
    }
    // The first table is well-formed but numbers its single entry 2 where 1 is required; the
    // second breaks off inside the array.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"categories": [{"number": 2, "bank": "LogoQuestion", "style": "picture", "folder": "Logo",)"
         R"( "tile": "ui/SubLevelScreen/1.png"}]})",
         "the numbers do not run from 1 to 1"},
        {R"({"categories": [)", "category table refused"},
    };
    for (const auto& [table, reason] : cases) {
        // The temporary stream closes at the end of this statement, so the table is fully written
        // before the program reads it.
        std::ofstream(assets / PlayerData::CategoriesFile) << table;
        std::string printed;
        EXPECT_EQ(RunWith({"--headless", "--assets-dir", assets.string()}, printed), 1);
        EXPECT_NE(printed.find((assets / PlayerData::CategoriesFile).string()), std::string::npos) << printed;
        EXPECT_NE(printed.find(reason), std::string::npos) << printed;
    }
    // The last case has no table at all, which must also end with 1 and name the file.
    fs::remove(assets / PlayerData::CategoriesFile);
    std::string printed;
    EXPECT_EQ(RunWith({"--headless", "--assets-dir", assets.string()}, printed), 1);
    EXPECT_NE(printed.find((assets / PlayerData::CategoriesFile).string()), std::string::npos) << printed;
    fs::remove_all(assets);
}

TEST(GameAppTest, BadUsageEndsWithTwo)
{
    std::string printed;
    EXPECT_EQ(RunWith({"--log-level", "chatty"}, printed), 2);
    EXPECT_NE(printed.find("--log-level"), std::string::npos) << printed;
}

}  // namespace
