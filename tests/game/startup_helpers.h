#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/database_entity.h"
#include "data/record/record_json.h"
#include "platform/engine/log.h"
#include "test_game.h"

namespace startup_test {

// Position of the first log line equal to `line`, or -1.
inline int LineIndex(const std::string& line, int from = 0)
{
    const auto& lines = engine::Log::Lines();
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
        if (lines[static_cast<std::size_t>(i)] == line) return i;
    }
    return -1;
}

inline int CountLines(const std::string& line)
{
    const auto& lines = engine::Log::Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

inline std::vector<std::string> PutBodies(const TestGame& game)
{
    std::vector<std::string> bodies;
    for (const auto& request : game.platform.http.Requests()) {
        if (request.method == "PUT") bodies.push_back(request.body);
    }
    return bodies;
}

inline nlohmann::json StoreRecord() { return nlohmann::json::parse(RecordJson::Write(DatabaseEntity::_THIS->dB)); }

// The record a new player gets, as the game stores it, changed by `change`. Call it before
// making the test's own game: each game owns the platform services while it lives.
inline std::string StoredRecord(const std::function<void(nlohmann::json&)>& change)
{
    nlohmann::json record;
    {
        TestGame first;
        first.StartAtMainScreen("null");
        record = StoreRecord();
    }
    change(record);
    return record.dump();
}

}  // namespace startup_test
