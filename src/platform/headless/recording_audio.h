/*
 * Records effect and music requests in public fields instead of playing them; muting only changes
 * how later effects are marked.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/services/audio.h"

namespace headless {

// Audio without a speaker: every clip started is recorded, with whether it could be heard.
class RecordingAudio : public services::Audio {
public:
    struct Played {
        std::string path;
        // Fixed when the effect starts; muting later doesn't change earlier entries.
        bool audible;
    };

    std::vector<Played> effects;
    std::string music;
    bool musicLooping = false;

    void PlayEffect(const std::string& path) override { effects.push_back({path, !muted_}); }
    void PlayMusic(const std::string& path, bool loop) override
    {
        music = path;
        musicLooping = loop;
    }
    // An empty music path means none is playing; musicLooping keeps its last value.
    void StopMusic() override { music.clear(); }
    void SetMuted(bool muted) override { muted_ = muted; }
    bool IsMuted() const override { return muted_; }
    std::string CurrentEffect() const override { return effects.empty() ? "" : effects.back().path; }

private:
    bool muted_ = false;
};

}  // namespace headless
