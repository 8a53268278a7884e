/*
 * Declares a file service that owns one temporary folder, root_, with its data and cache paths
 * both inside it.
 */
#pragma once

#include <string>

#include "platform/services/file_system.h"

namespace headless {

// Real files in a fresh temporary folder, removed again when the file system goes.
class HeadlessFileSystem : public services::FileSystem {
public:
    // Throws if the folder can't be made.
    HeadlessFileSystem();
    ~HeadlessFileSystem() override;
    // A copy would share root_, and the first one destroyed would delete the other's files.
    HeadlessFileSystem(const HeadlessFileSystem&) = delete;
    HeadlessFileSystem& operator=(const HeadlessFileSystem&) = delete;

    std::string PersistentDataPath() const override { return root_ + "/data"; }
    std::string TemporaryCachePath() const override { return root_ + "/cache"; }
    bool Exists(const std::string& path) const override;
    bool CreateDirectories(const std::string& path) override;
    std::optional<std::string> ReadFile(const std::string& path) const override;
    bool WriteFile(const std::string& path, const std::string& bytes) override;
    bool ReplaceFile(const std::string& path, const std::string& bytes) override;
    bool RemoveFile(const std::string& path) override;

private:
    std::string root_;
};

}  // namespace headless
