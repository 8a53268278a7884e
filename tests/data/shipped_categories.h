#pragma once

#include <stdexcept>
#include <string>

#include "data/category_table.h"
#include "data/player_data.h"

// The category table that ships with the game, read once.
inline const CategoryTable& ShippedCategories()
{
    static const CategoryTable table = [] {
        CategoryTable shipped;
        std::string error;
        if (!CategoryTable::Load(PlayerData::SourceAssetsDir() / PlayerData::CategoriesFile, shipped, error)) {
            throw std::runtime_error(error);
        }
        return shipped;
    }();
    return table;
}
