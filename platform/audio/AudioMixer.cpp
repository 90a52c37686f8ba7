// AudioMixer.cpp -- voice hand-over, resampling by linear interpolation, and the mix.
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioSource.h"

namespace cg {

AudioMixer::AudioMixer(int outputRate, int outputChannels)
    : outputRate_(std::max(1, outputRate)),
      outputChannels_(std::max(1, outputChannels)),
      limiter_(outputRate_, outputChannels_) {}

void AudioMixer::AppendVoices(std::span<AudioSource* const> sources, std::vector<Voice>* out) {
  for (AudioSource* s : sources) {
    if (!s->isActiveVoice()) continue;  // reached its end in this advance
    Voice v;
    v.id = s->voiceId();
    v.clip = s->clip;
    v.time = s->exactTime();
    v.volume = s->volume;
    v.pitch = s->pitch * s->doppler();
    v.spatialGain = s->spatialGain();
    v.pan = s->pan();
    v.mute = s->mute;
    v.loop = s->loop;
    v.paused = s->isPaused();
    v.seekSerial = s->seekSerial();
    out->push_back(std::move(v));
  }
}

void AudioMixer::Submit(std::vector<Voice>& voices) {
  // A clip made on first use is made here, on the main thread, never in the device's callback.
  for (const Voice& v : voices)
    if (v.clip) v.clip->samples();
  {
    std::lock_guard lock(mutex_);
    pending_.swap(voices);
    hasPending_ = true;
  }
  // The list the device thread never took, or one it has emptied already.
  voices.clear();
}

void AudioMixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  pausedShared_ = paused;
}

void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  masterShared_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
}

void AudioMixer::TakeSnapshot() {
  {
    std::lock_guard lock(mutex_);
    paused_ = pausedShared_;
    master_ = masterShared_;
    if (!hasPending_) return;
    incoming_.swap(pending_);
    hasPending_ = false;
  }
  merged_.clear();
  merged_.reserve(incoming_.size());
  for (Voice& v : incoming_) {
    if (!v.clip || v.clip->frames() == 0) continue;
    const double rate = v.clip->sampleRate();
    const double frames = static_cast<double>(v.clip->frames());
    double target = std::clamp(v.time * rate, 0.0, frames);
    auto old = std::find_if(voices_.begin(), voices_.end(),
                            [&](const Playing& p) { return p.v.id == v.id; });
    Playing p;
    p.cursor = target;
    if (old != voices_.end() && old->v.seekSerial == v.seekSerial && old->v.clip == v.clip) {
      // Same playback: keep reading where we are unless we have drifted off the model.
      double drift = std::fabs(old->cursor - target);
      if (v.loop) drift = std::min(drift, frames - drift);
      if (drift <= kMaxDrift * rate) {
        p.cursor = old->cursor;
        p.ended = old->ended;
      }
    }
    p.v = std::move(v);
    merged_.push_back(std::move(p));
  }
  voices_.swap(merged_);
  // merged_ holds the previous voices; clearing it here drops their clips. Clips are shared
  // with the sources (and the library), so this is rarely the last reference.
  merged_.clear();
  incoming_.clear();
}

void AudioMixer::MixVoice(Playing& p, float* out, std::size_t frames, float master) {
  const AudioClip& clip = *p.v.clip;
  const std::size_t clipFrames = clip.frames();
  const double length = static_cast<double>(clipFrames);
  const double step =
      AudioSource::EffectivePitch(p.v.pitch) * static_cast<double>(clip.sampleRate()) / outputRate_;
  auto unit = [](float x) { return std::isfinite(x) ? std::clamp(x, 0.0f, 1.0f) : 0.0f; };
  const float gain = p.v.mute ? 0.0f : unit(p.v.volume) * unit(p.v.spatialGain) * master;
  const float pan = std::isfinite(p.v.pan) ? std::clamp(p.v.pan, -1.0f, 1.0f) : 0.0f;
  const int inCh = clip.channels();
  const int outCh = outputChannels_;
  // Per output channel: a mono output takes the plain gain, the first two channels are left
  // and right (the far side turned down by the pan), further channels stay silent.
  float channelGain[2] = {gain, gain};
  if (outCh >= 2) {
    channelGain[0] = gain * (1.0f - std::max(0.0f, pan));
    channelGain[1] = gain * (1.0f - std::max(0.0f, -pan));
  }
  const int used = std::min(outCh, 2);
  const float* data = clip.samples().data();
  double cursor = p.cursor;

  if (gain <= 0.0f) {
    // Silent voices still move on, so unmuting picks up where the model is.
    cursor += step * static_cast<double>(frames);
    if (cursor >= length) {
      if (p.v.loop) {
        cursor = std::fmod(cursor, length);
      } else {
        cursor = length;
        p.ended = true;
      }
    }
    p.cursor = cursor;
    return;
  }

  // One output frame with every bounds check; false once a one-shot has ended.
  auto generic = [&](std::size_t f) {
    if (cursor >= length) {
      if (!p.v.loop) {
        p.ended = true;
        cursor = length;
        return false;
      }
      cursor = std::fmod(cursor, length);
    }
    std::size_t i0 = static_cast<std::size_t>(cursor);
    std::size_t i1 = i0 + 1;
    if (i1 >= clipFrames) i1 = p.v.loop ? 0 : i0;
    float frac = static_cast<float>(cursor - static_cast<double>(i0));
    float* o = out + f * static_cast<std::size_t>(outCh);
    const float* a = data + i0 * static_cast<std::size_t>(inCh);
    const float* b = data + i1 * static_cast<std::size_t>(inCh);
    if (outCh == 1) {
      float sum = 0.0f;
      for (int c = 0; c < inCh; ++c)
        sum += a[c] + (b[c] - a[c]) * frac;
      o[0] += sum / static_cast<float>(inCh) * gain;
    } else {
      for (int c = 0; c < used; ++c) {
        int ic = std::min(c, inCh - 1);
        o[c] += (a[ic] + (b[ic] - a[ic]) * frac) * channelGain[c];
      }
    }
    cursor += step;
    return true;
  };

  std::size_t f = 0;
  while (f < frames) {
    // The common case, a mono clip on a stereo device, runs unchecked while both frames it
    // interpolates between are surely inside the clip (one frame of margin for rounding).
    std::size_t run = 0;
    if (inCh == 1 && outCh == 2 && cursor < length) {
      double room = (length - 2.0) - cursor;
      if (room > 0.0) {
        double fit = step > 0.0 ? room / step : static_cast<double>(frames);
        run = std::min(frames - f, static_cast<std::size_t>(fit));
      }
    }
    if (run == 0) {
      if (!generic(f)) break;
      ++f;
      continue;
    }
    // 32.32 fixed point: integer index and fraction without a float conversion per frame.
    constexpr double kOne = 4294967296.0;
    std::uint64_t pos = static_cast<std::uint64_t>(cursor * kOne);
    const std::uint64_t inc = static_cast<std::uint64_t>(step * kOne);
    const float left = channelGain[0], right = channelGain[1];
    float* o = out + f * 2;
    for (std::size_t k = 0; k < run; ++k) {
      std::size_t i0 = static_cast<std::size_t>(pos >> 32);
      float frac = static_cast<float>(static_cast<std::uint32_t>(pos)) * (1.0f / 4294967296.0f);
      float a = data[i0];
      float v = a + (data[i0 + 1] - a) * frac;
      o[2 * k] += v * left;
      o[2 * k + 1] += v * right;
      pos += inc;
    }
    cursor += step * static_cast<double>(run);
    f += run;
  }
  p.cursor = cursor;
}

void AudioMixer::Mix(float* out, std::size_t frames) {
  TakeSnapshot();
  const std::size_t n = frames * static_cast<std::size_t>(outputChannels_);
  std::memset(out, 0, n * sizeof(float));
  if (paused_) return;
  for (Playing& p : voices_)
    if (!p.v.paused && !p.ended) MixVoice(p, out, frames, master_);
  // Many loud sounds at once: the limiter ducks the sum ahead of its peaks, so a burst lowers
  // the rest of the mix for a moment instead of crackling. Quiet mixes pass untouched.
  limiter_.Process(out, frames);
}

std::optional<double> AudioMixer::VoicePosition(std::uint64_t id) const {
  for (const Playing& p : voices_)
    if (p.v.id == id) {
      if (p.ended) return std::nullopt;
      return p.cursor / p.v.clip->sampleRate();
    }
  return std::nullopt;
}

}  // namespace cg
