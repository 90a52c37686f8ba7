// ReplayFile.cpp -- the replay file's byte layout, its zlib stream and the checks on reading.
//
// Layout (numbers little-endian):
//   "CGREPLAY" | u16 format | u16 n, n bytes game version | u64 payload size |
//   u64 stream size | u32 CRC-32 of the stream | zlib stream of the payload
// Payload: the start (seed, scene, sky, key fingerprints, files), the frame count, the frames, each
// coded against the frame before it (see EncodeFrame), so a steady headless run costs a byte or
// two a frame before compression.
#include "platform/replay/ReplayFile.h"

#include <zlib.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/io/AtomicFile.h"
#include "platform/io/DeviceInfo.h"
#include "platform/replay/BuildRevision.h"

namespace cg {

namespace {

// Turns a recorded run into one compressed, checksummed byte string and back. On the way out,
// ReplayEncoder encodes the start once, appends each frame as it arrives, and wraps the result in
// a header; on the way in, DecodeReplay checks the header, unpacks the stream and walks the
// payload with a PayloadReader. Both directions carry a Previous state from frame to frame, so
// frames can only be coded and read in order from the first. The writing and reading halves must
// agree on field order and width, so they have to change together.
constexpr char kReplayMagic[8] = {'C', 'G', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr std::uint16_t kReplayFormat = 2;  // 2: the start names the sky asked for
// A ten-minute battle is well under 1 MiB before compression; this only stops a damaged size
// field from asking for all the memory there is.
constexpr std::uint64_t kMaxPayload = 256ull * 1024 * 1024;
// zlib cannot shrink data by more than about 1032 to 1.
constexpr std::uint64_t kMaxRatio = 1100;

// Frame flags.
constexpr std::uint8_t kStepChanged = 0x01;
constexpr std::uint8_t kScreenChanged = 0x02;
// This flag and kTouchScreen are the state itself: no bytes follow for them, and they are written
// afresh in each frame instead of being carried over.
constexpr std::uint8_t kSoundPaused = 0x04;
constexpr std::uint8_t kTouchScreen = 0x08;
constexpr std::uint8_t kHasClock = 0x10;
constexpr std::uint8_t kHasInput = 0x20;
constexpr std::uint8_t kHasNetwork = 0x40;
// The eight flags fill the byte, so a ninth needs a wider field and a new format number.
constexpr std::uint8_t kHasRandomCheck = 0x80;

// A time step in whole nanoseconds (a window's steps are counter ticks) or its raw bits.
constexpr std::uint8_t kStepNanoseconds = 0;
constexpr std::uint8_t kStepBits = 1;

// --- writing ---------------------------------------------------------------------------------

void PutU8(std::string& out, std::uint8_t v) {
  out.push_back(static_cast<char>(v));
}
// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02. Zero
// still takes one byte, and a full 64-bit value takes ten.
void PutVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    PutU8(out, static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  PutU8(out, static_cast<std::uint8_t>(v));
}
// Folds the sign into the lowest bit so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3. The left shift is done unsigned, while the right shift of the signed
// value yields all ones for a negative one.
std::uint64_t ZigZag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// Undoes ZigZag: 5 gives 2 from the shift and -1 from the low bit, and 2 ^ -1 is -3.
std::int64_t UnZigZag(std::uint64_t v) {
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}
// Shifts the bytes out lowest first, so the file does not depend on the machine's byte order. Bits
// above `bytes` are dropped.
void PutFixed(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    PutU8(out, static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutFloat(std::string& out, float v) {
  PutFixed(out, std::bit_cast<std::uint32_t>(v), 4);
}
// The length goes first, so a text may hold zero bytes, as the contents of files can.
void PutString(std::string& out, std::string_view s) {
  PutVarint(out, s.size());
  out.append(s);
}

// Takes the short form only when it gives back exactly the same double. A step of 0.02 is 20000000
// ns and costs five bytes with its kind; 1/60 rounds to 16666667 ns, which does not divide back to
// 1/60, so its raw bits are kept in nine.
void PutStep(std::string& out, double step) {
  const double ns = step * 1e9;
  // Below 9e15 a whole number is exact in a double (the limit is 2^53, about 9.007e15). A NaN
  // fails the first test and so goes out as raw bits.
  if (step >= 0.0 && ns < 9e15) {
    const auto whole = static_cast<std::uint64_t>(std::llround(ns));
    // The same division as in ReadStep; if one changes without the other, the test no longer
    // proves that the step survives.
    if (static_cast<double>(whole) / 1e9 == step) {
      PutU8(out, kStepNanoseconds);
      PutVarint(out, whole);
      return;
    }
  }
  PutU8(out, kStepBits);
  PutFixed(out, std::bit_cast<std::uint64_t>(step), 8);
}

// After the kind byte come only the fields that this kind uses, in the order in which ReadEvent
// takes them.
void PutEvent(std::string& out, const InputEvent& e) {
  PutU8(out, static_cast<std::uint8_t>(e.kind));
  switch (e.kind) {
    case InputEvent::Key:
      PutU8(out, static_cast<std::uint8_t>(e.key));
      PutU8(out, e.down ? 1 : 0);
      break;
    case InputEvent::MouseButton:
      PutVarint(out, ZigZag(e.number));
      PutU8(out, e.down ? 1 : 0);
      break;
    case InputEvent::MouseMove:
      PutFloat(out, e.position.x);
      PutFloat(out, e.position.y);
      break;
    case InputEvent::Axis:
      PutString(out, e.text);
      PutFloat(out, e.value);
      break;
    case InputEvent::TouchEvent:
      PutVarint(out, ZigZag(e.number));
      PutU8(out, static_cast<std::uint8_t>(e.phase));
      PutFloat(out, e.position.x);
      PutFloat(out, e.position.y);
      break;
    case InputEvent::Text:
      PutString(out, e.text);
      break;
  }
}

// One flag byte, then the flagged parts in a fixed order. A frame with the step and screen of the
// one before and nothing else to tell is that single byte. `prev` moves along just as ReadFrame
// moves its own copy, which is what lets the differences be undone.
void EncodeFrame(std::string& out, const ReplayFrame& f, ReplayEncoder::Previous& prev) {
  // Compared as bits rather than as numbers: a NaN then equals itself, and 0.0 differs from -0.0.
  const std::uint64_t stepBits = std::bit_cast<std::uint64_t>(f.step);
  const bool screenChanged = f.screenWidth != prev.width || f.screenHeight != prev.height ||
                             f.fullScreen != prev.fullScreen;
  // Either list being filled writes both, the empty one as a count of zero.
  const bool network = !f.requests.empty() || !f.answers.empty();
  std::uint8_t flags = 0;
  if (stepBits != prev.stepBits) flags |= kStepChanged;
  if (screenChanged) flags |= kScreenChanged;
  if (f.soundPaused) flags |= kSoundPaused;
  if (f.touchScreen) flags |= kTouchScreen;
  if (!f.clock.empty()) flags |= kHasClock;
  if (!f.input.empty()) flags |= kHasInput;
  if (network) flags |= kHasNetwork;
  if (f.randomCheck) flags |= kHasRandomCheck;
  PutU8(out, flags);
  if (flags & kStepChanged) PutStep(out, f.step);
  if (screenChanged) {
    PutVarint(out, ZigZag(f.screenWidth));
    PutVarint(out, ZigZag(f.screenHeight));
    PutU8(out, f.fullScreen ? 1 : 0);
  }
  if (!f.clock.empty()) {
    PutVarint(out, f.clock.size());
    for (const ReplayClockRead& r : f.clock) {
      // The lowest bit tells the two sorts of reading apart. An offset is stored whole: -3 zigzags
      // to 5 and goes out as 11. Other readings are stored as the difference from the last one:
      // 1016 after 1000 is 16, zigzagged to 32, shifted to 64, a single byte.
      if (r.offset) {
        PutVarint(out, (ZigZag(r.value) << 1) | 1);
      } else {
        // Subtracted unsigned because a signed difference of two distant values could overflow;
        // the reader's unsigned addition wraps back to the same value.
        PutVarint(out, ZigZag(static_cast<std::int64_t>(static_cast<std::uint64_t>(r.value) -
                                                        static_cast<std::uint64_t>(prev.utcMs)))
                           << 1);
        // Offsets leave this alone, so the next difference is taken from the last reading that was
        // not an offset.
        prev.utcMs = r.value;
      }
    }
  }
  if (!f.input.empty()) {
    PutVarint(out, f.input.size());
    for (const InputEvent& e : f.input)
      PutEvent(out, e);
  }
  if (network) {
    PutVarint(out, f.requests.size());
    for (const ReplayRequest& r : f.requests) {
      // The gap from the request before, also across frames: 9 after 7 is stored as 2. Numbers
      // must rise strictly, since ReadFrame refuses a gap of zero.
      PutVarint(out, r.number - prev.request);
      prev.request = r.number;
      PutString(out, r.method);
      PutString(out, r.path);
    }
    PutVarint(out, f.answers.size());
    for (const ReplayAnswer& a : f.answers) {
      // The full number, not a gap, so answers may stand in an order other than that of their
      // requests.
      PutVarint(out, a.request);
      PutVarint(out, ZigZag(a.status));
      PutString(out, a.body);
      PutString(out, a.error);
    }
  }
  // The flag tells whether there is a value, not whether it is nonzero, so a check of 0 is written
  // too.
  if (f.randomCheck) PutFixed(out, *f.randomCheck, 8);
  prev.stepBits = stepBits;
  prev.width = f.screenWidth;
  prev.height = f.screenHeight;
  prev.fullScreen = f.fullScreen;
}

// DecodeReplay reads these fields back itself, in this order, ahead of the frame count.
std::string EncodeStart(const ReplayStart& s) {
  std::string out;
  PutVarint(out, s.seed);
  PutString(out, s.scene);
  PutString(out, s.sky);
  PutString(out, s.keyFingerprints);
  PutVarint(out, s.files.size());
  for (const auto& [name, bytes] : s.files) {
    PutString(out, name);
    PutString(out, bytes);
  }
  return out;
}

// --- reading ---------------------------------------------------------------------------------

// Reads the payload; the first fault ends it, with its reason.
class PayloadReader {
 public:
  // Only a view is kept, so the payload must outlive the reader.
  explicit PayloadReader(std::string_view data) : data_(data) {}
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  bool atEnd() const { return pos_ == data_.size(); }
  std::size_t left() const { return data_.size() - pos_; }
  // Later faults are mostly the result of the first, so the first reason stays. `why` must not be
  // empty, because ok() looks at nothing else.
  void Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
  }

  // After a fault this gives 0 and no longer moves, so callers may read on to the end of a record
  // and check ok() once.
  std::uint8_t U8() {
    if (!ok() || pos_ >= data_.size()) {
      Fail("its data ends in the middle of a record");
      return 0;
    }
    return static_cast<std::uint8_t>(data_[pos_++]);
  }
  std::uint64_t Varint() {
    std::uint64_t v = 0;
    // The shift runs 0, 7, ... 63, which allows ten bytes; a tenth that still asks for more is a
    // fault.
    for (int shift = 0; shift < 64; shift += 7) {
      std::uint8_t b = U8();
      if (!ok()) return 0;
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    Fail("it holds a number longer than 64 bits");
    return 0;
  }
  // When the data ends midway the missing bytes count as zero, so the value means something only
  // while ok() holds.
  std::uint64_t Fixed(int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
      v |= static_cast<std::uint64_t>(U8()) << (8 * i);
    return v;
  }
  float Float() { return std::bit_cast<float>(static_cast<std::uint32_t>(Fixed(4))); }
  int Int() {
    std::int64_t v = UnZigZag(Varint());
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
      Fail("it holds a number out of range");
      return 0;
    }
    return static_cast<int>(v);
  }
  std::string String() {
    std::uint64_t n = Varint();
    if (!ok()) return {};
    // Tested against what is left before anything is copied, so a damaged length cannot ask for a
    // huge string or push the position past the end.
    if (n > left()) {
      Fail("a text in it runs past its end");
      return {};
    }
    std::string s(data_.substr(pos_, n));
    pos_ += n;
    return s;
  }
  // A count of records of at least `minBytes` each, bounded by what is left.
  std::size_t Count(std::size_t minBytes) {
    std::uint64_t n = Varint();
    // With 10 bytes left and records of at least 4, a count of 2 passes and 3 is refused. Callers
    // reserve memory by this count, so the bound has to come first.
    if (ok() && n > left() / std::max<std::size_t>(minBytes, 1)) {
      Fail("a count in it is larger than its data");
      return 0;
    }
    return static_cast<std::size_t>(n);
  }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
  std::string error_;
};

double ReadStep(PayloadReader& in) {
  std::uint8_t kind = in.U8();
  if (kind == kStepNanoseconds) return static_cast<double>(in.Varint()) / 1e9;
  if (kind == kStepBits) {
    double step = std::bit_cast<double>(in.Fixed(8));
    // Raw bits can spell a NaN, an infinity or a negative step, none of which may reach a replay.
    // The nanosecond form can yield none of them.
    if (!std::isfinite(step) || step < 0.0) in.Fail("it holds a time step that is no number");
    return step;
  }
  in.Fail("it holds a time step of an unknown kind");
  return 0.0;
}

// A fault does not stop the event from being built, but it is marked in the reader, and
// DecodeReplay then drops the whole replay.
InputEvent ReadEvent(PayloadReader& in) {
  InputEvent e;
  std::uint8_t kind = in.U8();
  switch (kind) {
    case InputEvent::Key: {
      std::uint8_t key = in.U8();
      if (key == 0 || key >= static_cast<std::uint8_t>(KeyCode::Count))
        in.Fail("it holds an unknown key");
      e = InputEvent::KeyChange(static_cast<KeyCode>(key), in.U8() != 0);
      break;
    }
    case InputEvent::MouseButton: {
      int button = in.Int();
      e = InputEvent::ButtonChange(button, in.U8() != 0);
      break;
    }
    case InputEvent::MouseMove: {
      // Read into a local first: C++ does not fix the order in which function arguments are
      // evaluated, and two reads in one call could swap x and y. The other kinds do the same.
      float x = in.Float();
      e = InputEvent::PointerMove(Vector2(x, in.Float()));
      break;
    }
    case InputEvent::Axis: {
      std::string name = in.String();
      e = InputEvent::AxisDelta(std::move(name), in.Float());
      break;
    }
    case InputEvent::TouchEvent: {
      int finger = in.Int();
      std::uint8_t phase = in.U8();
      if (phase > static_cast<std::uint8_t>(TouchPhase::Canceled))
        in.Fail("it holds an unknown touch phase");
      float x = in.Float();
      e = InputEvent::Finger(finger, static_cast<TouchPhase>(phase), Vector2(x, in.Float()));
      break;
    }
    case InputEvent::Text:
      e = InputEvent::Typed(in.String());
      break;
    default:
      in.Fail("it holds an input event of an unknown kind");
  }
  return e;
}

// The mirror of EncodeFrame: the same order of parts, and the same changes to `prev` at the same
// points.
ReplayFrame ReadFrame(PayloadReader& in, ReplayEncoder::Previous& prev) {
  ReplayFrame f;
  const std::uint8_t flags = in.U8();
  // Without the flag the step is that of the frame before, or for the first frame the one a fresh
  // Previous holds.
  f.step = (flags & kStepChanged) ? ReadStep(in) : std::bit_cast<double>(prev.stepBits);
  if (flags & kScreenChanged) {
    prev.width = in.Int();
    prev.height = in.Int();
    prev.fullScreen = in.U8() != 0;
  }
  f.screenWidth = prev.width;
  f.screenHeight = prev.height;
  f.fullScreen = prev.fullScreen;
  f.soundPaused = (flags & kSoundPaused) != 0;
  f.touchScreen = (flags & kTouchScreen) != 0;
  if (flags & kHasClock) {
    std::size_t n = in.Count(1);
    f.clock.reserve(n);
    for (std::size_t i = 0; i < n && in.ok(); ++i) {
      std::uint64_t v = in.Varint();
      ReplayClockRead r;
      r.offset = (v & 1) != 0;
      if (r.offset) {
        r.value = UnZigZag(v >> 1);
      } else {
        r.value = static_cast<std::int64_t>(static_cast<std::uint64_t>(prev.utcMs) +
                                            static_cast<std::uint64_t>(UnZigZag(v >> 1)));
        prev.utcMs = r.value;
      }
      f.clock.push_back(r);
    }
  }
  if (flags & kHasInput) {
    // The smallest event is an empty text: its kind and a length of zero, two bytes.
    std::size_t n = in.Count(2);
    f.input.reserve(n);
    for (std::size_t i = 0; i < n && in.ok(); ++i)
      f.input.push_back(ReadEvent(in));
  }
  if (flags & kHasNetwork) {
    // At least a one-byte gap and two empty texts.
    std::size_t n = in.Count(3);
    for (std::size_t i = 0; i < n && in.ok(); ++i) {
      ReplayRequest r;
      std::uint64_t gap = in.Varint();
      if (gap == 0) in.Fail("it numbers two requests alike");
      r.number = prev.request + gap;
      prev.request = r.number;
      r.method = in.String();
      r.path = in.String();
      f.requests.push_back(std::move(r));
    }
    // At least a number, a status and two empty texts, one byte each.
    n = in.Count(4);
    for (std::size_t i = 0; i < n && in.ok(); ++i) {
      ReplayAnswer a;
      a.request = in.Varint();
      a.status = static_cast<long>(UnZigZag(in.Varint()));
      a.body = in.String();
      a.error = in.String();
      f.answers.push_back(std::move(a));
    }
  }
  if (flags & kHasRandomCheck) f.randomCheck = in.Fixed(8);
  prev.stepBits = std::bit_cast<std::uint64_t>(f.step);
  return f;
}

struct FileHead {
  std::uint16_t format = 0;
  std::string gameVersion;
  std::uint64_t payloadSize = 0;
  std::uint64_t streamSize = 0;
  std::uint32_t crc = 0;
  std::size_t headSize = 0;
};

// Does not check bounds: the caller must know that `at + bytes` lies within `s`. The cast to
// unsigned char keeps a byte of 0x80 or more from being sign-extended over the higher bits.
std::uint64_t ReadLe(std::string_view s, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i)
    v |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  return v;
}

std::string Truncated(std::size_t have, std::size_t want) {
  return "it is truncated (" + std::to_string(have) + " of " + std::to_string(want) + " bytes)";
}

}  // namespace

// Letters, digits, dots, underscores and hyphens only, so a name has no path separator and cannot
// lead out of its directory; "." and ".." are refused by name because their characters alone would
// pass.
bool IsPlainReplayFileName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
  return true;
}

// ReadReplayFile compares this text for equality, so a different revision is enough to refuse a
// replay, even under the same app version.
std::string ReplayGameVersion() {
  return AppVersion() + " (" + CG_BUILD_REVISION + ")";
}

ReplayEncoder::ReplayEncoder(ReplayStart start, std::string gameVersion)
    : gameVersion_(std::move(gameVersion)), head_(EncodeStart(start)) {}

void ReplayEncoder::Add(const ReplayFrame& frame) {
  EncodeFrame(framesBytes_, frame, previous_);
  ++frames_;
}

// Can be called in the middle of a recording, as it changes nothing in the encoder. `extra` is
// coded against a copy of the previous state, so a later Add still continues from the last frame
// really added.
std::string ReplayEncoder::File(const ReplayFrame* extra) const {
  std::string payload = head_;
  // The count stands before the frames but is known only now, which is why the start and the
  // frames are kept in separate strings.
  PutVarint(payload, frames_ + (extra ? 1 : 0));
  payload += framesBytes_;
  if (extra) {
    Previous prev = previous_;
    EncodeFrame(payload, *extra, prev);
  }
  return WrapReplayPayload(payload, gameVersion_);
}

std::string WrapReplayPayload(std::string_view payload, std::string_view gameVersion) {
  // The worst case for this payload goes in as the room available; compress2 replaces it with the
  // size used, and the string is cut to that.
  uLongf streamSize = compressBound(payload.size());
  std::string stream(streamSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(stream.data()), &streamSize,
                reinterpret_cast<const Bytef*>(payload.data()), payload.size(),
                Z_BEST_SPEED) != Z_OK)
    throw std::system_error(std::make_error_code(std::errc::not_enough_memory),
                            "replay compression");
  stream.resize(streamSize);
  std::string file(kReplayMagic, sizeof kReplayMagic);
  PutFixed(file, kReplayFormat, 2);
  // Two bytes hold the length, so the version text must stay below 65536 bytes.
  PutFixed(file, gameVersion.size(), 2);
  file += gameVersion;
  PutFixed(file, payload.size(), 8);
  PutFixed(file, stream.size(), 8);
  PutFixed(file, crc32_z(0, reinterpret_cast<const Bytef*>(stream.data()), stream.size()), 4);
  file += stream;
  return file;
}

std::string EncodeReplay(const Replay& replay) {
  ReplayEncoder encoder(replay.start, replay.gameVersion);
  for (const ReplayFrame& f : replay.frames)
    encoder.Add(f);
  return encoder.File();
}

// Goes from the cheapest check to the dearest, so a foreign file or another build's replay is
// named as such before anything is unpacked. `*out` is written only on success and `*error` only
// on failure; an empty `requiredVersion` accepts a replay of any version.
bool DecodeReplay(std::string_view file, Replay* out, std::string* error,
                  std::string_view requiredVersion) {
  auto fail = [&](std::string why) {
    *error = std::move(why);
    return false;
  };
  if (file.size() < sizeof kReplayMagic ||
      std::memcmp(file.data(), kReplayMagic, sizeof kReplayMagic) != 0)
    return fail("it is not a Capital Guard replay");
  FileHead h;
  std::size_t at = sizeof kReplayMagic;
  if (file.size() < at + 4) return fail(Truncated(file.size(), at + 4));
  h.format = static_cast<std::uint16_t>(ReadLe(file, at, 2));
  const std::size_t versionSize = ReadLe(file, at + 2, 2);
  at += 4;
  // Tested before the rest of the header is read, because the layout after this point is known
  // only for this format.
  if (h.format != kReplayFormat)
    return fail("it is in replay format " + std::to_string(h.format) +
                ", this build reads format " + std::to_string(kReplayFormat));
  // The 20 bytes are the two 8-byte sizes and the 4-byte checksum.
  if (file.size() < at + versionSize + 20)
    return fail(Truncated(file.size(), at + versionSize + 20));
  h.gameVersion.assign(file.substr(at, versionSize));
  at += versionSize;
  h.payloadSize = ReadLe(file, at, 8);
  h.streamSize = ReadLe(file, at + 8, 8);
  h.crc = static_cast<std::uint32_t>(ReadLe(file, at + 16, 4));
  at += 20;
  h.headSize = at;
  if (!requiredVersion.empty() && h.gameVersion != requiredVersion)
    return fail("it was recorded by Capital Guard " + h.gameVersion + ", this is " +
                std::string(requiredVersion) +
                ": a replay plays only on the build that recorded it");
  // The checks above ensure that `at` is within the file, so the subtraction cannot wrap. A size
  // beyond the payload limit is taken for a damaged field rather than for a file cut short.
  if (h.streamSize > file.size() - at) {
    if (h.streamSize > kMaxPayload) return fail("it is damaged (its size field is wrong)");
    return fail(Truncated(file.size(), at + h.streamSize));
  }
  if (h.streamSize < file.size() - at) return fail("it is damaged (bytes after its end)");
  const std::string_view stream = file.substr(at);
  if (crc32_z(0, reinterpret_cast<const Bytef*>(stream.data()), stream.size()) != h.crc)
    return fail("it is damaged (its checksum does not match)");
  // Checked before the memory is allocated. A stream of 1000 bytes may claim at most 1064 * 1100 =
  // 1170400 bytes; the added 64 gives very short streams some room.
  if (h.payloadSize > kMaxPayload || h.payloadSize > (h.streamSize + 64) * kMaxRatio)
    return fail("it is damaged (its size field is wrong)");

  std::string payload(h.payloadSize, '\0');
  // Goes in as the room in the buffer and comes back as the bytes unpacked, which must match the
  // header exactly.
  uLongf got = h.payloadSize;
  int z = uncompress(reinterpret_cast<Bytef*>(payload.data()), &got,
                     reinterpret_cast<const Bytef*>(stream.data()), stream.size());
  if (z != Z_OK || got != h.payloadSize)
    return fail("it is damaged (its compressed data does not unpack)");

  Replay r;
  r.gameVersion = h.gameVersion;
  PayloadReader in(payload);
  r.start.seed = in.Varint();
  r.start.scene = in.String();
  r.start.sky = in.String();
  r.start.keyFingerprints = in.String();
  std::size_t files = in.Count(2);
  for (std::size_t i = 0; i < files && in.ok(); ++i) {
    std::string name = in.String();
    std::string bytes = in.String();
    if (in.ok() && !IsPlainReplayFileName(name))
      in.Fail("it names a save file that is not a plain name");
    r.start.files.emplace_back(std::move(name), std::move(bytes));
  }
  // A frame is at least its flag byte, so the count cannot exceed the bytes left, and the reserve
  // below is bounded too.
  std::size_t frames = in.Count(1);
  if (in.ok() && frames == 0) in.Fail("it holds no frame");
  r.frames.reserve(frames);
  // Starts from the same defaults as the encoder's, against which the first frame was coded.
  ReplayEncoder::Previous prev;
  for (std::size_t i = 0; i < frames && in.ok(); ++i) {
    r.frames.push_back(ReadFrame(in, prev));
    if (!in.ok())
      return fail("it is damaged (frame " + std::to_string(i) + ": " + in.error() + ")");
  }
  if (!in.ok()) return fail("it is damaged (" + in.error() + ")");
  // Bytes left over mean that the counts and the data disagree, even though each record could be
  // read.
  if (!in.atEnd()) return fail("it is damaged (data after its last frame)");
  *out = std::move(r);
  return true;
}

// Both a failed read and a failed decode end in false with a reason in `*error`. Unlike a bare
// DecodeReplay, this insists on the version of the running build.
bool ReadReplayFile(const std::string& path, Replay* out, std::string* error) {
  std::string bytes;
  try {
    bytes = AtomicFile::Read(path);
  } catch (const std::system_error& e) {
    *error = std::string("it cannot be read: ") + e.code().message();
    return false;
  }
  return DecodeReplay(bytes, out, error, ReplayGameVersion());
}

}  // namespace cg
