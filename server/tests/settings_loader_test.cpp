/*
 * Feeds command lines, TOML files and environment variables to the settings loader and checks the
 * settings that come out. A helper parses the arguments with a new CLI11 app and then lets the
 * loader finish, so a test sees two kinds of failure: an exception from parsing, or false with an
 * error text from finishing. Environment variables belong to the whole process, so tests that set
 * them have to put them back.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "config/settings_loader.h"

using trivexa::server::ServerSettings;
using trivexa::server::SettingsLoader;

namespace {

// Parses `args` as a command line and finishes the settings. `args` is a copy that outlives the
// parse, since argv points into its strings; the first element stands for the program name.
// CLI::ParseError is not caught here and reaches the caller.
bool Load(std::vector<std::string> args, ServerSettings* out, std::string& error)
{
    CLI::App app;
    SettingsLoader loader(app);
    std::vector<const char*> argv = {"trivexa-server"};
    for (auto& a : args) argv.push_back(a.c_str());
    app.parse(static_cast<int>(argv.size()), argv.data());
    return loader.Finish(out, error);
}

TEST(SettingsLoader, ListenAddresses)
{
    struct Case {
        std::string listen;
        bool ok;
        std::string host;
        int port;
    };
    // Brackets around an IPv6 host are stripped and port 0 is allowed. Refused are a missing port,
    // a missing host, a port above 65535 and a port with anything after its digits.
    for (const Case& c : std::vector<Case>{{"127.0.0.1:8080", true, "127.0.0.1", 8080},
                                           {"0.0.0.0:0", true, "0.0.0.0", 0},
                                           {"[::1]:9000", true, "::1", 9000},
                                           {"127.0.0.1", false, "", 0},
                                           {":80", false, "", 0},
                                           {"host:70000", false, "", 0},
                                           {"host:8x", false, "", 0},
                                           {"host:", false, "", 0}}) {
        ServerSettings settings;
        std::string error;
        EXPECT_EQ(SettingsLoader::ParseListen(c.listen, &settings, error), c.ok) << c.listen;
        // What a refused address leaves in the settings is not checked.
        if (!c.ok) continue;
        EXPECT_EQ(settings.listen_host, c.host);
        EXPECT_EQ(settings.listen_port, c.port);
    }
}

TEST(SettingsLoader, FileThenFlagsEachWin)
{
    auto path = std::filesystem::temp_directory_path() / "trivexa-settings-test.toml";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is loaded.
    std::ofstream(path) << R"(
listen = "127.0.0.1:9001"
data_dir = "/srv/trivexa"
store = "postgres"
postgres = "postgresql://db/trivexa"
threads = 4
postgres_connections = 6
max_connections = 500
drain_seconds = 30
[documents]
base = "/docs/"
secret = "from-file"
[geo]
country = "Peru"
[redemption]
max_per_window = 7
window_seconds = 60
[admin]
token = "from-file-token"
console_dir = "/opt/console"
)";
    ServerSettings settings;
    std::string error;
    ASSERT_TRUE(
        Load({"--config", path.string(), "--threads", "8", "--listen", "127.0.0.1:9002", "--drain-seconds", "5"},
             &settings, error))
        << error;
    // Given in both places, the flag wins: port 9002 over 9001, 8 threads over 4, 5 drain seconds
    // over 30. The other values have no flag here and come from the file.
    EXPECT_EQ(settings.listen_port, 9002);
    EXPECT_EQ(settings.threads, 8);
    // The file's own count stands, although the threads were raised to 8.
    EXPECT_EQ(settings.PostgresConnectionCount(), 6);
    EXPECT_EQ(settings.max_connections, 500);
    EXPECT_EQ(settings.drain_seconds, 5);
    EXPECT_EQ(settings.data_dir, "/srv/trivexa");
    EXPECT_EQ(settings.store, "postgres");
    EXPECT_EQ(settings.postgres_url, "postgresql://db/trivexa");
    EXPECT_EQ(settings.document_base, "/docs/");
    EXPECT_EQ(settings.document_secret, "from-file");
    EXPECT_EQ(settings.geo_country, "Peru");
    EXPECT_EQ(settings.redeem_max_per_window, 7);
    EXPECT_EQ(settings.redeem_window_seconds, 60);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(settings.content_dir) / "QuizGame"))
        << "an unset folder is the shipped one: " << settings.content_dir;
    EXPECT_EQ(settings.admin_token, "from-file-token");
    EXPECT_EQ(settings.console_dir, "/opt/console");
    std::filesystem::remove(path);
}

TEST(SettingsLoader, PostgresConnectionsFollowThreadsUnlessSet)
{
    // Without a count of its own the pool has one connection per thread; a given count is used
    // whether it is above or below the number of threads.
    struct Case {
        std::vector<std::string> args;
        int connections;
    } cases[] = {{{"--threads", "3"}, 3},
                 {{"--threads", "3", "--postgres-connections", "5"}, 5},
                 {{"--threads", "6", "--postgres-connections", "2"}, 2}};
    for (const Case& c : cases) {
        ServerSettings settings;
        std::string error;
        ASSERT_TRUE(Load(c.args, &settings, error)) << error;
        EXPECT_EQ(settings.PostgresConnectionCount(), c.connections) << c.args.size();
    }
}

TEST(SettingsLoader, AdminTokenComesFromTheEnvironmentNeverAFlag)
{
    ServerSettings settings;
    std::string error;
    ASSERT_TRUE(Load({}, &settings, error));
    EXPECT_TRUE(settings.admin_token.empty()) << "no console unless asked for";
    ::setenv("TRIVEXA_ADMIN_TOKEN", "from-env", 1);
    // EXPECT rather than ASSERT, so that the variable is removed even when the load fails.
    EXPECT_TRUE(Load({}, &settings, error));
    ::unsetenv("TRIVEXA_ADMIN_TOKEN");
    EXPECT_EQ(settings.admin_token, "from-env");
    // The parser does not know such a flag, so it throws before the loader finishes.
    EXPECT_THROW(Load({"--admin-token", "x"}, &settings, error), CLI::ParseError);
}

TEST(SettingsLoader, BrokenFileAndBadBaseAreRefused)
{
    auto path = std::filesystem::temp_directory_path() / "trivexa-settings-broken.toml";
    // The array is never closed, so the file is not valid TOML; the error must name the file.
    std::ofstream(path) << "listen = [unclosed";
    ServerSettings settings;
    std::string error;
    EXPECT_FALSE(Load({"--config", path.string()}, &settings, error));
    EXPECT_NE(error.find(path.string()), std::string::npos);
    // The base lacks the leading slash that "/docs/" has above.
    EXPECT_FALSE(Load({"--document-base", "players"}, &settings, error));
    EXPECT_FALSE(Load({"--max-connections", "-1"}, &settings, error));
    EXPECT_FALSE(Load({"--postgres-connections", "-2"}, &settings, error));
    std::filesystem::remove(path);
}

// Sets environment variables for one scope and puts back what was there.
class ScopedEnvironment {
public:
    // A null `value` removes the variable. The old value is copied into a string first, because
    // the pointer from getenv may not survive the change.
    void Set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        // Undone last to first, so a name set twice ends with its oldest value: for x, then 1,
        // then 2, the saved values are x and 1, and putting back 1 and then x leaves x.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(SettingsLoader, UnsetFoldersAreTheServiceOrUserOnesNeverTheCurrentFolder)
{
    // A null member means the variable is unset for that case.
    struct Case {
        const char* state_directory;
        const char* data_home;
        std::string data_dir;
    };
    // Root keeps the system's folder; anyone else their own.
    auto own = [](const std::string& folder) { return geteuid() == 0 ? std::string("/var/lib/trivexa") : folder; };
    // The first folder of STATE_DIRECTORY's colon-separated list comes before all else. Without it
    // an absolute XDG_DATA_HOME gets "trivexa-server" appended, and a relative one is ignored in
    // favour of the folder under HOME.
    for (const Case& c :
         std::vector<Case>{{"/var/lib/trivexa-state:/var/lib/other", "/home/u/.data", "/var/lib/trivexa-state"},
                           {nullptr, "/home/u/.data", own("/home/u/.data/trivexa-server")},
                           {nullptr, "relative", own("/home/u/.local/share/trivexa-server")}}) {
        SCOPED_TRACE(c.data_dir);
        // Made inside the loop, so each case's variables are put back before the next case starts.
        ScopedEnvironment environment;
        environment.Set("STATE_DIRECTORY", c.state_directory);
        environment.Set("XDG_DATA_HOME", c.data_home);
        environment.Set("HOME", "/home/u");
        environment.Set("TRIVEXA_CONTENT_DIR", "/srv/pictures");
        environment.Set("TRIVEXA_ASSETS_DIR", "/srv/assets");
        ServerSettings settings;
        std::string error;
        ASSERT_TRUE(Load({}, &settings, error)) << error;
        EXPECT_EQ(settings.data_dir, c.data_dir);
        EXPECT_EQ(settings.content_dir, "/srv/pictures");
        EXPECT_EQ(settings.redeem_settings, "/srv/assets/redeem_settings.json");
    }
    // Flags beat the environment: TRIVEXA_CONTENT_DIR is set, yet "pictures" is used.
    ScopedEnvironment environment;
    environment.Set("TRIVEXA_CONTENT_DIR", "/srv/pictures");
    ServerSettings settings;
    std::string error;
    ASSERT_TRUE(
        Load({"--data-dir", "data", "--content-dir", "pictures", "--redeem-settings", "r.json"}, &settings, error));
    EXPECT_EQ(settings.data_dir, "data") << "a relative folder is kept when given";
    EXPECT_EQ(settings.content_dir, "pictures");
    EXPECT_EQ(settings.redeem_settings, "r.json");
}

TEST(SettingsLoader, LogLevelIsOneOfFour)
{
    for (const char* level : {"error", "warn", "info", "debug"}) {
        ServerSettings settings;
        std::string error;
        EXPECT_TRUE(Load({"--log-level", level}, &settings, error)) << error;
        EXPECT_EQ(settings.log_level, level);
    }
    ServerSettings settings;
    std::string error;
    // The parser takes any text here; the loader refuses it and quotes it in the error.
    EXPECT_FALSE(Load({"--log-level", "loud"}, &settings, error));
    EXPECT_NE(error.find("loud"), std::string::npos);
}

}  // namespace
