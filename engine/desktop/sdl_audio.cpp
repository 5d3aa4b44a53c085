// The SDL audio device and its silent stand-in.
#include "engine/desktop/sdl_audio.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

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

// What the device thread reads: the mixer, until the device is let go of.
struct CallbackState {
  AudioMixer* mixer;
  int channels = 2;
  int freq = 48000;
  bool released = false;  // set under the device's lock: from then on only silence
};

// Closing a device waits for what it was last given to drain (two device periods, about
// 10 ms). That wait runs on a helper thread while the game goes on quitting; the next
// device to open, or finishAudioShutdown(), waits for it first.
class DeviceCloser {
 public:
  ~DeviceCloser() { finish(); }
  // The device's callback state lives until the device is closed.
  void close(SDL_AudioDeviceID device, std::unique_ptr<CallbackState> state, bool quitSubsystem);
  void finish() {
    if (thread_.joinable()) thread_.join();
    if (quitSubsystem_) {
      quitSubsystem_ = false;
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }

 private:
  std::thread thread_;
  bool quitSubsystem_ = false;
};

DeviceCloser& closer() {
  static DeviceCloser c;
  return c;
}

void DeviceCloser::close(SDL_AudioDeviceID device, std::unique_ptr<CallbackState> state,
                         bool quitSubsystem) {
  finish();
  quitSubsystem_ = quitSubsystem;
  CallbackState* held = state.release();
  try {
    thread_ = std::thread([device, held] {
      SDL_CloseAudioDevice(device);
      delete held;
    });
  } catch (const std::system_error&) {
    SDL_CloseAudioDevice(device);  // no thread to spare: wait here
    delete held;
  }
}

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice(AudioMixer& mixer, Log& log, bool ownsSubsystem)
      : state_(std::make_unique<CallbackState>(CallbackState{&mixer})),
        mixer_(mixer),
        log_(log),
        ownsSubsystem_(ownsSubsystem) {}
  ~SdlAudioDevice() override {
    if (!device_) {
      if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    // Holding the lock means no callback is running; once released, none touches the
    // mixer again, so the engine may go while the device drains and closes.
    SDL_LockAudioDevice(device_);
    state_->released = true;
    SDL_UnlockAudioDevice(device_);
    closer().close(device_, std::move(state_), ownsSubsystem_);
  }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool open() {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // About 5 ms: a tap's click is heard with the tap, and closing the device (which waits
    // two periods for the sound to drain) is quick.
    want.samples = 256;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = state_.get();
    SDL_AudioSpec have{};
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!device_) return false;
    // Set before the device is unpaused, so the callback sees them.
    state_->channels = have.channels > 0 ? have.channels : 2;
    state_->freq = have.freq;
    log_.info(
        "Audio: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") +
        ", " + std::to_string(have.freq) + " Hz, " + std::to_string(have.channels) + " channels.");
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
  static void SDLCALL callback(void* userdata, Uint8* stream, int bytes) {
    auto& s = *static_cast<CallbackState*>(userdata);
    if (s.released) {
      std::memset(stream, 0, static_cast<size_t>(bytes));
      return;
    }
    const int frames = bytes / static_cast<int>(sizeof(float)) / s.channels;
    s.mixer->mix(reinterpret_cast<float*>(stream), frames, s.freq, s.channels);
  }

  std::unique_ptr<CallbackState> state_;
  AudioMixer& mixer_;
  Log& log_;
  bool ownsSubsystem_;
  SDL_AudioDeviceID device_ = 0;
  bool lost_ = false;
};

}  // namespace

Engine::AudioFactory sdlAudioFactory() {
  return [](AudioMixer& mixer, Log& log) -> std::unique_ptr<AudioDevice> {
    closer().finish();  // a device still closing, and SDL audio with it, goes first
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

void finishAudioShutdown() {
  closer().finish();
}

}  // namespace kv
