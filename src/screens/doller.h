#pragma once

#include <string>

#include "platform/engine/behaviour.h"

// The small money display: the balance beside the region's currency icon. Its children are
// "Icon" and "Text". It is filled when shown and does not refresh while shown.
class Doller : public engine::Behaviour {
public:
    static constexpr const char* RupeeIcon = "ui/rupee.png";

    void OnShown() override;

    // The balance in general number format: at most seven significant digits, no trailing
    // zeros, no currency sign (10, 2.5).
    static std::string Format(float money);
};
