#include "data/record/record_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include "data/record/read_fields.h"
#include "data/record/record_fields.h"
#include "data/record/record_sax.h"

namespace {

void AppendValue(std::string& out, int value)
{
    std::array<char, 16> buffer{};
    auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    out.append(buffer.data(), end);
}

// Shortest decimal that reads back as the same float. JSON has no NaN or infinity; a balance
// broken that far is written as 0 or the largest float, so the save stays readable. Negative
// zero is written as 0: "-0" would read back as the integer 0 anyway.
void AppendValue(std::string& out, float value)
{
    if (std::isnan(value) || value == 0) value = 0;
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
    std::array<char, 32> buffer{};
    auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    out.append(buffer.data(), end);
}

void AppendValue(std::string& out, const std::vector<int>& values)
{
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        AppendValue(out, values[i]);
    }
    out += ']';
}

template <HasFieldTable Record>
void AppendValue(std::string& out, const Record& record);

template <HasFieldTable Record>
void AppendValue(std::string& out, const std::vector<Record>& records)
{
    out += '[';
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i > 0) out += ',';
        AppendValue(out, records[i]);
    }
    out += ']';
}

template <class Value>
void AppendValue(std::string& out, const std::optional<Value>& value)
{
    if (value) {
        AppendValue(out, *value);
    } else {
        out += "null";
    }
}

// Every key of the table is written, in its order.
template <HasFieldTable Record>
void AppendValue(std::string& out, const Record& record)
{
    static_assert(std::tuple_size_v<decltype(FieldTable<Record>::fields)> > 0, "the last comma becomes the brace");
    out += '{';
    ForEachField<Record>([&](const auto& field) {
        out += field.Written();
        AppendValue(out, record.*field.member);
        out += ',';
    });
    out.back() = '}';  // over the last comma
}

}  // namespace

std::string RecordJson::Write(const DBEntity& record)
{
    std::string out;
    out.reserve(512 + record.NoOfSubLevel.size() * 160);
    AppendValue(out, record);
    return out;
}

bool RecordJson::Read(std::string_view text, DBEntity& out, std::string& error)
{
    if (text.size() <= MaxBytes && RecordSax::Read(text, out)) return true;
    // Refused (or a rare shape the one-pass reader leaves to this one, such as a wrong value
    // under a key that is repeated later): the tree says why, naming the key path.
    return ReadDocument(text, MaxBytes, "player record", out, error);
}
