// AudioSource.cpp -- the playback model every backend shares.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace cg {

// Keeps a source's position twice: the public float `time`, which callers may write, and a double
// that takes the small per-frame steps without float rounding. Play, Pause, UnPause and
// AdvancePlayback first take in an outside write to `time`; whichever then moves the double
// publishes it back as a float. Stop skips the first step because it resets both.
CG_REFLECT(AudioSource, CG_FIELD(clip), CG_FIELD(volume), CG_FIELD(pitch), CG_FIELD(mute),
           CG_FIELD(loop), CG_FIELD(playOnAwake), CG_FIELD(spatialBlend), CG_FIELD(time),
           CG_FIELD(minDistance), CG_FIELD(maxDistance), CG_FIELD(dopplerLevel), CG_OP(Play),
           CG_OP(Stop), CG_OP(Pause), CG_OP(UnPause), CG_OP(isPlaying))

AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      mute(o.mute),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      spatialBlend(o.spatialBlend),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      dopplerLevel(o.dopplerLevel) {}

std::uint64_t AudioSource::NextVoiceId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

double AudioSource::exactTime() const {
  return time != publishedTime_ ? static_cast<double>(time) : exactTime_;
}

void AudioSource::NoteOutsideSeek() {
  if (time == publishedTime_) return;
  // A negative or non-finite `time` becomes position 0.
  double t = std::isfinite(time) ? std::max(0.0, static_cast<double>(time)) : 0.0;
  exactTime_ = t;
  publishedTime_ = time;
  ++seekSerial_;
}

void AudioSource::Play() {
  NoteOutsideSeek();
  if (attached() && !isActiveAndEnabled()) {
    Log::Warning("Cannot play a disabled audio source: " + gameObject().path());
    return;
  }
  if (!clip) return;
  // A position at or past the end rewinds: `time` 2.5 on a 2 s clip starts at 0.
  if (exactTime_ >= clip->lengthSeconds()) exactTime_ = 0.0;
  time = publishedTime_ = static_cast<float>(exactTime_);
  playing_ = true;
  paused_ = false;
  ++seekSerial_;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  exactTime_ = 0.0;
  time = publishedTime_ = 0.0f;
  ++seekSerial_;
}

void AudioSource::Pause() {
  NoteOutsideSeek();
  // Ignored on a stopped source, so paused_ is never true without playing_.
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
  NoteOutsideSeek();
  if (playing_) paused_ = false;
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::AdvancePlayback(double realSeconds) {
  NoteOutsideSeek();
  if (!playing_ || paused_) return;
  double length = clip ? clip->lengthSeconds() : 0.0;
  // Covers a missing or empty clip, and keeps a zero length out of the fmod below.
  if (length <= 0.0) {
    Stop();
    return;
  }
  // Doppler is multiplied in before the clamp, so kMaxPitch limits the product.
  double step = std::max(0.0, realSeconds) * EffectivePitch(pitch * doppler_);
  double t = exactTime_ + step;
  if (t >= length) {
    if (!loop) {
      Stop();
      return;
    }
    // Keeps the overshoot: 1.9 s plus a 0.3 s step in a 2 s clip lands on 0.2.
    t = std::fmod(t, length);
  }
  exactTime_ = t;
  time = publishedTime_ = static_cast<float>(t);
}

}  // namespace cg
