/*
 * Looks the requested name up in a fixed table and reads the matching file from the console folder
 * afresh for each GET. The name is checked before the method, so an unknown name is 404 whatever
 * the method, while a known one asked for with anything but GET is 405. A file that is in the
 * table but cannot be opened is logged and answered with 500.
 */
#include "routes/console_files.h"

#include <fstream>
#include <sstream>

#include "log/server_log.h"

namespace trivexa::server {

namespace {

struct ConsoleFile {
    std::string_view name;
    const char* file;
    const char* content_type;
};

// The page answers to the empty name only: "index.html" matches no entry and gets 404.
constexpr ConsoleFile kFiles[] = {
    {"", "index.html", "text/html; charset=utf-8"},
    {"console.css", "console.css", "text/css; charset=utf-8"},
    {"console.js", "console.js", "text/javascript; charset=utf-8"},
    {"favicon.svg", "favicon.svg", "image/svg+xml"},
};

}  // namespace

Response ConsoleFiles::Handle(const Request& request, std::string_view name) const
{
    const ConsoleFile* wanted = nullptr;
    for (const ConsoleFile& file : kFiles)
        if (file.name == name) wanted = &file;
    if (!wanted) return TextResponse(request, http::status::not_found, "not found\n");
    if (request.method() != http::verb::get) {
        Response response = TextResponse(request, http::status::method_not_allowed, "use GET\n");
        response.set(http::field::allow, "GET");
        return response;
    }
    std::ifstream in(dir_ / wanted->file, std::ios::binary);
    if (!in) {
        ServerLog::Error("console file missing: " + (dir_ / wanted->file).string());
        return TextResponse(request, http::status::internal_server_error, "console files missing\n");
    }
    std::ostringstream body;
    body << in.rdbuf();
    Response response = MakeResponse(request, http::status::ok, wanted->content_type, body.str());
    // Lets a browser keep the file but makes it ask again before using it, so a changed console
    // shows at the next load.
    response.set(http::field::cache_control, "no-cache");
    return response;
}

}  // namespace trivexa::server
