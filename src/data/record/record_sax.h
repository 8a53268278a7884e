#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "data/record/db_entity.h"

// Reads a player record in one pass over its text, straight into the fields, without building
// a JSON tree or any error text: the fast way for the valid records that nearly every save is.
// It only says yes or no; RecordJson works out the reason of a refusal the slow way.
class RecordSax {
public:
    // True with the record in `out`; false, `out` untouched, when the text is not a valid record
    // or holds what this reader leaves to the tree reader (bytes outside ASCII, \u escapes,
    // numbers beyond what their fields can take, unknown values nested very deep).
    static bool Read(std::string_view text, DBEntity& out);

    // The parser's events (RapidJSON's SAX handler); each returns false to refuse the text.
    // Numbers arrive as their text, so a float rounds straight from the decimal, as the tree
    // reader rounds it; the typed number events are never called.
    bool Null();
    bool Bool(bool value);
    bool Int(int value);
    bool Uint(unsigned value);
    bool Int64(std::int64_t value);
    bool Uint64(std::uint64_t value);
    bool Double(double value);
    bool RawNumber(const char* text, unsigned length, bool copy);
    bool String(const char* text, unsigned length, bool copy);
    bool StartObject();
    bool Key(const char* text, unsigned length, bool copy);
    bool EndObject(unsigned members);
    bool StartArray();
    bool EndArray(unsigned elements);

private:
    // A key this reader does not know: its value, whatever its shape, is passed over.
    struct Unknown {};
    // Where the value after the latest key goes; monostate where no value may come.
    using Slot = std::variant<std::monostate, Unknown, int*, float*, std::vector<int>*,
                              std::optional<std::vector<int>>*, std::vector<SubLevelEntity>*, std::vector<TimerEntity>*,
                              std::optional<ChestEntity>*, std::optional<AchivementEntity>*>;
    // The object or list being filled.
    using Frame = std::variant<DBEntity*, SubLevelEntity*, TimerEntity*, ChestEntity*, AchivementEntity*,
                               std::vector<int>*, std::vector<SubLevelEntity>*, std::vector<TimerEntity>*>;

    // Only JSON integers stand for ints; a number of any kind stands for a float.
    bool Integer(bool fitsInt, int asInt, float asFloat);
    bool Fraction(float value);
    bool Close();
    bool InList() const;
    bool OnlyIfUnknown() const;

    // The member of `object` under the key `name`, from its field table.
    template <class Record>
    static Slot SlotOf(std::string_view name, Record& object);

    DBEntity record_;
    std::vector<Frame> frames_;
    Slot slot_;
    int unknownDepth_ = 0;  // arrays and objects open inside an unknown key's value
};
