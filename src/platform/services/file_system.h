#pragma once

#include <optional>
#include <string>

namespace services {

// The game's own folders and whole-file access. Paths are plain text joined with '/'.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // A per-game folder that survives restarts (the picture cache, the device identifier).
    virtual std::string PersistentDataPath() const = 0;
    // A folder for throw-away files (the share picture).
    virtual std::string TemporaryCachePath() const = 0;

    // True for a file or a directory.
    virtual bool Exists(const std::string& path) const = 0;
    // Creates the directory and its missing parents; true when it exists afterwards.
    virtual bool CreateDirectories(const std::string& path) = 0;
    // The whole content, or nothing when the file cannot be read.
    virtual std::optional<std::string> ReadFile(const std::string& path) const = 0;
    // Replaces the whole file; false when it cannot be written.
    virtual bool WriteFile(const std::string& path, const std::string& bytes) = 0;
    // Replaces the whole file so that a crash leaves the old or the new content, never a part
    // (see AtomicFile); false when it cannot be written.
    virtual bool ReplaceFile(const std::string& path, const std::string& bytes) = 0;
    // True when the file is gone afterwards (also when there was none).
    virtual bool RemoveFile(const std::string& path) = 0;
};

}  // namespace services
