/*
 * Builds one ServerSettings from several layers. The constructor registers the flags, which CLI11
 * parses into the loader's own members. Finish, called after parsing, starts from the defaults and
 * lays over them the TOML file, the flags actually given and two environment variables, in that
 * order. Checks on the combined values come after that, and folders still empty are then looked up
 * in the installed system. A step that can fail returns false and leaves the reason in `error`.
 */
#include "config/settings_loader.h"

#include <toml++/toml.h>

#include <unistd.h>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "log/server_log.h"
#include "platform/xdg/base_folder.h"
#include "trivexa/share_folder.h"

namespace trivexa::server {

namespace {

// Printed below the list of flags. It repeats defaults from ServerSettings and names the keys
// ReadFile takes, so a change to either must be made here too.
constexpr const char* kSettingsHelp = R"(
Settings file (--config, TOML; a flag given on the command line wins over it):
  listen = "127.0.0.1:8080"          data_dir = "/var/lib/trivexa"   content_dir = "/usr/share/trivexa/content"
  store = "sqlite" | "postgres"      postgres = "postgresql://user@host/db"
  threads = 0                         postgres_connections = 0   (0: as many as threads)
  access_log = true                   log_level = "info"
  max_connections = 0                 drain_seconds = 10
  [documents]  base = "/players/"     secret = ""   (or env TRIVEXA_DOCUMENT_SECRET)
  [geo]        base = "/geo"          country = "Canada"   country_code = "CA"
  [redemption] settings = "/usr/share/trivexa/assets/redeem_settings.json"   max_per_window = 3   window_seconds = 3600
  [admin]      token = ""   (or env TRIVEXA_ADMIN_TOKEN; empty: no console)
               console_dir = "/usr/share/trivexa/console"

Without --config an installed server reads /etc/trivexa/trivexa-server.toml when it exists.
Folders left unset: data in $STATE_DIRECTORY (a systemd service), else /var/lib/trivexa for root,
else $XDG_DATA_HOME/trivexa-server;
content, redemption settings and console from $TRIVEXA_CONTENT_DIR, $TRIVEXA_ASSETS_DIR and
$TRIVEXA_CONSOLE_DIR, else the installed share folder.
Exit status: 0 success, 1 failure at run time, 2 bad usage.

Admin commands (same store flags): admin list [--state pending|approved|rejected|all],
  admin approve ID, admin reject ID, admin show DEVICE_ID)";

// A key that is missing, or whose value does not convert to T, leaves the field as it was, so the
// default stands.
template <typename View, typename T>
void Take(View node, T& field)
{
    if (auto value = node.template value<T>()) field = *value;
}

// A service's state folder, the system's for root, else the user's data home: never the
// current folder.
std::string DefaultDataDir()
{
    // systemd names the StateDirectory here; several are separated by ':'.
    if (const char* state = std::getenv("STATE_DIRECTORY"); state && *state) {
        std::string first = state;
        // Without a ':' find gives npos and substr keeps the whole text; "/a:/b" gives "/a".
        return first.substr(0, first.find(':'));
    }
    if (geteuid() == 0) return "/var/lib/trivexa";
    std::string data_home = xdg::BaseFolder::Find("XDG_DATA_HOME", ".local/share");
    return (data_home.empty() ? std::string("/tmp/.local/share") : data_home) + "/trivexa-server";
}

}  // namespace

// Parsing writes into given_, not into the final settings, because the file is read later and
// would overwrite the flag. The recorded copy carries the value over once the file is in. Both the
// option and the copy refer to this object, so the loader must stay in place and alive until
// Finish is done.
template <typename T>
void SettingsLoader::Flag(CLI::App& app, const std::string& name, T ServerSettings::*field, const std::string& help)
{
    CLI::Option* option = app.add_option(name, given_.*field, help);
    copies_.emplace_back(option, [this, field](ServerSettings& out) { out.*field = given_.*field; });
}

SettingsLoader::SettingsLoader(CLI::App& app)
{
    app.footer(kSettingsHelp);
    app.add_option("--config", config_path_, "TOML settings file")->check(CLI::ExistingFile);
    // Kept apart from Flag because one text fills two fields, host and port, and has to be parsed
    // first.
    listen_option_ = app.add_option("--listen", listen_, "host:port to listen on (port 0 picks a free one)");
    Flag(app, "--data-dir", &ServerSettings::data_dir, "folder of the SQLite database");
    Flag(app, "--content-dir", &ServerSettings::content_dir, "folder holding QuizGame/<folder>/<name>.png");
    Flag(app, "--store", &ServerSettings::store, "document store: sqlite or postgres");
    Flag(app, "--postgres", &ServerSettings::postgres_url, "PostgreSQL connection URL for --store postgres");
    Flag(app, "--threads", &ServerSettings::threads, "worker threads (0: one per core)");
    Flag(app, "--postgres-connections", &ServerSettings::postgres_connections,
         "PostgreSQL connections for --store postgres (0: as many as threads)");
    Flag(app, "--max-connections", &ServerSettings::max_connections,
         "open connections beyond which new ones get 503 (0: below the descriptor limit)");
    Flag(app, "--drain-seconds", &ServerSettings::drain_seconds, "how long a stop lets requests in progress finish");
    Flag(app, "--document-base", &ServerSettings::document_base, "path prefix of the player documents");
    Flag(app, "--geo-base", &ServerSettings::geo_base, "path prefix of the geolocation answer");
    Flag(app, "--geo-country", &ServerSettings::geo_country, "country the geolocation answer names");
    Flag(app, "--redeem-settings", &ServerSettings::redeem_settings,
         "redemption settings JSON with the gift-card values");
    Flag(app, "--redeem-limit", &ServerSettings::redeem_max_per_window,
         "redemption requests a device may make per window");
    Flag(app, "--redeem-window", &ServerSettings::redeem_window_seconds, "length of the rate-limit window in seconds");
    Flag(app, "--console-dir", &ServerSettings::console_dir, "folder of the operator console's page");
    // The flag is the reverse of access_log, so it has no field to copy to; Finish uses it to
    // switch the log off.
    no_access_log_option_ = app.add_flag("--no-access-log", no_access_log_, "do not write the access log");
    Flag(app, "--log-level", &ServerSettings::log_level, "error, warn, info or debug");
    Flag(app, "--refuse-saves-while", &ServerSettings::refuse_saves_while,
         "for tests only: document PUTs answer 503 while this file exists");
}

// Works on a local copy and hands it over at the end, so `out` is unchanged when this returns
// false.
bool SettingsLoader::Finish(ServerSettings* out, std::string& error) const
{
    ServerSettings settings;
    std::string config = config_path_.empty() ? InstalledConfigFile() : config_path_;
    if (!config.empty() && !ReadFile(config, &settings, error)) return false;
    // Without the count test, the defaults in given_ would overwrite what the file set.
    for (const auto& [option, copy] : copies_)
        if (option->count() > 0) copy(settings);
    // Comes after the file, so the flag replaces its `listen` key.
    if (listen_option_->count() > 0 && !ParseListen(listen_, &settings, error)) return false;
    if (no_access_log_option_->count() > 0) settings.access_log = false;
    // Not a flag: a secret on the command line would show in the process list.
    if (const char* secret = std::getenv("TRIVEXA_DOCUMENT_SECRET"); secret && *secret)
        settings.document_secret = secret;
    // A variable that is set but empty counts as unset and keeps the file's token.
    if (const char* token = std::getenv("TRIVEXA_ADMIN_TOKEN"); token && *token) settings.admin_token = token;
    // A single "/" passes both tests.
    if (!settings.document_base.starts_with('/') || !settings.document_base.ends_with('/')) {
        error = "document base must start and end with /";
        return false;
    }
    // Zero is allowed: for the two connection counts it means the server picks the number.
    // `threads` is not tested here because ThreadCount treats a negative value like 0.
    if (settings.max_connections < 0 || settings.drain_seconds < 0 || settings.postgres_connections < 0) {
        error = "max_connections, drain_seconds and postgres_connections cannot be negative";
        return false;
    }
    if (!ServerLog::LevelNamed(settings.log_level)) {
        error = "log level must be error, warn, info or debug, got " + settings.log_level;
        return false;
    }
    // Comes last, so a folder named by the file or a flag is not looked up.
    if (!FillInstalledFolders(&settings, error)) return false;
    *out = settings;
    return true;
}

// Fills empty fields and leaves the others alone. A missing content or assets folder is a failure,
// with the reason set by ShareFolder::Find.
bool SettingsLoader::FillInstalledFolders(ServerSettings* settings, std::string& error)
{
    if (settings->data_dir.empty()) settings->data_dir = DefaultDataDir();
    if (settings->content_dir.empty()) {
        settings->content_dir = ShareFolder::Find("content", "", "TRIVEXA_CONTENT_DIR", error);
        if (settings->content_dir.empty()) return false;
    }
    if (settings->redeem_settings.empty()) {
        std::string assets = ShareFolder::Find("assets", "", "TRIVEXA_ASSETS_DIR", error);
        if (assets.empty()) return false;
        settings->redeem_settings = assets + "/redeem_settings.json";
    }
    if (settings->console_dir.empty()) {
        // Only the console's page needs it, so a server without one still starts.
        std::string no_console;
        // The lookup's reason goes into a string of its own, so `error` stays untouched, and
        // console_dir may stay empty.
        settings->console_dir = ShareFolder::Find("console", "", "TRIVEXA_CONSOLE_DIR", no_console, "server/console");
    }
    return true;
}

// An empty result means there is no file to read, and Finish then goes on with the defaults.
std::string SettingsLoader::InstalledConfigFile()
{
    if (!ShareFolder::Installed()) return {};
    std::string path = ShareFolder::ConfigFolder() + "/trivexa/trivexa-server.toml";
    std::error_code missing;
    // With the error_code form, a path that cannot be examined counts as absent instead of
    // throwing.
    return std::filesystem::exists(path, missing) ? path : std::string();
}

// Splits at the last colon, since an IPv6 host contains colons itself: "[::1]:8080" gives host
// "::1" and port 8080. `out` is written after all checks have passed.
bool SettingsLoader::ParseListen(const std::string& listen, ServerSettings* out, std::string& error)
{
    size_t colon = listen.rfind(':');
    // -1 stands for "no valid port" and fails the range test below.
    int port = -1;
    if (colon != std::string::npos) {
        const char* begin = listen.data() + colon + 1;
        const char* end = listen.data() + listen.size();
        auto [stop, parsed] = std::from_chars(begin, end, port);
        // The number must reach the end of the text: "80x" stops early, and an empty port or one
        // too large for an int fails to parse.
        if (parsed != std::errc() || stop != end || begin == end) port = -1;
    }
    // A colon at position 0 means the host is empty, so ":8080" is refused.
    if (colon == std::string::npos || colon == 0 || port < 0 || port > 65535) {
        error = "--listen must be host:port, got " + listen;
        return false;
    }
    std::string host = listen.substr(0, colon);
    // The brackets only separate an IPv6 address from the port and are not part of it.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    out->listen_host = host;
    out->listen_port = static_cast<std::uint16_t>(port);
    return true;
}

// Lays the file's keys over what `out` already holds. Both failures, a file that does not parse
// and a bad `listen`, return before any field is written.
bool SettingsLoader::ReadFile(const std::string& path, ServerSettings* out, std::string& error)
{
    toml::table file;
    try {
        file = toml::parse_file(path);
    } catch (const toml::parse_error& failure) {
        error = path + ": " + std::string(failure.description());
        return false;
    }
    if (auto listen = file["listen"].value<std::string>(); listen && !ParseListen(*listen, out, error)) return false;
    Take(file["data_dir"], out->data_dir);
    Take(file["content_dir"], out->content_dir);
    Take(file["store"], out->store);
    Take(file["postgres"], out->postgres_url);
    // A number that does not fit an int yields nothing, so the earlier value stays.
    if (auto threads = file["threads"].value<int>()) out->threads = *threads;
    if (auto connections = file["postgres_connections"].value<int>()) out->postgres_connections = *connections;
    Take(file["access_log"], out->access_log);
    Take(file["log_level"], out->log_level);
    if (auto cap = file["max_connections"].value<int>()) out->max_connections = *cap;
    if (auto drain = file["drain_seconds"].value<int>()) out->drain_seconds = *drain;
    // Indexing a table the file does not have gives an empty node rather than an error, so whole
    // sections may be left out.
    Take(file["documents"]["base"], out->document_base);
    Take(file["documents"]["secret"], out->document_secret);
    Take(file["geo"]["base"], out->geo_base);
    Take(file["geo"]["country"], out->geo_country);
    Take(file["geo"]["country_code"], out->geo_country_code);
    Take(file["redemption"]["settings"], out->redeem_settings);
    if (auto limit = file["redemption"]["max_per_window"].value<int>()) out->redeem_max_per_window = *limit;
    if (auto window = file["redemption"]["window_seconds"].value<std::int64_t>()) out->redeem_window_seconds = *window;
    Take(file["admin"]["token"], out->admin_token);
    Take(file["admin"]["console_dir"], out->console_dir);
    return true;
}

}  // namespace trivexa::server
