/*
 * Plays music and effects on an SDL_mixer device that open() prepares and the destructor shuts
 * down. Effects go through effectFor, which loads each file once and keeps the chunk in effects_
 * until destruction, while music_ holds a single track that the next one replaces.
 * channelEffectIds_ links AudioEngine's ids to mixer channels, so an id can be stopped without
 * knowing its channel.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

// The number of effects that can sound at once; a further one is refused.
constexpr int kEffectChannels = 16;
constexpr int kSampleRate = 44100;
// SDL_mixer counts this in sample frames: 1024 / 44100 is about 23 ms per buffer. A larger value
// delays sounds more.
constexpr int kChunkBytes = 1024;

std::string fullPath(const std::string& file) { return FileUtils::getInstance().fullPathForFilename(file); }

// Effects are decoded whole, so the file can close at once. Closing it here
// rather than handing it to SDL_mixer also covers files too short to be
// sound, which SDL_mixer would leave open.
Mix_Chunk* loadChunk(const std::string& path) {
  SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
  if (!source) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
  SDL_RWclose(source);
  return chunk;
}

// Why a file at `path` ("" when the asset roots lack it) did not load.
const char* loadFailure(const std::string& path) { return path.empty() ? "no such file" : Mix_GetError(); }

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    KOVO_LOG("Audio: no sound device (%s); playing silently", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
    KOVO_LOG("Audio: cannot open the sound device (%s); playing silently", Mix_GetError());
    // Undoes the steps above in reverse order, leaving nothing initialized for a caller that gets
    // null.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend);
}

// Mix_AllocateChannels returns how many channels there are, which gives one slot per channel; 0
// means no effect.
SdlMixerAudioBackend::SdlMixerAudioBackend()
    : channelEffectIds_(static_cast<size_t>(Mix_AllocateChannels(kEffectChannels)), 0) {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
  // Playback halts before the music and chunks are freed, and they are freed before the device
  // closes. Channel -1 means all channels.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [file, chunk] : effects_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerAudioBackend::toMixerVolume(float volume) {
  // Rounds to the nearest step: 0.5 gives 64, and 0.3 gives 38 (from 38.4).
  return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

bool SdlMixerAudioBackend::playMusic(const std::string& file, bool loop) {
  const std::string path = fullPath(file);
  // The new track is loaded before the old one is touched, so a missing or unreadable file does
  // not interrupt the music.
  Mix_Music* music = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
  if (!music) {
    KOVO_LOG("%s: cannot load music (%s)", file.c_str(), loadFailure(path));
    return false;
  }
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = music;
  // Here the count is the number of plays, so 1 plays once; Mix_PlayChannel below counts repeats,
  // so there 0 plays once. In both, -1 loops without end.
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
    KOVO_LOG("%s: cannot play music (%s)", file.c_str(), Mix_GetError());
    return false;
  }
  return true;
}

void SdlMixerAudioBackend::pauseMusic() { Mix_PauseMusic(); }

void SdlMixerAudioBackend::resumeMusic() { Mix_ResumeMusic(); }

void SdlMixerAudioBackend::stopMusic() { Mix_HaltMusic(); }

void SdlMixerAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(toMixerVolume(volume)); }

// The cache key is the name as given, not the full path. Failures are not cached, so each new try
// searches and logs again.
Mix_Chunk* SdlMixerAudioBackend::effectFor(const std::string& file) {
  auto found = effects_.find(file);
  if (found != effects_.end()) return found->second;
  const std::string path = fullPath(file);
  Mix_Chunk* chunk = path.empty() ? nullptr : loadChunk(path);
  if (!chunk) {
    KOVO_LOG("%s: cannot load sound effect (%s)", file.c_str(), loadFailure(path));
    return nullptr;
  }
  effects_.emplace(file, chunk);
  return chunk;
}

bool SdlMixerAudioBackend::preloadEffect(const std::string& file) { return effectFor(file) != nullptr; }

bool SdlMixerAudioBackend::playEffect(unsigned id, const std::string& file, bool loop) {
  Mix_Chunk* chunk = effectFor(file);
  if (!chunk) return false;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || static_cast<size_t>(channel) >= channelEffectIds_.size()) return false;  // all channels busy
  // Overwrites the id of the effect that used this channel before, so stopping that older id no
  // longer finds it.
  channelEffectIds_[static_cast<size_t>(channel)] = id;
  return true;
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
  // A channel that finished may already carry a newer effect: only the
  // channel still owned by this id is halted.
  for (size_t channel = 0; channel < channelEffectIds_.size(); ++channel) {
    if (channelEffectIds_[channel] != id) continue;
    channelEffectIds_[channel] = 0;
    if (Mix_Playing(static_cast<int>(channel))) Mix_HaltChannel(static_cast<int>(channel));
  }
}

// The volume belongs to the channels, not the chunks, so effects started later get it too.
void SdlMixerAudioBackend::setEffectsVolume(float volume) { Mix_Volume(-1, toMixerVolume(volume)); }

}  // namespace eng
