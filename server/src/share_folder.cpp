/*
 * Finds the folders the program reads its files from. Find takes the first of: the caller's path,
 * the environment variable, the installed share folder, the source tree. The first two are
 * returned without a look at the disk; the other two must exist as folders, and the source tree
 * also needs the executable to lie in the build tree.
 */
#include "trivexa/share_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace trivexa {
namespace {

namespace fs = std::filesystem;

fs::path ExecutableFolder()
{
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    // An empty path tells the callers that the link could not be read.
    return error ? fs::path() : executable.parent_path();
}

// <prefix>/share/trivexa as seen from <prefix>/bin, so an installed tree can be moved whole.
fs::path InstalledShare()
{
    fs::path bin = ExecutableFolder();
    return bin.empty() ? fs::path() : (bin / TRIVEXA_SHARE_FROM_BIN).lexically_normal();
}

// The source tree serves only the programs built in it, never an installed copy.
bool RunsFromBuildTree()
{
    fs::path bin = ExecutableFolder();
    std::error_code error;
    fs::path build = fs::weakly_canonical(TRIVEXA_BUILD_DIR, error);
    if (bin.empty() || error) return false;
    // Compares whole path components, so /src/build2 is not taken to lie inside /src/build.
    auto [stop, unused] = std::mismatch(build.begin(), build.end(), bin.begin(), bin.end());
    return stop == build.end();
}

bool IsFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

}  // namespace

std::string ShareFolder::Find(const std::string& name, const std::string& given, const char* environmentVariable,
                              std::string& error, const std::string& sourcePath)
{
    if (!given.empty()) return given;
    if (const char* value = std::getenv(environmentVariable); value && *value) return value;
    fs::path installed = InstalledShare() / name;
    if (IsFolder(installed)) return installed.string();
    fs::path source = fs::path(TRIVEXA_SOURCE_DIR) / (sourcePath.empty() ? name : sourcePath);
    if (RunsFromBuildTree() && IsFolder(source)) return source.string();
    error =
        "no " + name + " folder: looked for " + installed.string() + " (set " + environmentVariable + " to name one)";
    return {};
}

bool ShareFolder::Installed() { return IsFolder(InstalledShare()); }

std::string ShareFolder::ConfigFolder()
{
    // Two levels up from the share folder is the prefix: /opt/app/share/trivexa gives
    // /opt/app/etc, while /usr/share/trivexa gives /etc.
    fs::path prefix = InstalledShare().parent_path().parent_path();
    return prefix == "/usr" ? std::string("/etc") : (prefix / "etc").string();
}

}  // namespace trivexa
