#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Floats are parsed straight to 32 bits, so a balance written as its shortest decimal reads
// back as the very same float (no detour through double rounding).
using RecordJsonValue =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Typed, checked reads of one JSON object's members into plain record fields. Every wrong
// type throws JsonFieldError naming the key path; a missing key leaves the field as it is.
class JsonFields {
public:
    // Parses a whole document, refusing texts above maxBytes. Throws JsonFieldError.
    static RecordJsonValue Parse(std::string_view text, std::size_t maxBytes);

    // `value` must be an object; `path` prefixes every error ("NoOfSubLevel[2]").
    JsonFields(const RecordJsonValue& value, std::string path);

    void Int(const char* key, int& field) const;
    void Float(const char* key, float& field) const;
    void Bool(const char* key, bool& field) const;
    void Text(const char* key, std::string& field) const;
    void OptionalText(const char* key, std::optional<std::string>& field) const;
    void IntList(const char* key, std::vector<int>& field) const;
    // JSON null means absent.
    void OptionalIntList(const char* key, std::optional<std::vector<int>>& field) const;

    // A list of objects, each read by readOne(const JsonFields&, T&) into a default-made T.
    template <class T, class ReadOne>
    void ObjectList(const char* key, std::vector<T>& field, ReadOne readOne) const;
    // One nested object; JSON null means absent.
    template <class T, class ReadOne>
    void OptionalObject(const char* key, std::optional<T>& field, ReadOne readOne) const;

private:
    const RecordJsonValue* Find(const char* key) const;
    const RecordJsonValue& Array(const char* key, const RecordJsonValue& value) const;
    std::string PathOf(const char* key) const;
    static int ToInt(const RecordJsonValue& value, const std::string& path);
    [[noreturn]] static void Refuse(const std::string& path, const char* expected, const RecordJsonValue& found);

    const RecordJsonValue& object_;
    std::string path_;
};

template <class T, class ReadOne>
void JsonFields::ObjectList(const char* key, std::vector<T>& field, ReadOne readOne) const
{
    const RecordJsonValue* value = Find(key);
    if (value == nullptr) return;
    const RecordJsonValue& array = Array(key, *value);
    std::vector<T> items(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        readOne(JsonFields(array[i], PathOf(key) + "[" + std::to_string(i) + "]"), items[i]);
    }
    field = std::move(items);
}

template <class T, class ReadOne>
void JsonFields::OptionalObject(const char* key, std::optional<T>& field, ReadOne readOne) const
{
    const RecordJsonValue* value = Find(key);
    if (value == nullptr) return;
    if (value->is_null()) {
        field.reset();
        return;
    }
    T item{};
    readOne(JsonFields(*value, PathOf(key)), item);
    field = std::move(item);
}
