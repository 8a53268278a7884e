/*
 * Gives the game its data and cache folders and carries out its file operations on the local disk.
 * The constructor settles both paths and tries to create them; the other methods work on whatever
 * path they are handed, not just on those folders. Failures come back as false or an empty
 * optional, with the filesystem calls reporting through error codes instead of exceptions.
 */
#include "platform/sdl/desktop_file_system.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/atomic_file.h"
#include "platform/xdg/base_folder.h"

namespace sdl {
namespace fs = std::filesystem;

namespace {

// Per user, so two accounts on one machine never share throw-away files.
std::string DefaultCachePath()
{
    std::error_code error;
    fs::path temp = fs::temp_directory_path(error);
    // Without a usable temporary folder from the system, the usual Unix one serves.
    if (error) temp = "/tmp";
    return (temp / ("trivexa-" + std::to_string(getuid()))).string();
}

}  // namespace

DesktopFileSystem::DesktopFileSystem(const std::string& dataDirectory)
    : dataPath_(dataDirectory.empty() ? DefaultDataPath() : dataDirectory), cachePath_(DefaultCachePath())
{
    CreateDirectories(dataPath_);
    CreateDirectories(cachePath_);
}

std::string DesktopFileSystem::DefaultDataPath()
{
    std::string dataHome = xdg::BaseFolder::Find("XDG_DATA_HOME", ".local/share");
    // With no base folder found, the data goes below the current working directory.
    return (dataHome.empty() ? std::string("./.local/share") : dataHome) + "/trivexa";
}

bool DesktopFileSystem::Exists(const std::string& path) const
{
    std::error_code error;
    return fs::exists(path, error);
}

bool DesktopFileSystem::CreateDirectories(const std::string& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    // create_directories() also returns false when the folder was there already, so the result
    // comes from asking whether it exists now.
    return fs::is_directory(path, error);
}

std::optional<std::string> DesktopFileSystem::ReadFile(const std::string& path) const
{
    std::error_code error;
    // A directory can be opened as a stream on some systems, so anything but a regular file is
    // turned away first.
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    // An empty file makes this insertion set the fail state of content, which does no harm: the
    // result is an empty string, not nullopt.
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return content.str();
}

bool DesktopFileSystem::WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may reach the file only on closing, so the stream is closed before its state
    // is tested.
    out.close();
    return !out.fail();
}

bool DesktopFileSystem::ReplaceFile(const std::string& path, const std::string& bytes)
{
    std::string error;
    // The caller learns only success or failure; the error text is dropped.
    return services::AtomicFile::Replace(path, bytes, error);
}

bool DesktopFileSystem::RemoveFile(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
    return !std::filesystem::exists(path, error);
}

}  // namespace sdl
