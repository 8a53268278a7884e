#include "data/record/record_sax.h"

#include <limits>

#include "data/record/record_fields.h"

namespace {

template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;  // clang before 17 deduces no aggregates

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

}  // namespace

template <class Record>
RecordSax::Slot RecordSax::SlotOf(std::string_view name, Record& object)
{
    Slot slot = Unknown{};
    FindField<Record>(name, [&](const auto& field) { slot = &(object.*field.member); });
    return slot;
}

bool RecordSax::Read(std::string_view text, DBEntity& out)
{
    RecordSax reader;
    if (!RecordJsonValue::sax_parse(text, &reader)) return false;
    out = std::move(reader.record_);
    return true;
}

bool RecordSax::null()
{
    if (unknownDepth_ > 0) return true;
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

bool RecordSax::boolean(bool) { return OnlyIfUnknown(); }

bool RecordSax::number_integer(std::int64_t value)
{
    return Integer(value >= kIntMin && value <= kIntMax, static_cast<int>(value), static_cast<float>(value));
}

bool RecordSax::number_unsigned(std::uint64_t value)
{
    return Integer(value <= static_cast<std::uint64_t>(kIntMax), static_cast<int>(value), static_cast<float>(value));
}

// The parser refuses fractions beyond float range itself.
bool RecordSax::number_float(float value, const std::string&)
{
    if (unknownDepth_ > 0) return true;
    if (InList()) return false;
    if (float* const* field = std::get_if<float*>(&slot_)) {
        **field = value;
        return true;
    }
    return std::holds_alternative<Unknown>(slot_);
}

bool RecordSax::string(std::string&) { return OnlyIfUnknown(); }

bool RecordSax::binary(RecordJsonValue::binary_t&) { return OnlyIfUnknown(); }

bool RecordSax::start_object(std::size_t)
{
    if (unknownDepth_ > 0) {
        ++unknownDepth_;
        return true;
    }
    if (frames_.empty()) {
        frames_.emplace_back(&record_);
        return true;
    }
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

bool RecordSax::key(std::string& name)
{
    if (unknownDepth_ > 0) return true;
    // Keys come only inside objects, never inside lists.
    slot_ = std::visit(Overloaded{[&name](auto* object) -> Slot { return SlotOf(name, *object); },
                                  [](std::vector<int>*) { return Slot(std::monostate{}); },
                                  [](std::vector<SubLevelEntity>*) { return Slot(std::monostate{}); },
                                  [](std::vector<TimerEntity>*) { return Slot(std::monostate{}); }},
                       frames_.back());
    return true;
}

bool RecordSax::end_object()
{
    if (unknownDepth_ > 0) {
        --unknownDepth_;
        return true;
    }
    frames_.pop_back();
    return true;
}

bool RecordSax::start_array(std::size_t)
{
    if (unknownDepth_ > 0) {
        ++unknownDepth_;
        return true;
    }
    if (frames_.empty() || InList()) return false;
    return std::visit(Overloaded{[this](Unknown) {
                                     ++unknownDepth_;
                                     return true;
                                 },
                                 [this](std::vector<int>* field) {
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

bool RecordSax::end_array() { return end_object(); }

bool RecordSax::parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

// Only JSON integers stand for ints; a number of any kind stands for a float.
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

bool RecordSax::OnlyIfUnknown() const
{
    return unknownDepth_ > 0 || (!InList() && std::holds_alternative<Unknown>(slot_));
}
