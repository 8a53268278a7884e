#pragma once

#include <string>

namespace trivexa {

// The folders both programs ship with, below <prefix>/share/trivexa: "assets" (the default
// record, redemption settings, question bank, fonts, sounds, art) and "content" (the pictures).
class ShareFolder {
public:
    // The folder `name`: `given` (a flag) when not empty, else the environment variable, else
    // the installed share folder beside the executable, else the source tree (at `sourcePath`,
    // by default `name`) when the executable is the one built in it. Empty with the reason in
    // `error` when none exists.
    static std::string Find(const std::string& name, const std::string& given, const char* environmentVariable,
                            std::string& error, const std::string& sourcePath = {});

    // True when the executable runs from an installed tree (its share folder is beside it).
    static bool Installed();
    // The installed tree's settings folder: /etc for a /usr prefix, else <prefix>/etc.
    static std::string ConfigFolder();
};

}  // namespace trivexa
