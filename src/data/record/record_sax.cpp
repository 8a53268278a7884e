/*
 * Fills a DBEntity straight from the parser's events in one pass, with no tree in between. Key
 * looks the name up and leaves in slot_ a pointer to the member; the next value is written through
 * it, or opens a container that goes onto frames_. Values under unknown keys get no frame and are
 * only counted in unknownDepth_ until they close. A handler that returns false stops the parse,
 * and RecordJson::Read then gives the text to the tree reader, which decides and words the reason.
 * So a handler may refuse too much but must not accept what the tree reader would refuse.
 */
#include "data/record/record_sax.h"

#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "data/record/record_fields.h"

namespace {

// Joins lambdas into one visitor for std::visit. A lambda naming the exact type wins over one
// taking auto, so the auto case at the end of a visit catches the remaining types and refuses
// them.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;  // clang before 17 deduces no aggregates

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

// What the game writes: ASCII without \u escapes. Other texts go to the tree reader, which
// checks their encoding and surrogate pairs as it always has; a NUL byte would end the text
// early here.
bool PlainText(std::string_view text)
{
    bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        // char may be signed: without the cast, bytes from 0x80 up would be negative and count as
        // below 0x80.
        auto byte = static_cast<unsigned char>(c);
        return byte != 0 && byte < 0x80;
    });
    // An escaped backslash followed by u matches too; that costs only a second parse by the tree
    // reader.
    return plain && text.find("\\u") == std::string_view::npos;
}

// In place, so keys and numbers are read where they stand, without a copy each.
constexpr unsigned kParseFlags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;

// The parser goes one call deeper for every level it opens, so an unknown value nested deeper
// than this is left to the tree reader, which does not. Records themselves are five deep.
constexpr int kMaxUnknownDepth = 64;

// Judged by spelling, not by value: 5.0 and 1e3 count as fractions, so an int member refuses them
// here as ToInt does.
bool IsFraction(std::string_view number)
{
    return std::any_of(number.begin(), number.end(), [](char c) { return c == '.' || c == 'e' || c == 'E'; });
}

}  // namespace

template <class Record>
RecordSax::Slot RecordSax::SlotOf(std::string_view name, Record& object)
{
    // Stays Unknown when the table has no such key, which lets the value be skipped.
    Slot slot = Unknown{};
    FindField<Record>(name, [&](const auto& field) { slot = &(object.*field.member); });
    return slot;
}

bool RecordSax::Read(std::string_view text, DBEntity& out)
{
    if (!PlainText(text)) return false;
    // The parser writes into the text it reads; a copy per thread keeps its room between saves.
    thread_local std::string scratch;
    scratch.assign(text);
    // Parsing goes into the record inside events, so a text refused halfway leaves out untouched.
    RecordSax events;
    rapidjson::InsituStringStream stream(scratch.data());
    rapidjson::Reader parser;
    if (!parser.Parse<kParseFlags>(stream, events)) return false;
    out = std::move(events.record_);
    return true;
}

bool RecordSax::Null()
{
    if (unknownDepth_ > 0) return true;
    // slot_ still holds the key that opened the list. Without this test, the null in
    // "LevelQuestion":[null] would reset the optional whose vector the top frame points to.
    if (InList()) return false;
    return std::visit(Overloaded{[](Unknown) { return true; },
                                 [](std::optional<std::vector<int>>* field) {
                                     field->reset();
                                     return true;
                                 },
                                 [](std::optional<ChestEntity>* field) {
                                     field->reset();
                                     return true;
                                 },
                                 [](std::optional<AchivementEntity>* field) {
                                     field->reset();
                                     return true;
                                 },
                                 [](auto) { return false; }},
                      slot_);
}

bool RecordSax::Bool(bool) { return OnlyIfUnknown(); }

// With kParseNumbersAsStringsFlag numbers arrive in RawNumber; the parser's handler interface
// still asks for this and the four number handlers below.
bool RecordSax::Int(int) { return false; }

bool RecordSax::Uint(unsigned) { return false; }

bool RecordSax::Int64(std::int64_t) { return false; }

bool RecordSax::Uint64(std::uint64_t) { return false; }

bool RecordSax::Double(double) { return false; }

// An integer is signed when it has a minus, as the tree reader takes it. A number beyond the
// range of its kind, a fraction too small for a float included, is left to the tree reader.
bool RecordSax::RawNumber(const char* text, unsigned length, bool)
{
    const char* end = text + length;
    if (IsFraction(std::string_view(text, length))) {
        float value = 0;
        auto [stop, error] = std::from_chars(text, end, value);
        return error == std::errc() && stop == end && Fraction(value);
    }
    if (*text == '-') {
        std::int64_t value = 0;
        auto [stop, error] = std::from_chars(text, end, value);
        return error == std::errc() && stop == end &&
               Integer(value >= kIntMin, static_cast<int>(value), static_cast<float>(value));
    }
    std::uint64_t value = 0;
    auto [stop, error] = std::from_chars(text, end, value);
    // Both readings are passed on because only Integer knows the member: 3000000000 is too large
    // for Coin but fits Doller as a float.
    return error == std::errc() && stop == end &&
           Integer(value <= static_cast<std::uint64_t>(kIntMax), static_cast<int>(value), static_cast<float>(value));
}

bool RecordSax::Fraction(float value)
{
    if (unknownDepth_ > 0) return true;
    if (InList()) return false;
    if (float* const* field = std::get_if<float*>(&slot_)) {
        **field = value;
        return true;
    }
    return std::holds_alternative<Unknown>(slot_);
}

bool RecordSax::String(const char*, unsigned, bool) { return OnlyIfUnknown(); }

bool RecordSax::StartObject()
{
    // The outermost unknown container sets the count to 1, so level 64 still passes and level 65
    // ends the parse.
    if (unknownDepth_ > 0) return ++unknownDepth_ <= kMaxUnknownDepth;
    if (frames_.empty()) {
        frames_.emplace_back(&record_);
        return true;
    }
    // Growing the list may move its earlier elements, but their frames are already popped; the
    // frame added here points to the newest one, and the list cannot grow again until it closes.
    if (auto* list = std::get_if<std::vector<SubLevelEntity>*>(&frames_.back())) {
        frames_.emplace_back(&(*list)->emplace_back());
        return true;
    }
    if (auto* list = std::get_if<std::vector<TimerEntity>*>(&frames_.back())) {
        frames_.emplace_back(&(*list)->emplace_back());
        return true;
    }
    if (InList()) return false;
    // A repeated key replaces the whole object, as the last of equal keys wins.
    return std::visit(Overloaded{[this](Unknown) {
                                     ++unknownDepth_;
                                     return true;
                                 },
                                 [this](std::optional<ChestEntity>* field) {
                                     frames_.emplace_back(&field->emplace());
                                     return true;
                                 },
                                 [this](std::optional<AchivementEntity>* field) {
                                     frames_.emplace_back(&field->emplace());
                                     return true;
                                 },
                                 [](auto) { return false; }},
                      slot_);
}

bool RecordSax::Key(const char* text, unsigned length, bool)
{
    // Keys inside an unknown value are not looked up, so a nested "Coin" cannot overwrite the
    // player's.
    if (unknownDepth_ > 0) return true;
    std::string_view name(text, length);
    // Keys come only inside objects, never inside lists.
    slot_ = std::visit(Overloaded{[&name](auto* object) -> Slot { return SlotOf(name, *object); },
                                  [](std::vector<int>*) { return Slot(std::monostate{}); },
                                  [](std::vector<SubLevelEntity>*) { return Slot(std::monostate{}); },
                                  [](std::vector<TimerEntity>*) { return Slot(std::monostate{}); }},
                       frames_.back());
    return true;
}

bool RecordSax::EndObject(unsigned) { return Close(); }

// Shared by objects and arrays, since the parser itself checks that brackets match. An unknown
// container has no frame, so only the count goes down: {"x":[[1]],"Coin":5} counts 1, 2, 1, 0, and
// Coin is then read with the record's frame still on top.
bool RecordSax::Close()
{
    if (unknownDepth_ > 0) {
        --unknownDepth_;
        return true;
    }
    frames_.pop_back();
    return true;
}

bool RecordSax::StartArray()
{
    if (unknownDepth_ > 0) return ++unknownDepth_ <= kMaxUnknownDepth;
    // A document must be an object, and a list directly inside a known list is refused.
    if (frames_.empty() || InList()) return false;
    return std::visit(Overloaded{[this](Unknown) {
                                     ++unknownDepth_;
                                     return true;
                                 },
                                 [this](std::vector<int>* field) {
                                     // Emptied first so that a repeated key replaces the list:
                                     // [1,2] followed by [3] gives [3].
                                     field->clear();
                                     frames_.emplace_back(field);
                                     return true;
                                 },
                                 [this](std::optional<std::vector<int>>* field) {
                                     frames_.emplace_back(&field->emplace());
                                     return true;
                                 },
                                 [this](std::vector<SubLevelEntity>* field) {
                                     field->clear();
                                     frames_.emplace_back(field);
                                     return true;
                                 },
                                 [this](std::vector<TimerEntity>* field) {
                                     field->clear();
                                     frames_.emplace_back(field);
                                     return true;
                                 },
                                 [](auto) { return false; }},
                      slot_);
}

bool RecordSax::EndArray(unsigned) { return Close(); }

bool RecordSax::Integer(bool fitsInt, int asInt, float asFloat)
{
    if (unknownDepth_ > 0) return true;
    if (frames_.empty()) return false;
    if (auto* list = std::get_if<std::vector<int>*>(&frames_.back())) {
        if (!fitsInt) return false;
        (*list)->push_back(asInt);
        return true;
    }
    if (InList()) return false;
    return std::visit(Overloaded{[](Unknown) { return true; },
                                 [&](int* field) {
                                     *field = asInt;
                                     // A number out of range has been stored cut to int by now,
                                     // but false ends the parse and the record it sits in is
                                     // dropped.
                                     return fitsInt;
                                 },
                                 [&](float* field) {
                                     *field = asFloat;
                                     return true;
                                 },
                                 [](auto) { return false; }},
                      slot_);
}

bool RecordSax::InList() const
{
    if (frames_.empty()) return false;
    const Frame& top = frames_.back();
    return std::holds_alternative<std::vector<int>*>(top) ||
           std::holds_alternative<std::vector<SubLevelEntity>*>(top) ||
           std::holds_alternative<std::vector<TimerEntity>*>(top);
}

// Strings and booleans have no member to go to here, so they pass just as values to be skipped:
// under an unknown key or deeper inside one.
bool RecordSax::OnlyIfUnknown() const
{
    return unknownDepth_ > 0 || (!InList() && std::holds_alternative<Unknown>(slot_));
}
