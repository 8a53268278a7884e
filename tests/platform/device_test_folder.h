/*
 * Gives a test a place on disk of its own for the lifetime of one object.
 */
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A fresh, empty folder under the system's temporary folder, removed with everything in it.
class DeviceTestFolder {
public:
    DeviceTestFolder()
    {
        // Needs to be a writable string, since mkdtemp replaces the six X characters in place with
        // the name it chose.
        std::string pattern = (std::filesystem::temp_directory_path() / "trivexa-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~DeviceTestFolder()
    {
        // Selects the overload that reports errors without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the same folder when destroyed, while the other object was still using
    // it.
    DeviceTestFolder(const DeviceTestFolder&) = delete;
    DeviceTestFolder& operator=(const DeviceTestFolder&) = delete;

    std::string Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    // Names of everything directly inside, sorted.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};
