// AudioSource.h -- a sound player on a scene object: clip, volume, pitch, mute, loop, position.
//
// Playback runs on real (unscaled) time x pitch, so a game paused by a time scale of 0 keeps its
// sounds going until something pauses them (AudioControl does): the menu's clicks still sound.
// - Play() starts from `time` (0 unless set, or where Pause() left it) and keeps playing until
//   the clip end: a non-looping source then stops and its `time` returns to 0; a looping one
//   wraps. To restart a playing source from the top, set `time` = 0 (or Stop()) and Play().
// - Pause() holds the position (isPlaying() is false while paused); UnPause() resumes it.
// - Stop() ends playback and returns `time` to 0.
// - A muted source keeps advancing silently; pitch 0 holds it in place (negative counts as 0,
//   and anything above kMaxPitch as kMaxPitch).
// - A source plays only while its object is active and it is enabled: Play() on an inactive
//   or disabled source warns and does nothing, and deactivating or disabling a started source
//   stops it (at the end of that frame); when it comes back, a playOnAwake source starts again.
// - Sources advance only once an AudioSystem is installed on the world (InstallAudio); a
//   global pause holds them all.
// A copy (template instantiation) takes the settings, not the playback: it starts stopped at
// `time` 0 and plays at once only with `playOnAwake`.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace cg {

class AudioSource : public Behaviour {
  CG_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o);

  AudioClipPtr clip;
  float volume = 1.0f;  // 0..1 (clamped when mixed)
  float pitch = 1.0f;   // playback speed factor; also shifts the tone
  bool mute = false;
  bool loop = false;
  bool playOnAwake = false;
  float spatialBlend = 0.0f;  // 0 = 2D, 1 = fully 3D: fades with distance and pans
  float time = 0.0f;          // playback position in seconds, settable
  // 3D fade: full volume up to minDistance, then minDistance / distance, held from maxDistance.
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  // 0 none .. 1 full: a 3D source's pitch rises as it closes on the listener and falls as it
  // draws away (speed of sound 343 units/s), so a passing jet is heard passing.
  float dopplerLevel = 0.0f;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }
  // Started and not stopped, paused or not: what a mixer has to keep a voice for.
  bool isActiveVoice() const { return playing_; }

  void Awake() override;

  // Engine side. Advances a playing, unpaused source by `realSeconds` x pitch; wraps or stops
  // at the clip end. Called once a frame by the audio backend.
  void AdvancePlayback(double realSeconds);
  static constexpr float kMaxPitch = 16.0f;
  // The speed factor playback really uses for a `pitch` value (shared with the mixers).
  static double EffectivePitch(float pitch) {
    return std::isfinite(pitch) ? std::clamp(static_cast<double>(pitch), 0.0, double{kMaxPitch})
                                : 0.0;
  }
  // Set each frame by the audio system from the listener: the 3D fade factor (1 for 2D) and
  // the stereo position (-1 left .. 1 right).
  void SetSpatialMix(float gain, float pan) {
    spatialGain_ = gain;
    pan_ = pan;
  }
  float spatialGain() const { return spatialGain_; }
  float pan() const { return pan_; }
  // The pitch factor of the source's motion (1 without Doppler); playback runs at pitch x it.
  float doppler() const { return doppler_; }
  void SetDoppler(float factor) { doppler_ = factor; }
  // A number unique to this source for its lifetime, to key mixer voices.
  std::uint64_t voiceId() const { return voiceId_; }
  // Changes whenever the position jumps (Play, Stop, `time` written from outside), so a
  // mixer knows to move its read position instead of playing on.
  std::uint32_t seekSerial() const { return seekSerial_; }
  // The position as a double, at full precision between frames.
  double exactTime() const;

 private:
  static std::uint64_t NextVoiceId();
  void NoteOutsideSeek();

  bool playing_ = false;
  bool paused_ = false;
  double exactTime_ = 0.0;      // follows `time`, finer
  float publishedTime_ = 0.0f;  // `time` as last written here; a difference means a seek
  std::uint32_t seekSerial_ = 0;
  friend class AudioSystem;
  bool seenEnabled_ = false;   // the audio system has met it active and enabled
  bool seenDisabled_ = false;  // ... and then inactive or disabled
  float spatialGain_ = 1.0f;
  float pan_ = 0.0f;
  float doppler_ = 1.0f;
  float lastDistance_ = -1.0f;  // to the listener at the last spatial step; < 0: none yet
  std::uint64_t voiceId_ = NextVoiceId();
};

}  // namespace cg
