#pragma once

#include <string>

#include "platform/services/file_system.h"

namespace sdl {

// The desktop's folders: data under the XDG data home ("$XDG_DATA_HOME/trivexa", else
// "~/.local/share/trivexa") unless a folder is given; the cache under the system's temporary
// folder. Both are created when missing.
class DesktopFileSystem : public services::FileSystem {
public:
    explicit DesktopFileSystem(const std::string& dataDirectory = {});

    std::string PersistentDataPath() const override { return dataPath_; }
    std::string TemporaryCachePath() const override { return cachePath_; }

    bool Exists(const std::string& path) const override;
    bool CreateDirectories(const std::string& path) override;
    std::optional<std::string> ReadFile(const std::string& path) const override;
    bool WriteFile(const std::string& path, const std::string& bytes) override;
    bool ReplaceFile(const std::string& path, const std::string& bytes) override;
    bool RemoveFile(const std::string& path) override;

    // Where the data folder is when none is given.
    static std::string DefaultDataPath();

private:
    std::string dataPath_;
    std::string cachePath_;
};

}  // namespace sdl
