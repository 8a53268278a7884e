#include "platform/sdl/curl_download_client.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace sdl {
namespace {

using services::DownloadResult;

// The temporary file a download writes into; removed unless it was moved to the target.
class PartialFile {
public:
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // Opens a new file beside `target`, or sets `error`.
    static std::unique_ptr<PartialFile> Open(const std::string& target, std::string& error)
    {
        std::filesystem::path path(target);
        std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
        int descriptor = mkstemp(pattern.data());
        if (descriptor < 0) {
            error = "cannot create " + pattern + ": " + std::strerror(errno);
            return nullptr;
        }
        // mkstemp makes the file private; a finished download is an ordinary file.
        fchmod(descriptor, 0644);
        FILE* file = fdopen(descriptor, "wb");
        if (!file) {
            error = "cannot open " + pattern + ": " + std::strerror(errno);
            close(descriptor);
            std::remove(pattern.c_str());
            return nullptr;
        }
        return std::unique_ptr<PartialFile>(new PartialFile(pattern, file));
    }

    ~PartialFile() { Discard(); }

    // Closes and removes the file, unless it already became the target.
    void Discard()
    {
        if (file_) std::fclose(file_);
        file_ = nullptr;
        if (!released_) std::remove(path_.c_str());
        released_ = true;
    }

    FILE* Stream() { return file_; }

    // Closes the file and gives it the target's name; false with `error` set when that fails.
    bool MoveTo(const std::string& target, std::string& error)
    {
        bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        if (!closed) {
            error = "cannot write " + path_ + ": " + std::strerror(errno);
            return false;
        }
        if (std::rename(path_.c_str(), target.c_str()) != 0) {
            error = "cannot rename to " + target + ": " + std::strerror(errno);
            return false;
        }
        released_ = true;
        return true;
    }

private:
    PartialFile(std::string path, FILE* file) : path_(std::move(path)), file_(file) {}

    std::string path_;
    FILE* file_ = nullptr;
    bool released_ = false;
};

DownloadResult Failure(std::string error) { return DownloadResult{false, std::move(error)}; }

}  // namespace

CurlDownloadClient::CurlDownloadClient(CurlTransfers& transfers) : transfers_(transfers) {}

engine::AsyncHandle<DownloadResult> CurlDownloadClient::Download(const std::string& url, const std::string& path)
{
    auto handle = engine::MakeAsync<DownloadResult>();
    std::string error;
    std::shared_ptr<PartialFile> partial = PartialFile::Open(path, error);
    CURL* easy = partial ? transfers_.NewRequest(url) : nullptr;
    if (!easy) {
        if (error.empty()) error = "cannot start the download";
        partial.reset();
        transfers_.Defer([handle, error] { handle->Complete(Failure(error)); });
        return handle;
    }
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, partial->Stream());
    // An error status ends the transfer at once instead of saving the error page.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    transfers_.Start(easy, [handle, partial, path](const CurlTransfers::Outcome& outcome) {
        std::string moveError;
        if (outcome.code != CURLE_OK) {
            partial->Discard();
            handle->Complete(Failure(outcome.error));
        } else if (!partial->MoveTo(path, moveError)) {
            partial->Discard();
            handle->Complete(Failure(moveError));
        } else {
            handle->Complete(DownloadResult{true, {}});
        }
    });
    return handle;
}

void CurlDownloadClient::Poll() { transfers_.Poll(); }

}  // namespace sdl
