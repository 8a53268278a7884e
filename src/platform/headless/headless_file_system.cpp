/*
 * Serves file calls from real files under a temporary folder that the constructor makes and the
 * destructor removes. Paths are used as given, not joined to root_, and failures in the file calls
 * come back as false or nullopt.
 */
#include "platform/headless/headless_file_system.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/services/atomic_file.h"

namespace headless {

HeadlessFileSystem::HeadlessFileSystem()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "trivexa-headless-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so pattern holds the real name only after this
    // call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
    std::filesystem::create_directories(PersistentDataPath());
    std::filesystem::create_directories(TemporaryCachePath());
}

HeadlessFileSystem::~HeadlessFileSystem()
{
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

bool HeadlessFileSystem::Exists(const std::string& path) const
{
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

bool HeadlessFileSystem::CreateDirectories(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    // Tests the outcome, because create_directories returns false for a folder that already
    // exists.
    return std::filesystem::is_directory(path, ignored);
}

std::optional<std::string> HeadlessFileSystem::ReadFile(const std::string& path) const
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file gives an empty string, not nullopt.
    return content.str();
}

bool HeadlessFileSystem::WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

bool HeadlessFileSystem::ReplaceFile(const std::string& path, const std::string& bytes)
{
    std::string error;
    return services::AtomicFile::Replace(path, bytes, error);
}

bool HeadlessFileSystem::RemoveFile(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
    // A path that was already missing counts as success.
    return !std::filesystem::exists(path, error);
}

}  // namespace headless
