#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/category_entity.h"

// The category table that ships with the game (assets/categories.json):
// {"categories": [{"number", "name", "label", "bank", "style", "folder", "download", "tile"}, ...]},
// in the order of the lists in the question bank. The content and art tools read the same file
// and keys of their own ("questions", "art", "cardColour", "iconInk", "tileArt"), which the game
// passes over.
class CategoryTable {
public:
    static constexpr std::size_t MaxBytes = 1024 * 1024;

    // Refuses a table the game cannot play from: numbers that do not run 1..N, an unknown style,
    // a list named twice, a picture style without a folder, a text one with a folder or a
    // download, download places that do not run 1..K, a missing bank or tile. On a refusal:
    // false, the reason in `error`, `out` untouched.
    static bool Read(std::string_view json, CategoryTable& out, std::string& error);
    static bool Load(const std::filesystem::path& file, CategoryTable& out, std::string& error);

    // In bank order.
    const std::vector<CategoryEntity>& Categories() const { return categories_; }
    // The category numbered `number`; nullptr outside 1..Count().
    const CategoryEntity* Find(int number) const;
    int Count() const { return static_cast<int>(categories_.size()); }
    // The categories whose pictures are fetched at start, in the order their routines start.
    std::vector<const CategoryEntity*> Downloads() const;

private:
    std::vector<CategoryEntity> categories_;
    std::vector<std::size_t> byNumber_;  // index into categories_ of number - 1
};
