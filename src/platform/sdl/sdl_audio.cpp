/*
 * Loads sounds through SDL_mixer and plays them. The constructor settles whether a device is open;
 * the mixer calls in the other methods depend on that flag, while the mute state and last effect
 * name are stored regardless. Effect clips are cached by the path as given, whereas each PlayMusic
 * call loads its file anew.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include "platform/engine/log.h"

namespace sdl {

SdlAudio::SdlAudio(std::string assetsDir, bool silent) : assetsDir_(std::move(assetsDir))
{
    // The dummy driver is picked only if the environment names none and audio is not already
    // running. The hint is cleared right after the start, so it cannot steer a later one.
    bool dummy = silent && !SDL_getenv("SDL_AUDIODRIVER") && !SDL_WasInit(SDL_INIT_AUDIO);
    if (dummy) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (dummy) SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    if (started != 0) {
        engine::Log::Error(std::string("no sound: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::Error(std::string("no sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(1);
    ApplyVolume();
}

SdlAudio::~SdlAudio()
{
    if (!open_) return;
    // Playback stops first, then clips and music are freed while the mixer is still open, and the
    // subsystem goes last.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    clips_.clear();
    music_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::Resolve(const std::string& path) const
{
    if (!path.empty() && path.front() == '/') return path;
    return assetsDir_ + "/" + path;
}

Mix_Chunk* SdlAudio::Clip(const std::string& path)
{
    auto found = clips_.find(path);
    if (found != clips_.end()) return found->second.get();
    std::unique_ptr<Mix_Chunk, ChunkDeleter> clip(Mix_LoadWAV(Resolve(path).c_str()));
    // A failed load is cached as null too, so a bad file is logged once and not read again.
    if (!clip) engine::Log::Error("sound not loaded: " + path + ": " + Mix_GetError());
    Mix_Chunk* raw = clip.get();
    clips_.emplace(path, std::move(clip));
    return raw;
}

void SdlAudio::PlayEffect(const std::string& path)
{
    effect_ = path;
    if (!open_) return;
    // Halting comes before the load, so the old effect stops even when the new clip cannot be
    // loaded.
    Mix_HaltChannel(kEffectChannel);
    if (Mix_Chunk* clip = Clip(path)) Mix_PlayChannel(kEffectChannel, clip, 0);
}

void SdlAudio::PlayMusic(const std::string& path, bool loop)
{
    if (!open_) return;
    Mix_HaltMusic();
    music_.reset(Mix_LoadMUS(Resolve(path).c_str()));
    if (!music_) {
        engine::Log::Error("music not loaded: " + path + ": " + Mix_GetError());
        return;
    }
    // -1 repeats without end, 0 plays the track once.
    Mix_PlayMusic(music_.get(), loop ? -1 : 0);
    ApplyVolume();
}

void SdlAudio::StopMusic()
{
    if (open_) Mix_HaltMusic();
}

void SdlAudio::SetMuted(bool muted)
{
    muted_ = muted;
    ApplyVolume();
}

void SdlAudio::ApplyVolume()
{
    if (!open_) return;
    int volume = muted_ ? 0 : MIX_MAX_VOLUME;
    Mix_Volume(kEffectChannel, volume);
    Mix_VolumeMusic(volume);
}

bool SdlAudio::IsEffectPlaying() const { return open_ && Mix_Playing(kEffectChannel) != 0; }
bool SdlAudio::IsMusicPlaying() const { return open_ && Mix_PlayingMusic() != 0; }
// Passing -1 to the mixer asks for the volume without changing it.
int SdlAudio::EffectVolume() const { return open_ ? Mix_Volume(kEffectChannel, -1) : 0; }
int SdlAudio::MusicVolume() const { return open_ ? Mix_VolumeMusic(-1) : 0; }

}  // namespace sdl
