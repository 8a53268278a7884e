#pragma once

#include <optional>
#include <string>

#include "app/settings.h"

namespace app {

// Fills Settings from, in rising precedence: the values already in it (the defaults), the
// TOML file named by --config, and the command-line flags.
class SettingsLoader {
public:
    // Nothing when the program should go on and run; otherwise the exit code to end with:
    // 0 after --help or --version (printed), 2 for a bad flag, file or value (`error` says why).
    static std::optional<int> Load(int argc, const char* const* argv, Settings& settings, std::string& error);

    // The text `trivexa --help` prints: every flag with its meaning.
    static std::string HelpText();

    static constexpr int kUsageError = 2;
};

}  // namespace app
