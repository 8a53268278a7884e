#pragma once

#include <sys/stat.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "http/http_types.h"
#include "http/sendable_bytes.h"

namespace trivexa::server {

// Question pictures below the content folder's "QuizGame": "<folder>/<name>.png", both plain
// names. Files are kept in memory, in a file the session can send from, with their answers'
// headers; one stat per request tells whether the cached copy is still the same file (device,
// inode, size and time), otherwise the path is checked and read again. Once the cache would
// hold more than its budget it is emptied and starts afresh.
class PictureRoute {
public:
    PictureRoute(const std::string& content_dir, std::uintmax_t cache_budget);

    Answer Handle(const Request& request, std::string_view folder_and_name);

private:
    struct Picture {
        std::string_view body;  // in `file` at `file_offset`, or in `owned`
        std::shared_ptr<SendableBytes> file;
        std::size_t file_offset = 0;
        std::string owned;
        std::string etag;
        std::string last_modified;
        std::time_t mtime = 0;
        std::uintmax_t size = 0;
        std::int64_t mtime_ns = 0;
        dev_t device = 0;
        ino_t inode = 0;
        // The header of each answer, by HTTP/1.1 or 1.0, not modified or not, and whether the
        // connection stays open after it (see HeaderIndex).
        std::array<std::string, 8> headers;
    };
    // Hashes a string_view like the string it views, so a lookup needs no key of its own.
    struct KeyHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    static size_t HeaderIndex(bool http11, bool unchanged, bool open);
    // The answer's header fields as they are set for every request; the caller adds the body.
    static Response Header(const Picture& picture, unsigned version, bool unchanged, bool keep_alive);
    static Answer Prepared(std::shared_ptr<const Picture> picture, bool http11, bool unchanged, bool keep_alive);
    static Answer Unprepared(const Request& request, const Picture& picture, bool unchanged);

    // The picture at `file`, from the cache while it is the same file, else read again; `key` is
    // its "<folder>/<name>".
    std::shared_ptr<const Picture> Find(const std::string& file, std::string_view key, std::string_view folder,
                                        std::string_view name);
    // The file inside the picture root, or an empty path when it is missing or leads outside.
    std::filesystem::path Resolve(std::string_view folder, std::string_view name) const;
    std::shared_ptr<const Picture> Cached(std::string_view key, const struct stat& info);
    std::shared_ptr<const Picture> Load(std::string_view key, const std::filesystem::path& file);

    std::filesystem::path root_;
    std::string root_prefix_;  // root_ and a slash
    std::shared_mutex cache_mutex_;
    std::unordered_map<std::string, std::shared_ptr<const Picture>, KeyHash, std::equal_to<>> cache_;
    std::uintmax_t cache_budget_;
    std::uintmax_t cached_bytes_ = 0;       // read since the cache was last emptied
    std::shared_ptr<SendableBytes> bytes_;  // where the cached pictures' bytes go
};

}  // namespace trivexa::server
