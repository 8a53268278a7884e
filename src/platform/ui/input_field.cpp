/*
 * Holds the editing rules of a text entry. Typing passes through Accepts and the limit, while
 * SetText takes its value as given; edits report through Changed, and only when the text really
 * differs.
 */
#include "platform/ui/input_field.h"

#include <cctype>

#include "platform/engine/dispatch.h"

namespace ui {

void InputField::Type(const std::string& typed)
{
    // Kept for comparison, so a typed string raises one change however many characters it adds,
    // and none when all are dropped.
    std::string before = text;
    for (char c : typed) {
        if (characterLimit > 0 && static_cast<int>(text.size()) >= characterLimit) break;
        if (Accepts(c)) text.push_back(c);
    }
    if (text != before) Changed();
}

void InputField::Backspace()
{
    if (text.empty()) return;
    // Drop a whole UTF-8 sequence, not just its last byte.
    std::size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.erase(cut);
    Changed();
}

void InputField::SetText(const std::string& value)
{
    if (value == text) return;
    text = value;
    Changed();
}

void InputField::EndEdit()
{
    focused = false;
    if (onEndEdit) engine::Dispatch("end edit", [&] { onEndEdit(text); });
}

bool InputField::Accepts(char c) const
{
    // std::isdigit is undefined for negative values, which a plain char can hold.
    unsigned char u = static_cast<unsigned char>(c);
    switch (contentType) {
    case ContentType::Standard: return u >= 0x20 || u >= 0x80;
    // A minus counts only as the first character: typing "1-2" leaves "12".
    case ContentType::IntegerNumber: return std::isdigit(u) || (c == '-' && text.empty());
    case ContentType::Phone: return std::isdigit(u) || (c == '+' && text.empty());
    }
    return false;
}

void InputField::Changed()
{
    if (onValueChanged) engine::Dispatch("value changed", [&] { onValueChanged(text); });
}

}  // namespace ui
