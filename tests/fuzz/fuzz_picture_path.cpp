// The picture route with any path: it answers only with a file inside the content folder's
// QuizGame, whatever the escapes, dots and links on the way.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/server_settings.h"
#include "routes/picture_route.h"

namespace fs = std::filesystem;
using namespace trivexa::server;

namespace {

constexpr const char* kInside = "inside";

void WriteFile(const fs::path& path, const char* text) { std::ofstream(path, std::ios::binary) << text; }

// QuizGame/Flags/ca.png is the one picture; beside QuizGame lie files that must never be
// served, with links that lead to them.
fs::path MakeContentFolder()
{
    fs::path dir = fs::temp_directory_path() / ("trivexa-fuzz-pictures-" + std::to_string(getpid()));
    fs::create_directories(dir / "content/QuizGame/Flags");
    WriteFile(dir / "content/QuizGame/Flags/ca.png", kInside);
    WriteFile(dir / "content/secret.png", "outside");
    WriteFile(dir / "secret.png", "outside");
    fs::create_symlink("../../secret.png", dir / "content/QuizGame/Flags/out.png");
    fs::create_directory_symlink("..", dir / "content/QuizGame/up");
    static const fs::path removed_at_exit = dir;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(removed_at_exit, ignored);
    });
    return dir / "content";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static PictureRoute route(MakeContentFolder().string(), ServerSettings{}.picture_cache_bytes);
    std::string path(reinterpret_cast<const char*>(data), size);
    Request request(http::verb::get, "/Games_and_Apps/trivexa/QuizGame/" + path, 11);
    Answer answer = route.Handle(request, path);
    if (auto* prepared = std::get_if<PreparedAnswer>(&answer)) {
        if (prepared->status == http::status::ok && prepared->body != kInside) std::abort();
    } else if (auto& response = std::get<Response>(answer);
               response.result() == http::status::ok && response.body() != kInside) {
        std::abort();
    }
    return 0;
}
