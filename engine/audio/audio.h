// Sound: PCM clips, a mixer that plays voices, and the device that drains it. The mixer is
// the one piece shared with the audio thread of a real device, so it locks; everything
// else runs on the main thread. The headless device advances voices by frame time so
// one-shots end and "is playing" answers exactly as it would with speakers.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace kv {

// Interleaved float PCM in [-1, 1].
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;
  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0; }
};
using ClipPtr = std::shared_ptr<const AudioClip>;

class AudioMixer {
 public:
  using VoiceId = uint32_t;  // 0 is never a voice

  VoiceId play(ClipPtr clip, float volume, float pitch, bool loop);
  void stop(VoiceId v);
  void setVolume(VoiceId v, float volume);
  void setPitch(VoiceId v, float pitch);
  void setLoop(VoiceId v, bool loop);
  bool isPlaying(VoiceId v) const;
  // Playback position of the voice in seconds of its clip (0 when not playing).
  double position(VoiceId v) const;
  size_t voiceCount() const;
  void stopAll();

  float masterVolume() const;
  void setMasterVolume(float v);

  // Device thread: adds every voice into out (interleaved, outChannels, outRate) and
  // moves the voices on. out is overwritten.
  void mix(float* out, int frames, int outRate, int outChannels);
  // Headless: moves the voices on by this much time without producing samples.
  void advance(double seconds);

 private:
  struct Voice {
    VoiceId id;
    ClipPtr clip;
    double pos;  // in clip frames
    float volume, pitch;
    bool loop;
  };
  bool advanceVoice(Voice& v, double clipFrames);  // false when the voice ended
  mutable std::mutex mu_;
  std::vector<Voice> voices_;
  VoiceId lastId_ = 0;
  float master_ = 1.f;
};

// Where the mixer's output goes.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // False when no sound reaches the player (no device): the game still runs.
  virtual bool available() const = 0;
  // Called once per frame on the main thread with the unscaled frame time.
  virtual void frame(double /*dt*/) {}
};

class HeadlessAudioDevice final : public AudioDevice {
 public:
  explicit HeadlessAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}
  bool available() const override { return true; }
  void frame(double dt) override { mixer_.advance(dt); }

 private:
  AudioMixer& mixer_;
};

// A sound emitter on an object: one main voice (clip, loop, volume, pitch) plus any number
// of overlapping one-shots.
class AudioSource : public Component {
 public:
  ClipPtr clip;
  bool loop = false;
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void setVolume(float v);
  float pitch() const { return pitch_; }
  void setPitch(float p);
  void setLoop(bool on);

  void play();
  void stop();
  bool isPlaying() const;
  // Plays clip once on top of whatever plays; volumeScale multiplies the source volume.
  void playOneShot(ClipPtr clip, float volumeScale = 1.f);
  // How many one-shots of this source are still sounding.
  int oneShotsPlaying() const;

  void awake() override;
  void onDisable() override;
  void onDestroy() override;
  std::string_view typeName() const override { return "AudioSource"; }

 private:
  AudioMixer& mixer() const;
  float volume_ = 1.f, pitch_ = 1.f;
  AudioMixer::VoiceId voice_ = 0;
  mutable std::vector<AudioMixer::VoiceId> shots_;
};

}  // namespace kv
