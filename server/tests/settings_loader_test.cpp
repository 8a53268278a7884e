#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/settings_loader.h"

using trivexa::server::ServerSettings;
using trivexa::server::SettingsLoader;

namespace {

bool Load(std::vector<std::string> args, ServerSettings* out, std::string& error) {
    CLI::App app;
    SettingsLoader loader(app);
    std::vector<const char*> argv = {"trivexa-server"};
    for (auto& a : args) argv.push_back(a.c_str());
    app.parse(static_cast<int>(argv.size()), argv.data());
    return loader.Finish(out, error);
}

TEST(SettingsLoader, ListenAddresses) {
    struct Case {
        std::string listen;
        bool ok;
        std::string host;
        int port;
    };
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
        if (!c.ok) continue;
        EXPECT_EQ(settings.listen_host, c.host);
        EXPECT_EQ(settings.listen_port, c.port);
    }
}

TEST(SettingsLoader, FileThenFlagsEachWin) {
    auto path = std::filesystem::temp_directory_path() / "trivexa-settings-test.toml";
    std::ofstream(path) << R"(
listen = "127.0.0.1:9001"
data_dir = "/srv/trivexa"
store = "postgres"
postgres = "postgresql://db/trivexa"
threads = 4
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
)";
    ServerSettings settings;
    std::string error;
    ASSERT_TRUE(Load({"--config", path.string(), "--threads", "8", "--listen", "127.0.0.1:9002", "--drain-seconds", "5"},
                     &settings, error))
        << error;
    EXPECT_EQ(settings.listen_port, 9002);
    EXPECT_EQ(settings.threads, 8);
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
    EXPECT_EQ(settings.content_dir, "content") << "unset values keep their default";
    std::filesystem::remove(path);
}

TEST(SettingsLoader, BrokenFileAndBadBaseAreRefused) {
    auto path = std::filesystem::temp_directory_path() / "trivexa-settings-broken.toml";
    std::ofstream(path) << "listen = [unclosed";
    ServerSettings settings;
    std::string error;
    EXPECT_FALSE(Load({"--config", path.string()}, &settings, error));
    EXPECT_NE(error.find(path.string()), std::string::npos);
    EXPECT_FALSE(Load({"--document-base", "players"}, &settings, error));
    EXPECT_FALSE(Load({"--max-connections", "-1"}, &settings, error));
    std::filesystem::remove(path);
}

} // namespace
