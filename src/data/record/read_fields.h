#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/record/field.h"
#include "data/record/json_field_error.h"
#include "data/record/json_fields.h"

// Reads every field of Record's table that `fields`' object holds, each checked by its type;
// nested records are read through their own tables. Throws JsonFieldError like JsonFields.
template <HasFieldTable Record>
void ReadFields(const JsonFields& fields, Record& record);

namespace read_fields {

inline void Member(const JsonFields& fields, const char* key, int& field) { fields.Int(key, field); }
inline void Member(const JsonFields& fields, const char* key, float& field) { fields.Float(key, field); }
inline void Member(const JsonFields& fields, const char* key, bool& field) { fields.Bool(key, field); }
inline void Member(const JsonFields& fields, const char* key, std::string& field) { fields.Text(key, field); }

inline void Member(const JsonFields& fields, const char* key, std::optional<std::string>& field)
{
    fields.OptionalText(key, field);
}

inline void Member(const JsonFields& fields, const char* key, std::vector<int>& field) { fields.IntList(key, field); }

inline void Member(const JsonFields& fields, const char* key, std::optional<std::vector<int>>& field)
{
    fields.OptionalIntList(key, field);
}

template <HasFieldTable Record>
void Member(const JsonFields& fields, const char* key, std::vector<Record>& field)
{
    fields.ObjectList(key, field, ReadFields<Record>);
}

template <HasFieldTable Record>
void Member(const JsonFields& fields, const char* key, std::optional<Record>& field)
{
    fields.OptionalObject(key, field, ReadFields<Record>);
}

}  // namespace read_fields

template <HasFieldTable Record>
void ReadFields(const JsonFields& fields, Record& record)
{
    ForEachField<Record>(
        [&](const auto& field) { read_fields::Member(fields, field.key.data(), record.*field.member); });
}

// A whole document read into a fresh Record. On a refusal: false, `out` as it was, and in
// `error` what was refused ("player record") and why.
template <HasFieldTable Record>
bool ReadDocument(std::string_view text, std::size_t maxBytes, const char* what, Record& out, std::string& error)
{
    try {
        RecordJsonValue document = JsonFields::Parse(text, maxBytes);
        Record record;
        ReadFields(JsonFields(document, ""), record);
        out = std::move(record);
        return true;
    } catch (const JsonFieldError& refusal) {
        error = std::string(what) + " refused: " + refusal.what();
        return false;
    }
}
