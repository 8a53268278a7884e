#pragma once

#include <string>
#include <vector>

#include "platform/services/toast.h"

namespace headless {

// Toasts are only recorded, for tests to read.
class RecordingToast : public services::Toast {
public:
    std::vector<std::string> shown;
    void Show(const std::string& text) override { shown.push_back(text); }
};

}  // namespace headless
