#pragma once

#include <functional>
#include <string>

#include "platform/engine/component.h"

namespace ui {

enum class ContentType { Standard, IntegerNumber, Phone };

// A single-line text entry. The node's Text child shows the text (or the placeholder).
class InputField : public engine::Cloneable<InputField> {
public:
    std::string text;
    std::string placeholder;
    int characterLimit = 0;  // 0: no limit
    ContentType contentType = ContentType::Standard;
    bool focused = false;
    bool interactable = true;

    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    // Typed text: characters the content type does not allow, or past the limit, are dropped.
    void Type(const std::string& typed);
    void Backspace();
    void SetText(const std::string& value);
    void EndEdit();

private:
    bool Accepts(char c) const;
    void Changed();
};

}  // namespace ui
