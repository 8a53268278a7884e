/*
 * Answers picture requests from memory, with a stat to prove the copy current. Handle checks the
 * path's text, Find compares the cached copy with the file, and on a miss Resolve makes sure the
 * file lies inside the root before Load reads it. A Picture is not changed once it is in the
 * cache, so requests share it, and an answer keeps it alive after the cache has dropped it. The
 * mutex guards the map, the byte count and the current SendableBytes; reading files and building
 * headers happen outside it.
 */
#include "routes/picture_route.h"

#include <fstream>
#include <sstream>

#include "http/http_date.h"
#include "routes/percent_decoding.h"

namespace trivexa::server {

namespace {

// Refuses names that would change the path's shape. A NUL is refused with the other control
// characters, as it would end the path early in the call of stat.
bool IsPlainName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") return false;
    // Without the cast, bytes from 0x80 up, as in UTF-8 names, would be negative where char is
    // signed, and be refused.
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

Response NotFound(const Request& request)
{
    return TextResponse(request, http::status::not_found, "no such picture\n");
}

// Compares whole components, so with the root /a/b the file /a/bc/x.png is outside, though its
// text starts alike. The root itself does not count as within.
bool PathIsWithin(const std::filesystem::path& file, const std::filesystem::path& root)
{
    auto [root_end, file_it] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return root_end == root.end() && file_it != file.end();
}

// Strong validator from size and modification time in nanoseconds.
std::string MakeEtag(std::uintmax_t size, std::int64_t mtime_ns)
{
    std::ostringstream out;
    // std::hex holds for both numbers: size 255 and time 16 give "ff-10", quotes included.
    out << '"' << std::hex << size << '-' << mtime_ns << '"';
    return out.str();
}

// The bytes of a response's status line and fields, as the session's writer sends them.
std::string HeaderBytes(const Response& response)
{
    std::ostringstream out;
    out << response.base();
    return out.str();
}

}  // namespace

PictureRoute::PictureRoute(const std::string& content_dir, std::uintmax_t cache_budget) : cache_budget_(cache_budget)
{
    std::error_code error;
    root_ = std::filesystem::canonical(std::filesystem::path(content_dir) / "QuizGame", error);
    // An empty root makes Handle answer 404 from then on, even if the folder appears later.
    if (error) root_.clear();
    root_prefix_ = root_.string() + '/';
    bytes_ = SendableBytes::Create(cache_budget_);
}

Answer PictureRoute::Handle(const Request& request, std::string_view folder_and_name)
{
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
        Response response = TextResponse(request, http::status::method_not_allowed, "use GET\n");
        response.set(http::field::allow, "GET, HEAD");
        return response;
    }
    // Split on the raw slash first, so an encoded slash stays inside its name and is refused.
    size_t slash = folder_and_name.find('/');
    std::string folder, name;
    bool decoded = slash != std::string_view::npos && PercentDecode(folder_and_name.substr(0, slash), &folder) &&
                   PercentDecode(folder_and_name.substr(slash + 1), &name);
    if (!decoded || !IsPlainName(folder) || !IsPlainName(name) || !name.ends_with(".png"))
        return TextResponse(request, http::status::bad_request, "picture path must be <folder>/<name>.png\n");
    if (root_.empty()) return NotFound(request);

    std::string file = root_prefix_ + folder + '/' + name;
    std::shared_ptr<const Picture> picture =
        Find(file, std::string_view(file).substr(root_prefix_.size()), folder, name);
    if (!picture) return NotFound(request);

    // If-None-Match decides alone when present; the date counts only without it. Searching for the
    // quoted tag also finds it in a list or behind a weak "W/" mark. A date that does not parse
    // counts as -1, older than any file from 1970 on, so the picture is sent in full.
    bool unchanged = request.count(http::field::if_none_match)
                         ? request[http::field::if_none_match].find(picture->etag) != std::string_view::npos ||
                               request[http::field::if_none_match] == "*"
                         : ParseHttpDate(request[http::field::if_modified_since]).value_or(-1) >= picture->mtime;
    if (request.version() != 10 && request.version() != 11) return Unprepared(request, *picture, unchanged);
    return Prepared(std::move(picture), request.version() == 11, unchanged, request.keep_alive());
}

// Gives each combination its own slot from 0 to 7: HTTP/1.1, unchanged and closing is 4 + 2 + 0 =
// 6. Load fills the slots and Prepared reads them by this same sum.
size_t PictureRoute::HeaderIndex(bool http11, bool unchanged, bool open)
{
    return (http11 ? 4 : 0) + (unchanged ? 2 : 0) + (open ? 1 : 0);
}

// Load stores the result for reuse, so nothing here may depend on a request beyond these
// arguments.
Response PictureRoute::Header(const Picture& picture, unsigned version, bool unchanged, bool keep_alive)
{
    Response response(unchanged ? http::status::not_modified : http::status::ok, version);
    response.set(http::field::server, "trivexa-server");
    response.set(http::field::etag, picture.etag);
    response.set(http::field::last_modified, picture.last_modified);
    response.set(http::field::cache_control, "public, max-age=86400");
    response.keep_alive(keep_alive);
    if (!unchanged) {
        response.set(http::field::content_type, "image/png");
        response.content_length(picture.size);
    }
    return response;
}

// A request that does not ask to keep the connection gets the header of a closing answer.
Answer PictureRoute::Prepared(std::shared_ptr<const Picture> picture, bool http11, bool unchanged, bool keep_alive)
{
    PreparedAnswer answer;
    answer.status = unchanged ? http::status::not_modified : http::status::ok;
    answer.header = picture->headers[HeaderIndex(http11, unchanged, keep_alive)];
    answer.closing_header = picture->headers[HeaderIndex(http11, unchanged, false)];
    answer.keep_alive = keep_alive;
    if (!unchanged) answer.body = picture->body;
    if (picture->file) {
        answer.body_file = picture->file->fd();
        answer.body_offset = picture->file_offset;
    }
    // Moved last, since the lines above still read through it; from here the answer keeps the
    // Picture alive.
    answer.bytes = std::move(picture);
    return answer;
}

// Versions other than 1.0 and 1.1 are rare enough to be answered the long way.
Answer PictureRoute::Unprepared(const Request& request, const Picture& picture, bool unchanged)
{
    Response response = Header(picture, request.version(), unchanged, request.keep_alive());
    // A HEAD answer keeps the content length from Header but gets no body.
    if (!unchanged && request.method() == http::verb::get) response.body() = picture.body;
    return response;
}

std::shared_ptr<const PictureRoute::Picture> PictureRoute::Find(const std::string& file, std::string_view key,
                                                                std::string_view folder, std::string_view name)
{
    struct stat info {};
    // Asked before the cache, so a deleted file is not served from memory. stat follows symlinks,
    // so a link turned to another file no longer matches the cached device and inode, and is
    // resolved again.
    if (::stat(file.c_str(), &info) != 0) return nullptr;
    if (auto cached = Cached(key, info)) return cached;
    std::filesystem::path resolved = Resolve(folder, name);
    if (resolved.empty()) return nullptr;
    return Load(key, resolved);
}

std::filesystem::path PictureRoute::Resolve(std::string_view folder, std::string_view name) const
{
    if (root_.empty()) return {};
    std::error_code error;
    // canonical() follows symlinks, so a link that points outside the root is caught here.
    std::filesystem::path file = std::filesystem::canonical(root_ / folder / name, error);
    // A folder named "x.png" passes the name checks and is turned away here.
    if (error || !PathIsWithin(file, root_) || !std::filesystem::is_regular_file(file, error)) return {};
    return file;
}

namespace {

std::int64_t MtimeNs(const struct stat& info)
{
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

}  // namespace

// The cached copy, if it is still the very file that was checked when it was read.
std::shared_ptr<const PictureRoute::Picture> PictureRoute::Cached(std::string_view key, const struct stat& info)
{
    // Shared, so lookups do not wait for one another; only Load takes the lock exclusively.
    std::shared_lock lock(cache_mutex_);
    auto found = cache_.find(key);
    if (found == cache_.end()) return nullptr;
    const Picture& p = *found->second;
    bool same = p.device == info.st_dev && p.inode == info.st_ino &&
                p.size == static_cast<std::uintmax_t>(info.st_size) && p.mtime_ns == MtimeNs(info);
    return same ? found->second : nullptr;
}

std::shared_ptr<const PictureRoute::Picture> PictureRoute::Load(std::string_view key, const std::filesystem::path& file)
{
    struct stat info {};
    // Taken before the read: if the file is replaced in between, the copy carries the old identity
    // and the next request's stat no longer matches it.
    if (::stat(file.c_str(), &info) != 0) return nullptr;
    std::int64_t mtime_ns = MtimeNs(info);
    std::uintmax_t size = static_cast<std::uintmax_t>(info.st_size);

    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (bytes.size() != size) return nullptr;  // changed while reading: the next request retries
    auto picture = std::make_shared<Picture>();
    picture->size = size;
    picture->mtime_ns = mtime_ns;
    picture->mtime = info.st_mtim.tv_sec;
    picture->device = info.st_dev;
    picture->inode = info.st_ino;
    picture->etag = MakeEtag(size, mtime_ns);
    picture->last_modified = FormatHttpDate(info.st_mtim.tv_sec);
    for (bool http11 : {false, true})
        for (bool unchanged : {false, true}) {
            Response open = Header(*picture, http11 ? 11 : 10, unchanged, true);
            picture->headers[HeaderIndex(http11, unchanged, true)] = HeaderBytes(open);
            // As the session closes it: the closing field moves to the end.
            Response closing = Header(*picture, http11 ? 11 : 10, unchanged, false);
            closing.keep_alive(false);
            picture->headers[HeaderIndex(http11, unchanged, false)] = HeaderBytes(closing);
        }

    std::unique_lock lock(cache_mutex_);
    // A new file for the bytes too: the old one goes with the last answer that still sends from it.
    if (cached_bytes_ + size > cache_budget_) {
        cache_.clear();
        cached_bytes_ = 0;
        bytes_ = SendableBytes::Create(cache_budget_);
    }
    std::optional<std::size_t> offset = bytes_ ? bytes_->Append(bytes) : std::nullopt;
    if (offset) {
        // Holding the file itself keeps body valid after bytes_ is replaced.
        picture->file = bytes_;
        picture->file_offset = *offset;
        picture->body = bytes_->View(*offset, size);
    } else {
        picture->owned = std::move(bytes);
        // Viewed only after the move, since a short string's characters lie inside the string
        // object and change address with it.
        picture->body = picture->owned;
    }
    // Two requests may load the same picture at once; the later one takes the slot, and the
    // earlier copy lives until its answers are done.
    auto found = cache_.find(key);
    auto& slot = found != cache_.end() ? found->second : cache_[std::string(key)];
    slot = picture;
    cached_bytes_ += size;
    return picture;
}

}  // namespace trivexa::server
