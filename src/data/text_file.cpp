/*
 * Moves whole files between disk and memory as raw bytes, returning false with a reason in `error`
 * when a step fails. Write fills a ".tmp" neighbour first and renames it over the target once the
 * bytes are out.
 */
#include "data/text_file.h"

#include <fstream>
#include <sstream>
#include <system_error>

bool TextFile::Read(const std::filesystem::path& file, std::string& text, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file sets the fail bit on `content`, not the bad bit on `in`, so it reads as empty
    // text rather than an error.
    if (in.bad()) {
        error = "cannot read " + file.string();
        return false;
    }
    text = std::move(content).str();
    return true;
}

bool TextFile::Write(const std::filesystem::path& file, const std::string& text, std::string& error)
{
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes out buffered bytes so that the check below sees a failed write.
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary, file, failure);
    if (failure) {
        error = "cannot replace " + file.string() + ": " + failure.message();
        std::filesystem::remove(temporary, failure);
        return false;
    }
    return true;
}
