/*
 * Runs the settings loader on made-up command lines and config files and checks the merged
 * settings, the exit outcome and the error text. Values come from the defaults, then the config
 * file, then the flags, each overriding the one before. An empty outcome means the program should
 * go on; a number is the exit code to end with, 0 after help or version and kUsageError for bad
 * input. Config files are written into the test's own folder, and output is captured where the
 * loader prints.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "app/settings_loader.h"
#include "device_test_folder.h"

namespace {

using app::Settings;
using app::SettingsLoader;

// Runs the loader on "trivexa" followed by the given arguments.
std::optional<int> Load(std::vector<std::string> args, Settings& settings, std::string& error)
{
    // The program name takes the first place, as in a real argv. Since args is a copy, the
    // caller's list stays as it was.
    args.insert(args.begin(), "trivexa");
    std::vector<const char*> argv;
    // The pointers refer to the strings inside args, so args must not change from here until the
    // loader returns.
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return SettingsLoader::Load(static_cast<int>(argv.size()), argv.data(), settings, error);
}

class SettingsLoaderTest : public ::testing::Test {
protected:
    std::string WriteConfig(const std::string& text)
    {
        // The path is the same on every call, so a later call replaces the earlier text. The
        // stream closes at the end of its statement, before the loader opens the file.
        std::string path = folder.File("trivexa.toml");
        std::ofstream(path) << text;
        return path;
    }

    DeviceTestFolder folder;
    Settings settings;
    std::string error;
};

TEST_F(SettingsLoaderTest, NoArgumentsKeepTheDefaultsAndUseTheEmbeddedServer)
{
    // The outcome is compared with nullopt because 0 would also be a value here, the one for
    // ending with success.
    EXPECT_EQ(Load({}, settings, error), std::nullopt) << error;
    EXPECT_TRUE(settings.useEmbeddedServer);
    EXPECT_EQ(settings.width, 540);
    EXPECT_EQ(settings.height, 960);
    EXPECT_FALSE(settings.seed.has_value());
    EXPECT_FALSE(settings.offline);
}

TEST_F(SettingsLoaderTest, FlagsOverrideTheFileWhichOverridesTheDefaults)
{
    std::string config = WriteConfig(R"(
[server]
url = "http://pictures.test:8080/"
cloud_url = "http://cloud.test/docs/"
[window]
width = 600
height = 1000
[network]
connect_timeout = 3
offline = true
[run]
seed = 7
)");
    auto outcome = Load({"--config", config, "--width", "700", "--seed", "42", "--geo-url", "http://geo.test/",
                         "--safe-area-top", "44"},
                        settings, error);

    // An ASSERT, because the settings below mean little when loading stopped with an error.
    ASSERT_EQ(outcome, std::nullopt) << error;
    EXPECT_EQ(settings.width, 700);                  // flag over file
    EXPECT_EQ(settings.height, 1000);                // file over default
    EXPECT_EQ(settings.fullscreen, false);           // default
    EXPECT_EQ(settings.connectTimeoutSeconds, 3.0);  // integer accepted for seconds
    EXPECT_TRUE(settings.offline);
    EXPECT_EQ(settings.seed, 42u);
    EXPECT_EQ(settings.safeAreaTop, 44);
    // The trailing slash of the server and geo addresses is removed, while the cloud address keeps
    // its own, which the loader requires.
    EXPECT_EQ(settings.serverUrl, "http://pictures.test:8080");  // paths are appended to it
    EXPECT_EQ(settings.geoUrl, "http://geo.test");
    EXPECT_EQ(settings.cloudUrl, "http://cloud.test/docs/");
    // Both the server and the geo address are given here; with the server alone the embedded one
    // stays in use, as the next test shows.
    EXPECT_FALSE(settings.useEmbeddedServer);
    EXPECT_EQ(settings.configFile, config);
}

TEST_F(SettingsLoaderTest, EmbeddedServerStandsInForAMissingAddress)
{
    ASSERT_EQ(Load({"--server", "http://127.0.0.1:9000"}, settings, error), std::nullopt) << error;
    EXPECT_TRUE(settings.useEmbeddedServer);
}

TEST_F(SettingsLoaderTest, BadInputIsAUsageErrorNamingTheProblem)
{
    // A row gives either a config text or arguments. The message only has to contain the mentioned
    // part, and a bad value from the file can be reported under its flag's name, as the nan
    // timeout shows.
    struct Case {
        std::string configText;  // empty: no --config
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {"[window\nwidth = 1", {}, "trivexa.toml:"},
        {"[window]\nwidht = 600\n", {}, "window.widht"},
        {"[window]\nwidth = \"wide\"\n", {}, "window.width must be an integer"},
        {"[window]\nwidth = 99999999999\n", {}, "window.width"},
        {"[run]\nseed = -1\n", {}, "run.seed"},
        {"offline = true\n", {}, "unknown setting offline"},
        {"", {"--config", "/nonexistent/trivexa.toml"}, "/nonexistent/trivexa.toml"},
        {"", {"--no-such-flag"}, "--no-such-flag"},
        {"", {"--width", "wide"}, "wide"},
        {"", {"--width", "0"}, "--width"},
        {"", {"--connect-timeout", "-1"}, "--connect-timeout"},
        {"", {"--request-timeout", "1e300"}, "--request-timeout"},
        {"[network]\nrequest_timeout = nan\n", {}, "--request-timeout"},
        {"", {"--safe-area-left", "-5"}, "safe area"},
        {"", {"--cloud-url", "http://cloud.test/docs"}, "--cloud-url must end in \"/\""},
        {"", {"--cloud-url", "file:///nonexistent/players/"}, "must name an existing folder"},
        {"", {"--cloud-url", "file://elsewhere/tmp/"}, "must name an existing folder"},
        {"", {"--server", "pictures.test"}, "--server"},
        {"", {"--store-url", "http://store.test/a b"}, "--store-url"},
        {"", {"--seed"}, "--seed"},
        {"", {"--log-level", "loud"}, "--log-level"},
    };
    for (const Case& c : cases) {
        // Fresh settings and error text for each row, so nothing left by one case can satisfy the
        // next.
        Settings loaded;
        std::string why;
        std::vector<std::string> args = c.args;
        // A config text replaces the row's arguments entirely; rows that have one leave the
        // arguments empty.
        if (!c.configText.empty()) args = {"--config", WriteConfig(c.configText)};

        // An empty outcome differs from kUsageError too, so input that is wrongly accepted fails
        // here.
        EXPECT_EQ(Load(args, loaded, why), SettingsLoader::kUsageError) << c.mentions;
        EXPECT_NE(why.find(c.mentions), std::string::npos) << "wanted \"" << c.mentions << "\" in: " << why;
    }
}

TEST_F(SettingsLoaderTest, HelpListsEveryFlagAndEndsWithSuccess)
{
    std::string help = SettingsLoader::HelpText();
    for (const char* flag : {"--config",
                             "--server",
                             "--cloud-url",
                             "--geo-url",
                             "--store-url",
                             "--ad-banner-id",
                             "--ad-interstitial-id",
                             "--ad-rewarded-id",
                             "--ad-test-device-id",
                             "--video-game-id",
                             "--video-placement",
                             "--video-rewarded-placement",
                             "--rewarded-video-game-id",
                             "--placeholder-app-id",
                             "--placeholder-banner-id",
                             "--placeholder-interstitial-id",
                             "--placeholder-rewarded-id",
                             "--connect-timeout",
                             "--request-timeout",
                             "--offline",
                             "--width",
                             "--height",
                             "--fullscreen",
                             "--safe-area-left",
                             "--safe-area-top",
                             "--safe-area-right",
                             "--safe-area-bottom",
                             "--data-dir",
                             "--headless",
                             "--script",
                             "--seed",
                             "--demo",
                             "--no-house-ads",
                             "--assets-dir",
                             "--content-dir",
                             "--log-level",
                             "--version"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }

    // Capture has to start before the loader runs, because the text is printed during the call.
    testing::internal::CaptureStdout();
    auto outcome = Load({"--help"}, settings, error);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(outcome, 0);
    // The printed text must match HelpText exactly, so the flags checked above are also the ones a
    // user sees.
    EXPECT_EQ(printed, help);
}

TEST_F(SettingsLoaderTest, VersionIsPrintedAndEndsWithSuccess)
{
    testing::internal::CaptureStdout();
    auto outcome = Load({"--version"}, settings, error);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(outcome, 0);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the version free.
    EXPECT_EQ(printed.rfind("trivexa 0.", 0), 0u) << printed;
}

// The user's own settings file, read without --config; --config names another one instead.
TEST_F(SettingsLoaderTest, TheUsersConfigFolderHoldsTheDefaultFile)
{
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards the
    // pointer serves only to tell an unset variable from an empty one.
    std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    // The stream does not create folders, so the subfolder must exist before the file is written.
    std::filesystem::create_directories(folder.File("trivexa"));
    std::ofstream(folder.File("trivexa/trivexa.toml")) << "[window]\nwidth = 700\n";
    // This goes to trivexa.toml directly in the folder, beside the trivexa subfolder, so the two
    // config files do not overwrite each other.
    std::string other = WriteConfig("[window]\nheight = 1100\n");

    Settings fromUserFile;
    EXPECT_EQ(Load({}, fromUserFile, error), std::nullopt) << error;
    EXPECT_EQ(fromUserFile.width, 700);
    EXPECT_EQ(fromUserFile.configFile, folder.File("trivexa/trivexa.toml"));
    Settings fromOther;
    EXPECT_EQ(Load({"--config", other}, fromOther, error), std::nullopt) << error;
    // The width is the default 540 and not the user file's 700, which shows that the named file
    // replaces the user's file and is not merged with it.
    EXPECT_EQ(fromOther.width, 540);
    EXPECT_EQ(fromOther.height, 1100);

    // The environment belongs to the whole test process, so it is put back for later tests. The
    // checks above are EXPECT, so a failure still gets here.
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
