#pragma once

#include <string>

namespace services {

// Two channels: effects, where a new clip cuts the one still sounding, and music. Muting
// silences both; a clip started while muted still runs, silently.
class Audio {
public:
    virtual ~Audio() = default;

    // Paths are below assets/ (or absolute). A clip that cannot be loaded is logged and skipped.
    virtual void PlayEffect(const std::string& path) = 0;
    virtual void PlayMusic(const std::string& path, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual bool IsMuted() const = 0;
    // The clip last put on the effect channel ("" before any).
    virtual std::string CurrentEffect() const = 0;
};

}  // namespace services
