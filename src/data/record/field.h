#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>

// One member of a plain record and the key it stands under in the record's JSON object. The
// member's type says how it is read and written, so a table needs nothing else.
template <class Record, class Member>
struct Field {
    template <std::size_t N>
    consteval Field(const char (&name)[N], Member Record::*member) : key(name, N - 1), member(member)
    {
        static_assert(N + 2 <= sizeof(written), "a key this long needs a larger buffer");
        written[0] = '"';
        for (std::size_t i = 0; i + 1 < N; ++i) written[i + 1] = name[i];
        written[N] = '"';
        written[N + 1] = ':';
        writtenSize = N + 2;
    }

    // The key as written, quotes and colon included: one append per key for the writer.
    constexpr std::string_view Written() const { return {written.data(), writtenSize}; }

    std::string_view key;  // a literal, so key.data() ends in a zero
    Member Record::*member;
    std::array<char, 40> written{};
    std::size_t writtenSize = 0;
};

// A record type's fields in the order of its JSON keys, as a specialisation holding
// `static constexpr std::tuple fields{Field(...), ...}`. Readers and writers of the record all
// go through it, so a field cannot be read without being written or the other way round.
template <class Record>
struct FieldTable;

template <class Record>
concept HasFieldTable = requires
{
    FieldTable<Record>::fields;
};

// Calls visit(field) for every field of Record, in key order.
template <HasFieldTable Record, class Visit>
constexpr void ForEachField(Visit&& visit)
{
    std::apply([&visit](const auto&... field) { (visit(field), ...); }, FieldTable<Record>::fields);
}

// Calls found(field) for the field of Record under `key`; false when there is none.
template <HasFieldTable Record, class Found>
constexpr bool FindField(std::string_view key, Found&& found)
{
    return std::apply([&](const auto&... field) { return ((field.key == key && (found(field), true)) || ...); },
                      FieldTable<Record>::fields);
}
