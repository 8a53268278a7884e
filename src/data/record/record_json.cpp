#include "data/record/record_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "data/record/json_field_error.h"
#include "data/record/json_fields.h"
#include "data/record/record_sax.h"

namespace {

void AppendKey(std::string& out, const char* key) {
    out += '"';
    out += key;
    out += "\":";
}

void AppendInt(std::string& out, int value) {
    std::array<char, 16> buffer{};
    auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    out.append(buffer.data(), end);
}

// Shortest decimal that reads back as the same float. JSON has no NaN or infinity; a balance
// broken that far is written as 0 or the largest float, so the save stays readable. Negative
// zero is written as 0: "-0" would read back as the integer 0 anyway.
void AppendFloat(std::string& out, float value) {
    if (std::isnan(value) || value == 0) value = 0;
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
    std::array<char, 32> buffer{};
    auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    out.append(buffer.data(), end);
}

void AppendIntList(std::string& out, const std::vector<int>& values) {
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        AppendInt(out, values[i]);
    }
    out += ']';
}

void AppendIntField(std::string& out, const char* key, int value) {
    AppendKey(out, key);
    AppendInt(out, value);
    out += ',';
}

void AppendIntListField(std::string& out, const char* key, const std::vector<int>& values) {
    AppendKey(out, key);
    AppendIntList(out, values);
    out += ',';
}

void AppendSubLevel(std::string& out, const SubLevelEntity& category) {
    out += '{';
    AppendIntField(out, "CompletedSubLevel", category.CompletedSubLevel);
    AppendIntField(out, "CompletedSubQuestion", category.CompletedSubQuestion);
    AppendIntListField(out, "NoOfLevel", category.NoOfLevel);
    AppendIntListField(out, "CompleteLevel", category.CompleteLevel);
    AppendKey(out, "LevelTimer");
    out += '[';
    for (std::size_t i = 0; i < category.LevelTimer.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"LevelTime\":";
        AppendInt(out, category.LevelTimer[i].LevelTime);
        out += '}';
    }
    out += "]}";
}

void AppendChest(std::string& out, const std::optional<ChestEntity>& chest) {
    if (!chest) {
        out += "null";
        return;
    }
    out += "{\"Save_Items\":";
    AppendIntList(out, chest->Save_Items);
    out += '}';
}

void AppendAchivement(std::string& out, const std::optional<AchivementEntity>& medals) {
    if (!medals) {
        out += "null";
        return;
    }
    out += '{';
    AppendIntListField(out, "bronzeAchive", medals->bronzeAchive);
    AppendIntListField(out, "silverAchive", medals->silverAchive);
    AppendKey(out, "goldAchive");
    AppendIntList(out, medals->goldAchive);
    out += '}';
}

void ReadTimer(const JsonFields& fields, TimerEntity& timer) {
    fields.Int("LevelTime", timer.LevelTime);
}

void ReadSubLevel(const JsonFields& fields, SubLevelEntity& category) {
    fields.Int("CompletedSubLevel", category.CompletedSubLevel);
    fields.Int("CompletedSubQuestion", category.CompletedSubQuestion);
    fields.IntList("NoOfLevel", category.NoOfLevel);
    fields.IntList("CompleteLevel", category.CompleteLevel);
    fields.ObjectList("LevelTimer", category.LevelTimer, ReadTimer);
}

void ReadChest(const JsonFields& fields, ChestEntity& chest) {
    fields.IntList("Save_Items", chest.Save_Items);
}

void ReadAchivement(const JsonFields& fields, AchivementEntity& medals) {
    fields.IntList("bronzeAchive", medals.bronzeAchive);
    fields.IntList("silverAchive", medals.silverAchive);
    fields.IntList("goldAchive", medals.goldAchive);
}

void ReadRecord(const JsonFields& fields, DBEntity& record) {
    fields.Int("DownloadCounter", record.DownloadCounter);
    fields.Int("DownloadSize", record.DownloadSize);
    fields.Int("Coin", record.Coin);
    fields.Int("Life", record.Life);
    fields.Int("Bomb", record.Bomb);
    fields.Int("Hint", record.Hint);
    fields.Int("Pass", record.Pass);
    fields.Float("Doller", record.Doller);
    fields.Int("TotleCategory", record.TotleCategory);
    fields.Int("TimeValue", record.TimeValue);
    fields.OptionalIntList("LevelQuestion", record.LevelQuestion);
    fields.Int("CompletedQuestion", record.CompletedQuestion);
    fields.ObjectList("NoOfSubLevel", record.NoOfSubLevel, ReadSubLevel);
    fields.Int("SilverChest", record.SilverChest);
    fields.Int("BillionareChest", record.BillionareChest);
    fields.Int("GoldenChest", record.GoldenChest);
    fields.Int("LegendaryChest", record.LegendaryChest);
    fields.OptionalObject("ChestItem_Save", record.ChestItem_Save, ReadChest);
    fields.Int("totleAchive", record.totleAchive);
    fields.IntList("achivePercentage", record.achivePercentage);
    fields.OptionalObject("achiveValue", record.achiveValue, ReadAchivement);
    fields.Int("adsTimer", record.adsTimer);
}

} // namespace

std::string RecordJson::Write(const DBEntity& record) {
    std::string out;
    out.reserve(512 + record.NoOfSubLevel.size() * 160);
    out += '{';
    AppendIntField(out, "DownloadCounter", record.DownloadCounter);
    AppendIntField(out, "DownloadSize", record.DownloadSize);
    AppendIntField(out, "Coin", record.Coin);
    AppendIntField(out, "Life", record.Life);
    AppendIntField(out, "Bomb", record.Bomb);
    AppendIntField(out, "Hint", record.Hint);
    AppendIntField(out, "Pass", record.Pass);
    AppendKey(out, "Doller");
    AppendFloat(out, record.Doller);
    out += ',';
    AppendIntField(out, "TotleCategory", record.TotleCategory);
    AppendIntField(out, "TimeValue", record.TimeValue);
    AppendKey(out, "LevelQuestion");
    if (record.LevelQuestion) {
        AppendIntList(out, *record.LevelQuestion);
    } else {
        out += "null";
    }
    out += ',';
    AppendIntField(out, "CompletedQuestion", record.CompletedQuestion);
    AppendKey(out, "NoOfSubLevel");
    out += '[';
    for (std::size_t i = 0; i < record.NoOfSubLevel.size(); ++i) {
        if (i > 0) out += ',';
        AppendSubLevel(out, record.NoOfSubLevel[i]);
    }
    out += "],";
    AppendIntField(out, "SilverChest", record.SilverChest);
    AppendIntField(out, "BillionareChest", record.BillionareChest);
    AppendIntField(out, "GoldenChest", record.GoldenChest);
    AppendIntField(out, "LegendaryChest", record.LegendaryChest);
    AppendKey(out, "ChestItem_Save");
    AppendChest(out, record.ChestItem_Save);
    out += ',';
    AppendIntField(out, "totleAchive", record.totleAchive);
    AppendIntListField(out, "achivePercentage", record.achivePercentage);
    AppendKey(out, "achiveValue");
    AppendAchivement(out, record.achiveValue);
    out += ',';
    AppendKey(out, "adsTimer");
    AppendInt(out, record.adsTimer);
    out += '}';
    return out;
}

bool RecordJson::Read(std::string_view text, DBEntity& out, std::string& error) {
    if (text.size() <= MaxBytes && RecordSax::Read(text, out)) return true;
    // Refused (or a rare shape the one-pass reader leaves to this one, such as a wrong value
    // under a key that is repeated later): the tree says why, naming the key path.
    try {
        RecordJsonValue document = JsonFields::Parse(text, MaxBytes);
        DBEntity record;
        ReadRecord(JsonFields(document, ""), record);
        out = std::move(record);
        return true;
    } catch (const JsonFieldError& refusal) {
        error = std::string("player record refused: ") + refusal.what();
        return false;
    }
}
