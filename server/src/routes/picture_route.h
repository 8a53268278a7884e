#pragma once

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "http/http_types.h"

namespace trivexa::server {

// Question pictures below the content folder's "QuizGame": "<folder>/<name>.png", both plain
// names. Files are kept in memory; one stat per request tells whether the cached copy is still
// the same file (device, inode, size and time), otherwise the path is checked and read again.
class PictureRoute {
public:
    explicit PictureRoute(const std::string& content_dir);

    Response Handle(const Request& request, std::string_view folder_and_name);

private:
    struct Picture {
        std::string body;
        std::string etag;
        std::string last_modified;
        std::time_t mtime = 0;
        std::uintmax_t size = 0;
        std::int64_t mtime_ns = 0;
        dev_t device = 0;
        ino_t inode = 0;
    };

    // The file inside the picture root, or an empty path when it is missing or leads outside.
    std::filesystem::path Resolve(std::string_view folder, std::string_view name) const;
    std::shared_ptr<const Picture> Cached(const std::string& key, const struct stat& info);
    std::shared_ptr<const Picture> Load(const std::string& key, const std::filesystem::path& file);

    std::filesystem::path root_;
    std::shared_mutex cache_mutex_;
    std::unordered_map<std::string, std::shared_ptr<const Picture>> cache_;
    std::uintmax_t cached_bytes_ = 0;
};

}  // namespace trivexa::server
