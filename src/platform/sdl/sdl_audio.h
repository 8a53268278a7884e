#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "platform/services/audio.h"

namespace sdl {

// SDL_mixer behind the audio service: effects share one mixer channel (so a new clip cuts
// the old one), music has the mixer's music stream. Without a usable sound device every call
// still works and keeps its state; only nothing is heard.
class SdlAudio : public services::Audio {
public:
    // `silent` opens SDL's dummy sound device (offscreen runs) unless SDL_AUDIODRIVER says otherwise.
    SdlAudio(std::string assetsDir, bool silent);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void PlayEffect(const std::string& path) override;
    void PlayMusic(const std::string& path, bool loop) override;
    void StopMusic() override;
    void SetMuted(bool muted) override;
    bool IsMuted() const override { return muted_; }
    std::string CurrentEffect() const override { return effect_; }

    bool HasDevice() const { return open_; }
    // What the mixer does right now (false without a device).
    bool IsEffectPlaying() const;
    bool IsMusicPlaying() const;
    int EffectVolume() const;
    int MusicVolume() const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    struct MusicDeleter {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };

    Mix_Chunk* Clip(const std::string& path);
    std::string Resolve(const std::string& path) const;
    void ApplyVolume();

    static constexpr int kEffectChannel = 0;

    std::string assetsDir_;
    bool open_ = false;
    bool muted_ = false;
    std::string effect_;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> clips_;  // null: cannot be loaded
    std::unique_ptr<Mix_Music, MusicDeleter> music_;
};

}  // namespace sdl
