#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

#include "config/server_settings.h"

namespace trivexa::server {

// The server's flags and its TOML settings file. Defaults, then --config, then flags given
// on the command line: each later one wins.
class SettingsLoader {
public:
    // Adds every flag to `app` (shared by the server and its admin command).
    explicit SettingsLoader(CLI::App& app);

    // After parsing: false with a reason when the file or a value is broken.
    bool Finish(ServerSettings* out, std::string& error) const;

    static bool ParseListen(const std::string& listen, ServerSettings* out, std::string& error);
    static bool ReadFile(const std::string& path, ServerSettings* out, std::string& error);
    // The folders the settings leave empty, as an installed system has them.
    static bool FillInstalledFolders(ServerSettings* settings, std::string& error);
    // The file an installed server reads when no --config is given.
    static std::string InstalledConfigFile();

private:
    template <typename T>
    void Flag(CLI::App& app, const std::string& name, T ServerSettings::*field, const std::string& help);

    ServerSettings given_;
    std::string listen_;
    std::string config_path_;
    bool no_access_log_ = false;
    CLI::Option* listen_option_ = nullptr;
    CLI::Option* no_access_log_option_ = nullptr;
    std::vector<std::pair<CLI::Option*, std::function<void(ServerSettings&)>>> copies_;
};

}  // namespace trivexa::server
