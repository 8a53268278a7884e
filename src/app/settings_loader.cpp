/*
 * Fills a Settings from three layers, each overriding the one before: the values already in the
 * struct, a TOML file and the command line. One table of rows ties a TOML key, a flag and a
 * Settings member together, and the member's type picks how either source is read. Load looks for
 * --config first, applies the file, then parses the flags into the same object, so a flag that is
 * not given leaves the file's value alone. The checks run last, on the merged result.
 */
#include "app/settings_loader.h"

#include <toml++/toml.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <limits>
#include <variant>
#include <vector>

#include "platform/engine/log.h"
#include "platform/xdg/base_folder.h"
#include "trivexa/version.h"

namespace app {
namespace {

using Member = std::variant<std::string Settings::*, bool Settings::*, int Settings::*, double Settings::*,
                            std::optional<std::uint64_t> Settings::*>;

// One setting: where it sits in the TOML file, its flag and its meaning.
struct Field {
    // Table and key together name a setting: banner_id stands under both ads and placeholder_ads,
    // so the key alone would not do.
    const char* table;
    const char* key;
    // Written in CLI11's notation, where a leading "!" makes the flag store false: --no-house-ads
    // clears houseAds.
    const char* flag;
    const char* valueName;  // shown in the help; "" for the type's own name
    const char* help;
    // The alternative held here decides both how the flag is parsed and which TOML type is
    // accepted.
    Member member;
};

// The flags, their help and the TOML reader all work from this list, so a new row reaches each of
// them. A row needs its own pair of table and key, since FindField stops at the first match.
// --config has no row, so a settings file cannot name another one.
const std::vector<Field>& Fields()
{
    static const std::vector<Field> fields = {
        {"server", "url", "--server", "URL", "Game web server address (scheme and host)", &Settings::serverUrl},
        {"server", "cloud_url", "--cloud-url", "URL", "Cloud document store base address, ending in \"/\"",
         &Settings::cloudUrl},
        {"server", "geo_url", "--geo-url", "URL", "Geolocation endpoint; \"/json\" is added", &Settings::geoUrl},
        {"server", "store_url", "--store-url", "URL", "The game's store page", &Settings::storeUrl},
        {"ads", "banner_id", "--ad-banner-id", "ID", "Primary ad network: banner placement", &Settings::adBannerId},
        {"ads", "interstitial_id", "--ad-interstitial-id", "ID", "Primary ad network: interstitial placement",
         &Settings::adInterstitialId},
        {"ads", "rewarded_id", "--ad-rewarded-id", "ID", "Primary ad network: rewarded video placement",
         &Settings::adRewardedId},
        {"ads", "test_device_id", "--ad-test-device-id", "ID", "Primary ad network: test device",
         &Settings::adTestDeviceId},
        {"video_ads", "game_id", "--video-game-id", "ID", "Video ad network: game identifier", &Settings::videoGameId},
        {"video_ads", "interstitial_placement", "--video-placement", "NAME",
         "Video ad network: interstitial video placement", &Settings::videoInterstitialPlacement},
        {"video_ads", "rewarded_placement", "--video-rewarded-placement", "NAME",
         "Video ad network: rewarded video placement", &Settings::videoRewardedPlacement},
        {"video_ads", "rewarded_game_id", "--rewarded-video-game-id", "ID",
         "Video ad network: game identifier of the rewarded video component", &Settings::rewardedVideoGameId},
        {"ads", "house_ads", "!--no-house-ads", "",
         "Show no stand-in advertisements where the platform has no ad network", &Settings::houseAds},
        {"placeholder_ads", "app_id", "--placeholder-app-id", "ID", "Placeholder ad network: application",
         &Settings::placeholderAppId},
        {"placeholder_ads", "banner_id", "--placeholder-banner-id", "ID", "Placeholder ad network: banner unit",
         &Settings::placeholderBannerId},
        {"placeholder_ads", "interstitial_id", "--placeholder-interstitial-id", "ID",
         "Placeholder ad network: interstitial unit", &Settings::placeholderInterstitialId},
        {"placeholder_ads", "rewarded_id", "--placeholder-rewarded-id", "ID",
         "Placeholder ad network: rewarded video unit", &Settings::placeholderRewardedId},
        {"network", "connect_timeout", "--connect-timeout", "SECONDS", "Seconds to wait for a connection",
         &Settings::connectTimeoutSeconds},
        {"network", "request_timeout", "--request-timeout", "SECONDS", "Seconds a whole request may take (0: no limit)",
         &Settings::requestTimeoutSeconds},
        {"network", "offline", "--offline", "", "Report no network", &Settings::offline},
        {"window", "width", "--width", "PIXELS", "Window width in pixels", &Settings::width},
        {"window", "height", "--height", "PIXELS", "Window height in pixels", &Settings::height},
        {"window", "fullscreen", "--fullscreen", "", "Start in full screen", &Settings::fullscreen},
        {"safe_area", "left", "--safe-area-left", "PIXELS", "Pixels left out of the safe area on the left",
         &Settings::safeAreaLeft},
        {"safe_area", "top", "--safe-area-top", "PIXELS", "Pixels left out of the safe area at the top",
         &Settings::safeAreaTop},
        {"safe_area", "right", "--safe-area-right", "PIXELS", "Pixels left out of the safe area on the right",
         &Settings::safeAreaRight},
        {"safe_area", "bottom", "--safe-area-bottom", "PIXELS", "Pixels left out of the safe area at the bottom",
         &Settings::safeAreaBottom},
        {"run", "data_dir", "--data-dir", "DIR", "Persistent data folder (default: the XDG data home)",
         &Settings::dataDir},
        {"run", "assets_dir", "--assets-dir", "DIR", "The game's assets folder (default: the installed one)",
         &Settings::assetsDir},
        {"run", "content_dir", "--content-dir", "DIR", "Pictures of the embedded server (default: the installed ones)",
         &Settings::contentDir},
        {"run", "log_level", "--log-level", "LEVEL", "Lowest level shown on stderr: error, warn, info or debug",
         &Settings::logLevel},
        {"run", "headless", "--headless", "", "Run without a window or display", &Settings::headless},
        {"run", "script", "--script", "FILE", "Run the steps of this scripted-play file", &Settings::scriptFile},
        {"run", "seed", "--seed", "N", "Seed of the random source", &Settings::seed},
        {"run", "demo", "--demo", "", "Show the widget demo instead of the game", &Settings::demo},
    };
    return fields;
}

// Joins several lambdas into one callable by inheriting their call operators, so std::visit can
// pick a branch by the member pointer's type.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The option writes straight into `settings`, which must therefore outlive the parse. CLI11 runs
// the callback only for options that were given, so values from the file survive where no flag
// names them.
void AddFlag(CLI::App& cli, const Field& field, Settings& settings)
{
    std::visit(Overloaded{
                   [&](bool Settings::*member) { cli.add_flag(field.flag, settings.*member, field.help); },
                   [&](std::optional<std::uint64_t> Settings::*member) {
                       // Parsed as a plain number and then stored, so without the flag the
                       // optional keeps what it had, empty or from the file.
                       cli.add_option_function<std::uint64_t>(
                              field.flag, [&settings, member](const std::uint64_t& value) { settings.*member = value; },
                              field.help)
                           ->type_name(field.valueName);
                   },
                   [&](auto member) {
                       using Value = std::remove_reference_t<decltype(settings.*member)>;
                       // Strings, ints and doubles share this generic branch; overload resolution
                       // prefers the exact bool and seed lambdas above it.
                       CLI::Option* option = cli.add_option_function<Value>(
                           field.flag, [&settings, member](const Value& value) { settings.*member = value; },
                           field.help);
                       if (*field.valueName) option->type_name(field.valueName);
                   },
               },
               field.member);
}

void BuildCommandLine(CLI::App& cli, Settings& settings)
{
    cli.set_version_flag("--version", trivexa::VersionText("trivexa"));
    cli.footer(
        "Without --config, $XDG_CONFIG_HOME/trivexa/trivexa.toml (else ~/.config/trivexa/trivexa.toml) is read "
        "when it exists.\nExit status: 0 success, 1 failure at run time, 2 bad usage.");
    // Bound directly to the member, which stays untouched when the flag is missing; Load fills it
    // in afterwards.
    cli.add_option("--config", settings.configFile, "TOML settings file; flags override it")->type_name("FILE");
    for (const Field& field : Fields()) AddFlag(cli, field, settings);
}

// Sets one member from a TOML value of the right type; false when the type is wrong.
bool SetFromToml(const toml::node& node, Member member, Settings& settings)
{
    // A member is written only when the value is accepted, so a refused one leaves the earlier
    // value in place. The branches all return bool, as std::visit needs a single result type.
    return std::visit(Overloaded{
                          [&](std::string Settings::*m) {
                              // value_exact does not convert, so url = 5 is refused and not read
                              // as "5".
                              auto value = node.value_exact<std::string>();
                              if (value) settings.*m = *value;
                              return value.has_value();
                          },
                          [&](bool Settings::*m) {
                              auto value = node.value_exact<bool>();
                              if (value) settings.*m = *value;
                              return value.has_value();
                          },
                          [&](int Settings::*m) {
                              auto value = node.value_exact<std::int64_t>();
                              // TOML integers have 64 bits. Without this test, a cast of
                              // 3000000000 to a 32-bit int would give a negative number.
                              bool fits = value && *value >= std::numeric_limits<int>::min() &&
                                          *value <= std::numeric_limits<int>::max();
                              if (fits) settings.*m = static_cast<int>(*value);
                              return fits;
                          },
                          [&](double Settings::*m) {
                              // Whole numbers are accepted too, so connect_timeout = 10 works like
                              // 10.0, while is_number keeps out strings and booleans.
                              auto value = node.is_number() ? node.value<double>() : std::nullopt;
                              if (value) settings.*m = *value;
                              return value.has_value();
                          },
                          [&](std::optional<std::uint64_t> Settings::*m) {
                              auto value = node.value_exact<std::int64_t>();
                              // The cast would turn -1 into 18446744073709551615, so negatives are
                              // refused. As TOML integers are signed, a seed above
                              // 9223372036854775807 can come from the flag but not from the file.
                              bool fits = value && *value >= 0;
                              if (fits) settings.*m = static_cast<std::uint64_t>(*value);
                              return fits;
                          },
                      },
                      member);
}

// The wording completes "must be" in ApplyTomlFile's message, as in "window.fullscreen must be
// true or false".
const char* TypeName(Member member)
{
    return std::visit(Overloaded{
                          [](std::string Settings::*) { return "a string"; },
                          [](bool Settings::*) { return "true or false"; },
                          [](int Settings::*) { return "an integer"; },
                          [](double Settings::*) { return "a number"; },
                          [](std::optional<std::uint64_t> Settings::*) { return "a whole number, 0 or more"; },
                      },
                      member);
}

const Field* FindField(const std::string& table, const std::string& key)
{
    for (const Field& field : Fields()) {
        if (table == field.table && key == field.key) return &field;
    }
    return nullptr;
}

// Reads every setting of the file; the first unknown key or wrong type is an error.
bool ApplyTomlFile(const std::string& path, Settings& settings, std::string& error)
{
    toml::table file;
    try {
        // toml++ also throws parse_error for a file it cannot open, so a wrong --config path ends
        // in the handler below.
        file = toml::parse_file(path);
    } catch (const toml::parse_error& failure) {
        error = path + ":" + std::to_string(failure.source().begin.line) + ": " + std::string(failure.description());
        return false;
    }
    for (const auto& [tableName, tableNode] : file) {
        // Settings sit one level down, so a width = 540 above the first table header is refused as
        // unknown.
        const toml::table* table = tableNode.as_table();
        if (!table) {
            error = path + ": unknown setting " + std::string(tableName.str());
            return false;
        }
        for (const auto& [key, node] : *table) {
            std::string name = std::string(tableName.str()) + "." + std::string(key.str());
            // A table nested in a known one, such as [server.more], arrives here as a key and is
            // refused like a misspelt name.
            const Field* field = FindField(std::string(tableName.str()), std::string(key.str()));
            if (!field) {
                error = path + ": unknown setting " + name;
                return false;
            }
            // Values are stored one by one, so after a failure the earlier ones have already
            // changed `settings`; Load gives up in that case.
            if (!SetFromToml(node, field->member, settings)) {
                error = path + ": " + name + " must be " + TypeName(field->member);
                return false;
            }
        }
    }
    return true;
}

// Where people keep a program's settings: $XDG_CONFIG_HOME (when absolute), else ~/.config.
std::string UserConfigFile()
{
    std::string folder = xdg::BaseFolder::Find("XDG_CONFIG_HOME", ".config");
    if (folder.empty()) return {};
    std::filesystem::path file = std::filesystem::path(folder) / "trivexa" / "trivexa.toml";
    std::error_code missing;
    // The error_code overload does not throw, so a path that cannot be examined counts as no file.
    return std::filesystem::exists(file, missing) ? file.string() : std::string();
}

// The file named by --config, found before the full parse so that flags can override it.
std::string ConfigFileArgument(int argc, const char* const* argv)
{
    CLI::App scan;
    // The other flags are unknown to this small parser; without this the first of them would end
    // the scan with an error.
    scan.allow_extras();
    // Removes the built-in help flag, so --help is passed over here and left to the full parse.
    scan.set_help_flag();
    std::string path;
    scan.add_option("--config", path);
    try {
        scan.parse(argc, argv);
    } catch (const CLI::ParseError&) {
        return {};  // the full parse reports it
    }
    return path;
}

bool IsWebAddress(const std::string& url)
{
    for (const char* scheme : {"http://", "https://", "file://"}) {
        if (url.rfind(scheme, 0) == 0 && url.size() > std::string(scheme).size()) {
            // Refuses spaces and control characters anywhere. The unsigned parameter matters: as a
            // signed char, a UTF-8 byte above 0x7F would be negative and count as a control
            // character.
            return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
        }
    }
    return false;
}

// A file:// cloud store keeps each document as a file in one folder of this machine; the saves
// would all fail without it, so a missing folder stops the start.
bool CloudFolderUsable(const std::string& cloudUrl, std::string& error)
{
    const std::string scheme = "file://";
    // Other schemes, and an empty address, have no folder to check.
    if (cloudUrl.rfind(scheme, 0) != 0) return true;
    std::string folder = cloudUrl.substr(scheme.size());
    if (folder.rfind("localhost/", 0) == 0) folder.erase(0, std::string("localhost").size());
    std::error_code missing;
    if (folder.empty() || folder.front() != '/' || !std::filesystem::is_directory(folder, missing)) {
        error = "--cloud-url: a file address must name an existing folder of this machine: " + cloudUrl;
        return false;
    }
    return true;
}

void DropTrailingSlash(std::string& url)
{
    while (url.size() > 1 && url.back() == '/') url.pop_back();
}

bool Validate(Settings& settings, std::string& error)
{
    struct Address {
        const char* flag;
        // A reference, so the loop's copies still refer to the settings themselves.
        std::string& url;
    };
    for (Address address : {Address{"--server", settings.serverUrl}, Address{"--cloud-url", settings.cloudUrl},
                            Address{"--geo-url", settings.geoUrl}, Address{"--store-url", settings.storeUrl}}) {
        // An empty address passes, since it may be left unset.
        if (!address.url.empty() && !IsWebAddress(address.url)) {
            error = std::string(address.flag) + ": not an http, https or file address: " + address.url;
            return false;
        }
    }
    if (!settings.cloudUrl.empty() && settings.cloudUrl.back() != '/') {
        error = "--cloud-url must end in \"/\": " + settings.cloudUrl;
        return false;
    }
    if (!CloudFolderUsable(settings.cloudUrl, error)) return false;
    // The game adds paths that begin with "/" to these two.
    DropTrailingSlash(settings.serverUrl);
    DropTrailingSlash(settings.geoUrl);

    if (settings.width < 1 || settings.height < 1) {
        error = "--width and --height must be at least 1";
        return false;
    }
    // A day at most, so the time-outs always fit the clients' millisecond counts.
    for (double seconds : {settings.connectTimeoutSeconds, settings.requestTimeoutSeconds}) {
        // Written as a negated range so that nan, which TOML can spell, is refused too: its
        // comparisons are false. The upper end is 86,400,000 milliseconds, which fits a 32-bit
        // int.
        if (!(seconds >= 0 && seconds <= 86400)) {
            error = "--connect-timeout and --request-timeout must be 0 to 86400 seconds";
            return false;
        }
    }
    for (int inset : {settings.safeAreaLeft, settings.safeAreaTop, settings.safeAreaRight, settings.safeAreaBottom}) {
        if (inset < 0) {
            error = "safe area insets must be 0 or more pixels";
            return false;
        }
    }
    if (!engine::Log::LevelNamed(settings.logLevel)) {
        error = "--log-level must be error, warn, info or debug: " + settings.logLevel;
        return false;
    }
    // One missing address is enough: with --server but no --cloud-url this is true. It is worked
    // out after both sources are merged and has no row in Fields, so neither can set it.
    settings.useEmbeddedServer = settings.serverUrl.empty() || settings.cloudUrl.empty();
    return true;
}

}  // namespace

// Returns nothing when the program should go on, else the exit code to end with. `error` is set
// for bad usage, but not after --help or --version.
std::optional<int> SettingsLoader::Load(int argc, const char* const* argv, Settings& settings, std::string& error)
{
    std::string configFile = ConfigFileArgument(argc, argv);
    if (configFile.empty()) configFile = UserConfigFile();
    // Must come before the flags are parsed, because both write the same members and the later one
    // wins. A file named by --config replaces the user's own file; the two are not merged.
    if (!configFile.empty() && !ApplyTomlFile(configFile, settings, error)) return kUsageError;

    CLI::App cli("Trivexa, a trivia quiz game", "trivexa");
    BuildCommandLine(cli, settings);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& done) {
        // CLI11 derives Success from ParseError, so this handler has to stand before the other
        // one.
        return cli.exit(done);  // --help or --version, printed
    } catch (const CLI::ParseError& failure) {
        error = failure.what();
        return kUsageError;
    }
    if (!Validate(settings, error)) return kUsageError;
    // Without --config this records the user's file that was read, or stays empty when there was
    // none.
    if (settings.configFile.empty()) settings.configFile = configFile;
    return std::nullopt;
}

std::string SettingsLoader::HelpText()
{
    // The options need a target to bind to, but nothing is parsed, so this one is never written
    // through them.
    Settings scratch;
    CLI::App cli("Trivexa, a trivia quiz game", "trivexa");
    BuildCommandLine(cli, scratch);
    return cli.help();
}

}  // namespace app
