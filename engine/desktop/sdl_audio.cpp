// The SDL audio device and its silent stand-in.
#include "engine/desktop/sdl_audio.h"

#include <SDL.h>

#include <string>

namespace kv {

namespace {

// No sound reaches the player, but time still passes for the voices.
class SilentAudioDevice final : public AudioDevice {
 public:
  explicit SilentAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}
  bool available() const override { return false; }
  void frame(double dt) override { mixer_.advance(dt); }

 private:
  AudioMixer& mixer_;
};

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice(AudioMixer& mixer, Log& log, bool ownsSubsystem)
      : mixer_(mixer), log_(log), ownsSubsystem_(ownsSubsystem) {}
  ~SdlAudioDevice() override {
    // Closing waits for a running callback, so the mixer is never used after this.
    if (device_) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool open() {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // About 5 ms: a tap's click is heard with the tap, and closing the device (which waits
    // for the device thread's current period) does not hold up quitting.
    want.samples = 256;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have_,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!device_) return false;
    log_.info("Audio: " +
              std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + ", " +
              std::to_string(have_.freq) + " Hz, " + std::to_string(have_.channels) + " channels.");
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  bool available() const override { return !lost_; }

  void frame(double dt) override {
    // A device unplugged while playing stops calling back; from then on time moves the
    // voices on as it does with no device.
    if (!lost_ && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
      lost_ = true;
      log_.warn("Audio device lost: " + std::string(SDL_GetError()) +
                "; the game continues silently.");
    }
    if (lost_) mixer_.advance(dt);
  }

 private:
  static void SDLCALL callback(void* self, Uint8* stream, int bytes) {
    auto& d = *static_cast<SdlAudioDevice*>(self);
    const int channels = d.have_.channels > 0 ? d.have_.channels : 2;
    const int frames = bytes / static_cast<int>(sizeof(float)) / channels;
    d.mixer_.mix(reinterpret_cast<float*>(stream), frames, d.have_.freq, channels);
  }

  AudioMixer& mixer_;
  Log& log_;
  bool ownsSubsystem_;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec have_{};
  bool lost_ = false;
};

}  // namespace

Engine::AudioFactory sdlAudioFactory() {
  return [](AudioMixer& mixer, Log& log) -> std::unique_ptr<AudioDevice> {
    bool ownsSubsystem = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.warn("No audio device: " + std::string(SDL_GetError()) +
                 "; the game continues silently.");
        return std::make_unique<SilentAudioDevice>(mixer);
      }
      ownsSubsystem = true;
    }
    auto device = std::make_unique<SdlAudioDevice>(mixer, log, ownsSubsystem);
    if (!device->open()) {
      log.warn("No audio device: " + std::string(SDL_GetError()) +
               "; the game continues silently.");
      return std::make_unique<SilentAudioDevice>(mixer);
    }
    return device;
  };
}

}  // namespace kv
