/*
 * Checks one JSON object's members against the types a record expects and copies them into plain
 * fields. Parse makes the tree, a JsonFields wraps one object in it, and the typed readers look a
 * key up with Find, check the value's kind and then assign. A wrong kind goes to Refuse, which
 * throws with the key path built by PathOf. The object is held by reference, so the parsed tree
 * must outlive its readers.
 */
#include "data/record/json_fields.h"

#include <cmath>
#include <limits>

#include "data/record/json_field_error.h"

RecordJsonValue JsonFields::Parse(std::string_view text, std::size_t maxBytes)
{
    if (text.size() > maxBytes) {
        throw JsonFieldError("text of " + std::to_string(text.size()) + " bytes is larger than the limit of " +
                             std::to_string(maxBytes) + " bytes");
    }
    // ReadDocument catches JsonFieldError alone, so the library's own exceptions are turned into
    // that type here; one let through would pass it by.
    try {
        return RecordJsonValue::parse(text);
    } catch (const RecordJsonValue::exception& error) {  // syntax errors and number overflow
        throw JsonFieldError(std::string("not valid JSON: ") + error.what());
    }
}

JsonFields::JsonFields(const RecordJsonValue& value, std::string path) : object_(value), path_(std::move(path))
{
    if (!value.is_object()) Refuse(path_.empty() ? "document" : path_, "an object", value);
}

void JsonFields::Int(const char* key, int& field) const
{
    if (const RecordJsonValue* value = Find(key)) field = ToInt(*value, PathOf(key));
}

void JsonFields::Float(const char* key, float& field) const
{
    const RecordJsonValue* value = Find(key);
    if (value == nullptr) return;
    // Whole numbers pass as well: 5 under a float key becomes 5.0.
    if (!value->is_number()) Refuse(PathOf(key), "a number", *value);
    float number = value->get<float>();
    if (!std::isfinite(number)) Refuse(PathOf(key), "a number within 32-bit float range", *value);
    field = number;
}

void JsonFields::Bool(const char* key, bool& field) const
{
    const RecordJsonValue* value = Find(key);
    if (value == nullptr) return;
    if (!value->is_boolean()) Refuse(PathOf(key), "true or false", *value);
    field = value->get<bool>();
}

void JsonFields::Text(const char* key, std::string& field) const
{
    const RecordJsonValue* value = Find(key);
    if (value == nullptr) return;
    if (!value->is_string()) Refuse(PathOf(key), "a text", *value);
    field = value->get<std::string>();
}

void JsonFields::OptionalText(const char* key, std::optional<std::string>& field) const
{
    const RecordJsonValue* value = Find(key);
    if (value == nullptr) return;
    if (value->is_null()) {
        field.reset();
        return;
    }
    if (!value->is_string()) Refuse(PathOf(key), "a text or null", *value);
    field = value->get<std::string>();
}

void JsonFields::IntList(const char* key, std::vector<int>& field) const
{
    const RecordJsonValue* value = Find(key);
    if (value == nullptr) return;
    const RecordJsonValue& array = Array(key, *value);
    // Collected aside and moved in at the end, so a refused item leaves the field as it was.
    std::vector<int> items;
    items.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        items.push_back(ToInt(array[i], PathOf(key) + "[" + std::to_string(i) + "]"));
    }
    field = std::move(items);
}

void JsonFields::OptionalIntList(const char* key, std::optional<std::vector<int>>& field) const
{
    const RecordJsonValue* value = Find(key);
    if (value == nullptr) return;
    // Null clears the field, whereas a missing key, handled above, keeps it.
    if (value->is_null()) {
        field.reset();
        return;
    }
    std::vector<int> items;
    IntList(key, items);
    field = std::move(items);
}

const RecordJsonValue* JsonFields::Find(const char* key) const
{
    auto found = object_.find(key);
    return found == object_.end() ? nullptr : &*found;
}

const RecordJsonValue& JsonFields::Array(const char* key, const RecordJsonValue& value) const
{
    if (!value.is_array()) Refuse(PathOf(key), "an array", value);
    return value;
}

// Inside "NoOfSubLevel[2]" the key CompleteLevel gives "NoOfSubLevel[2].CompleteLevel"; at the
// top, where the path is empty, the key stands alone.
std::string JsonFields::PathOf(const char* key) const { return path_.empty() ? std::string(key) : path_ + "." + key; }

// Only JSON integers stand for ints: 5.0 or 1e3 is refused like 5.5, so a value is never
// silently rounded into something the text did not say.
int JsonFields::ToInt(const RecordJsonValue& value, const std::string& path)
{
    // Has to come before the signed test, which is also true for unsigned values:
    // 18446744073709551615 read as a signed 64-bit number would be -1 and pass the range check.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            Refuse(path, "an integer within 32-bit range", value);
        }
        return static_cast<int>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) {
        std::int64_t number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            Refuse(path, "an integer within 32-bit range", value);
        }
        return static_cast<int>(number);
    }
    Refuse(path, "an integer", value);
}

void JsonFields::Refuse(const std::string& path, const char* expected, const RecordJsonValue& found)
{
    // An object or array is shown by its kind only, since its whole text could be long; other
    // values are shown as JSON, cut after 40 bytes.
    std::string shown = found.is_structured() ? std::string(found.type_name()) : found.dump();
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    throw JsonFieldError(path + ": expected " + expected + ", found " + shown);
}
