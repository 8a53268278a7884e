#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/record/db_entity.h"
#include "data/record/json_fields.h"

// Reads a player record in one pass over its text, straight into the fields, without building
// a JSON tree or any error text: the fast way for the valid records that nearly every save is.
// It only says yes or no; RecordJson works out the reason of a refusal the slow way.
class RecordSax {
public:
    // True with the record in `out`; false, `out` untouched, when the text is not a valid record.
    static bool Read(std::string_view text, DBEntity& out);

    // The parser's events; each returns false to refuse the text.
    bool null();
    bool boolean(bool value);
    bool number_integer(std::int64_t value);
    bool number_unsigned(std::uint64_t value);
    bool number_float(float value, const std::string& text);
    bool string(std::string& value);
    bool binary(RecordJsonValue::binary_t& value);
    bool start_object(std::size_t size);
    bool key(std::string& name);
    bool end_object();
    bool start_array(std::size_t size);
    bool end_array();
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error);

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

    bool Integer(bool fitsInt, int asInt, float asFloat);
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
