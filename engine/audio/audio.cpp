// Mixer and audio sources.
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace kv {

// Keeps a list of playing voices and sums them into output samples. Sources hold only voice ids. A
// main voice or one-shot starts through play, and from then on either mix or advance moves its
// position and removes it once it ends, so an id can outlive its voice. Calls with such an id find
// nothing and change nothing. The voice list and the master volume are shared between threads, so
// each mixer method takes the mutex before touching them.
AudioMixer::VoiceId AudioMixer::play(ClipPtr clip, float volume, float pitch, bool loop) {
  if (!clip || clip->frames() == 0) return 0;
  std::lock_guard lock(mu_);
  VoiceId id = ++lastId_;
  // After 4294967295 the counter wraps to 0, which callers read as no voice, so that value is
  // skipped.
  if (id == 0) id = ++lastId_;
  voices_.push_back({id, std::move(clip), 0.0, volume, pitch, loop});
  return id;
}

void AudioMixer::stop(VoiceId v) {
  std::lock_guard lock(mu_);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [v](const Voice& x) { return x.id == v; }),
                voices_.end());
}

void AudioMixer::stopAll() {
  std::lock_guard lock(mu_);
  voices_.clear();
}

void AudioMixer::setVolume(VoiceId v, float volume) {
  std::lock_guard lock(mu_);
  for (auto& x : voices_)
    if (x.id == v) x.volume = volume;
}

void AudioMixer::setPitch(VoiceId v, float pitch) {
  std::lock_guard lock(mu_);
  for (auto& x : voices_)
    if (x.id == v) x.pitch = pitch;
}

void AudioMixer::setLoop(VoiceId v, bool loop) {
  std::lock_guard lock(mu_);
  for (auto& x : voices_)
    if (x.id == v) x.loop = loop;
}

bool AudioMixer::isPlaying(VoiceId v) const {
  if (v == 0) return false;
  std::lock_guard lock(mu_);
  for (auto& x : voices_)
    if (x.id == v) return true;
  return false;
}

double AudioMixer::position(VoiceId v) const {
  std::lock_guard lock(mu_);
  for (auto& x : voices_)
    if (x.id == v) return x.pos / x.clip->sampleRate;
  return 0;
}

size_t AudioMixer::voiceCount() const {
  std::lock_guard lock(mu_);
  return voices_.size();
}

float AudioMixer::masterVolume() const {
  std::lock_guard lock(mu_);
  return master_;
}

void AudioMixer::setMasterVolume(float v) {
  std::lock_guard lock(mu_);
  master_ = v;
}

// The caller must hold the mutex. With 100 clip frames, a voice at 90 moved by 25 reaches 115: a
// looping one wraps to 15, any other has ended. The length is never zero because play refuses
// empty clips.
bool AudioMixer::advanceVoice(Voice& v, double clipFrames) {
  v.pos += clipFrames;
  double len = static_cast<double>(v.clip->frames());
  if (v.pos < len) return true;
  if (!v.loop) return false;
  v.pos = std::fmod(v.pos, len);
  return true;
}

void AudioMixer::advance(double seconds) {
  std::lock_guard lock(mu_);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [&](Voice& v) {
                                 // Half a second of a 44100 Hz clip at pitch 2 is 44100 clip
                                 // frames. A negative pitch counts as 0, so the voice stands still
                                 // and does not end.
                                 double step = seconds * v.clip->sampleRate * std::max(0.f, v.pitch);
                                 return !advanceVoice(v, step);
                               }),
                voices_.end());
}

void AudioMixer::mix(float* out, int frames, int outRate, int outChannels) {
  std::fill(out, out + static_cast<size_t>(frames) * static_cast<size_t>(outChannels), 0.f);
  std::lock_guard lock(mu_);
  for (auto& v : voices_) {
    const AudioClip& c = *v.clip;
    const size_t len = c.frames();
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz device at pitch 1 moves 0.5 each
    // time.
    const double step = static_cast<double>(c.sampleRate) / outRate * std::max(0.f, v.pitch);
    const float gain = v.volume * master_;
    double pos = v.pos;
    for (int f = 0; f < frames; ++f) {
      // Checked before reading, because the last step of the previous block may have left a
      // looping voice past its end.
      if (pos >= static_cast<double>(len)) {
        if (!v.loop) break;
        pos = std::fmod(pos, static_cast<double>(len));
      }
      size_t i0 = static_cast<size_t>(pos);
      // The last frame blends into the first when looping and into itself otherwise, which keeps
      // the read inside the samples.
      size_t i1 = i0 + 1 < len ? i0 + 1 : (v.loop ? 0 : i0);
      float t = static_cast<float>(pos - static_cast<double>(i0));
      for (int ch = 0; ch < outChannels; ++ch) {
        // A mono clip feeds every output channel; output channels beyond the clip's repeat its
        // last one.
        int src = std::min(ch, c.channels - 1);
        float a = c.samples[i0 * static_cast<size_t>(c.channels) + static_cast<size_t>(src)];
        float b = c.samples[i1 * static_cast<size_t>(c.channels) + static_cast<size_t>(src)];
        out[static_cast<size_t>(f) * static_cast<size_t>(outChannels) + static_cast<size_t>(ch)] +=
            (a + (b - a) * t) * gain;
      }
      pos += step;
    }
    v.pos = pos;
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) {
                                 return !v.loop && v.pos >= static_cast<double>(v.clip->frames());
                               }),
                voices_.end());
  // Soft clip so many overlapping one-shots never wrap around.
  for (int i = 0; i < frames * outChannels; ++i) out[i] = std::tanh(out[i]);
}

AudioMixer& AudioSource::mixer() const { return engine().mixer(); }

void AudioSource::awake() {
  if (playOnAwake) play();
}

void AudioSource::setVolume(float v) {
  volume_ = v;
  if (voice_) mixer().setVolume(voice_, v);
}

void AudioSource::setPitch(float p) {
  pitch_ = p;
  if (voice_) mixer().setPitch(voice_, p);
}

void AudioSource::setLoop(bool on) {
  loop = on;
  if (voice_) mixer().setLoop(voice_, on);
}

void AudioSource::play() {
  if (voice_) mixer().stop(voice_);
  // An empty clip also leaves 0 here, since the mixer refuses it.
  voice_ = clip ? mixer().play(clip, volume_, pitch_, loop) : 0;
}

void AudioSource::stop() {
  if (voice_) mixer().stop(voice_);
  voice_ = 0;
}

// The id stays set after a voice ends by itself, so the mixer has to be asked.
bool AudioSource::isPlaying() const { return voice_ && mixer().isPlaying(voice_); }

void AudioSource::playOneShot(ClipPtr c, float volumeScale) {
  if (!c) return;
  // Drops the ids of ended shots first, so the list does not grow with every sound played.
  shots_.erase(std::remove_if(shots_.begin(), shots_.end(),
                              [this](AudioMixer::VoiceId v) { return !mixer().isPlaying(v); }),
               shots_.end());
  if (auto v = mixer().play(std::move(c), volume_ * volumeScale, pitch_, false)) shots_.push_back(v);
}

int AudioSource::oneShotsPlaying() const {
  int n = 0;
  for (auto v : shots_)
    if (mixer().isPlaying(v)) ++n;
  return n;
}

// Only the main voice stops here; one-shots sound on until they end or the source is destroyed.
void AudioSource::onDisable() {
  stop();
}

void AudioSource::onDestroy() {
  stop();
  for (auto v : shots_) mixer().stop(v);
  shots_.clear();
}

}  // namespace kv
