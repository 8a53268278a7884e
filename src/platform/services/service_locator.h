#pragma once

#include <stdexcept>

#include "platform/services/platform_services.h"

namespace services {

// Where game code finds the platform's services. The program (or a test) sets it once, before
// the scene is built, to the adapters of the chosen backend.
class ServiceLocator {
public:
    static PlatformServices& Get()
    {
        if (!current_) throw std::logic_error("platform services are not set");
        return *current_;
    }
    static bool IsSet() { return current_ != nullptr; }
    static void Set(PlatformServices* services) { current_ = services; }

private:
    static inline PlatformServices* current_ = nullptr;
};

}  // namespace services
