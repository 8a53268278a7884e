#pragma once

#include <filesystem>
#include <string>

// Whole-file reads and writes for the shipped data files.
class TextFile {
public:
    static bool Read(const std::filesystem::path& file, std::string& text, std::string& error);
    // Writes to a temporary file beside the target and renames it, so a failed write
    // never leaves a half-written data file behind.
    static bool Write(const std::filesystem::path& file, const std::string& text, std::string& error);
};
