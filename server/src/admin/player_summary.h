#pragma once

#include <nlohmann/json.hpp>

#include "data/record/db_entity.h"

namespace trivexa::server {

// What an operator wants to know of a player at a glance: coins, money, levels finished per
// category and medals.
class PlayerSummary {
public:
    static nlohmann::json Of(const DBEntity& record);
};

}  // namespace trivexa::server
