#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "http/http_types.h"

namespace trivexa::server {

// The operator console's page, style sheet and script, read from the console folder. Only
// these names are served, so no request path ever becomes a file path.
class ConsoleFiles {
public:
    explicit ConsoleFiles(std::string dir) : dir_(std::move(dir)) {}

    // `name` is the path below /admin/: "" for the page, "console.css", "console.js", "favicon.svg".
    Response Handle(const Request& request, std::string_view name) const;

private:
    std::filesystem::path dir_;
};

}  // namespace trivexa::server
