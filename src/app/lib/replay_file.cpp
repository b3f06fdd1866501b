/*
 * Turns a list of replay events into a compact byte file and back. On the way out, ReplayWriter
 * gathers encoded events in a body, and Finish wraps it with the magic, the format, the JSON
 * header, an End event and a checksum. On the way in, ReadReplay checks the size, magic, format,
 * checksum and header in that order before it walks the events. ByteReader carries the first error
 * through the whole walk, so the helpers can report a failure without a return value. The payload
 * order in ReplayWriter::Add and ReadEvent must stay the same, or files stop reading back.
 */
#include "app/lib/replay_file.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/lib/game_pause.h"
#include "platform/base/json_input.h"
#include "platform/base/utf8.h"

namespace ma {
namespace {

constexpr char kMagic[8] = {'M', 'A', 'R', 'E', 'P', 'L', 'A', 'Y'};

// The xor comes before the multiply, which is what makes this the 1a variant; swapping them
// changes the checksum of existing files. The loop variable is unsigned so that bytes from 0x80 up
// are not sign-extended into the upper bits of the hash.
std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001B3ULL;
  }
  return h;
}

// Shifting the low byte out first fixes the order as little-endian whatever the machine: 1 is
// written as 01 00 00 00.
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Seven bits go into each byte, lowest first, and the top bit says that more follow. 300 becomes
// AC 02: its low seven bits are 2C, marked with 80, and 300 >> 7 leaves 2. Values below 128, such
// as most short frame gaps, take one byte.
void PutVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}
// The bit pattern is stored rather than a rounded number, so an axis value replays exactly as it
// was recorded.
void PutF32(std::string& out, float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  PutU32(out, bits);
}
void PutString(std::string& out, const std::string& s) {
  PutVarint(out, s.size());
  out += s;
}
// Moves the sign to the lowest bit so that small negative numbers stay short as varints: 0, -1, 1,
// -2 become 0, 1, 2, 3. A plain cast of -1 would set all 64 bits and take ten bytes.
std::uint64_t ZigZag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// The low bit selects the mask, 0 or -1, that restores the sign: 3 gives 1 ^ -1, which is -2.
std::int64_t UnZigZag(std::uint64_t v) {
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// Reads the bytes front to back; any read past the end or out of its bounds sets the
// error once and every later read gives zero.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Only the first reason is kept, since later ones tend to follow from it. The reason must not be
  // empty, because failed() tests for a non-empty text.
  void Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
  }
  std::size_t offset() const { return at_; }
  std::size_t left() const { return bytes_.size() - at_; }
  // Returns a view into the caller's bytes, not a copy. A request for too much consumes nothing
  // and fails the reader.
  std::string_view Take(std::size_t n) {
    if (failed()) return {};
    if (n > left()) {
      Fail("truncated at byte " + std::to_string(bytes_.size()));
      return {};
    }
    std::string_view out = bytes_.substr(at_, n);
    at_ += n;
    return out;
  }
  // The zero given on failure looks like a real zero byte, so callers must ask failed() before
  // they trust the value.
  std::uint8_t U8() {
    auto b = Take(1);
    return b.empty() ? 0 : static_cast<std::uint8_t>(b[0]);
  }
  std::uint32_t U32() {
    auto b = Take(4);
    std::uint32_t v = 0;
    // The step through unsigned char keeps a byte such as 0xFF from being sign-extended over the
    // higher bytes. After a failed Take the view is empty, the loop does not run and the result is
    // zero.
    for (std::size_t i = 0; i < b.size(); ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])) << (8 * i);
    return v;
  }
  std::uint64_t U64() {
    auto b = Take(8);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < b.size(); ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(b[i])) << (8 * i);
    return v;
  }
  std::uint64_t Varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = U8();
      if (failed()) return 0;
      // The tenth byte lands at shift 63, where a 64-bit number has one bit left. Anything above 1
      // there would overflow or ask for an eleventh byte, so it is refused.
      if (shift == 63 && b > 1) break;
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return v;
    }
    Fail("a number too long at byte " + std::to_string(at_));
    return 0;
  }
  float F32() {
    const std::uint32_t bits = U32();
    float v = 0.0f;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  std::string String(std::size_t max, const char* what) {
    const std::uint64_t n = Varint();
    if (failed()) return {};
    // The length is compared while still 64 bits wide, before the narrowing cast below and before
    // any text is allocated.
    if (n > max) {
      Fail(std::string(what) + " of " + std::to_string(n) + " bytes (at most " + std::to_string(max) + ")");
      return {};
    }
    return std::string(Take(static_cast<std::size_t>(n)));
  }

 private:
  std::string_view bytes_;
  // Only Take moves this, after checking against left(), so it never passes the end and the
  // unsigned subtraction in left() cannot wrap.
  std::size_t at_ = 0;
  std::string error_;
};

// UTF-8 that decodes without a replacement it did not hold.
bool IsValidUtf8(const std::string& s) { return EncodeUtf8(DecodeUtf8(s)) == s; }
bool ValidName(const std::string& s) { return !s.empty() && IsValidUtf8(s); }
// The bound is the enumerator WindowUnfocused, so a reason added after it is refused until the
// bound moves too.
bool PauseReasonFromIndex(std::uint8_t index, PauseReason& out) {
  if (index > static_cast<std::uint8_t>(PauseReason::WindowUnfocused)) return false;
  out = static_cast<PauseReason>(index);
  return true;
}

// A JSON document inside an event: an object that the game's outside-JSON reader takes.
bool ValidDocument(const std::string& text) {
  JsonInput in = ParseOutsideJson(text);
  return in.value && in.value->is_object();
}

// Refuses the event `e` for `what`, naming its frame.
void FailAt(ByteReader& r, const ReplayEvent& e, const std::string& what) {
  r.Fail("frame " + std::to_string(e.frame) + ": " + what);
}

// An event with no keys is refused as well as one with too many. The count is checked before the
// loop, so a damaged count cannot make the list grow.
void ReadKeys(ByteReader& r, ReplayEvent& e) {
  const std::uint64_t n = r.Varint();
  if (n == 0 || n > kMaxReplayKeysPerFrame) {
    FailAt(r, e, std::to_string(n) + " keys in one frame");
    return;
  }
  for (std::uint64_t i = 0; i < n && !r.failed(); ++i) {
    e.keys.push_back(r.String(kMaxReplayName, "a key name"));
    if (!r.failed() && !ValidName(e.keys.back())) FailAt(r, e, "a key without a name");
  }
}

// A click, or a text typed into a field: the object by name and ordinal.
void ReadWidgetEvent(ByteReader& r, ReplayEvent& e) {
  e.name = r.String(kMaxReplayName, "an object name");
  const std::uint64_t ordinal = r.Varint();
  if (ordinal > 1'000'000) FailAt(r, e, "an object ordinal out of range");
  // An ordinal refused above is still narrowed here, but the reader has failed by then and
  // ReadReplayEvents drops the event.
  e.ordinal = static_cast<std::uint32_t>(ordinal);
  if (e.kind == ReplayEventKind::Text) {
    e.text = r.String(kMaxReplayText, "a typed text");
    if (!r.failed() && !IsValidUtf8(e.text)) FailAt(r, e, "a typed text that is not UTF-8");
  }
  if (!r.failed() && !ValidName(e.name)) FailAt(r, e, "an object without a name");
}

void ReadPause(ByteReader& r, ReplayEvent& e) {
  e.reason = r.U8();
  const std::uint8_t on = r.U8();
  PauseReason reason{};
  if (!r.failed() && (!PauseReasonFromIndex(e.reason, reason) || on > 1)) FailAt(r, e, "an unknown pause");
  e.on = on == 1;
}

void ReadEvent(ByteReader& r, ReplayEvent& e) {
  switch (e.kind) {
    case ReplayEventKind::End:
    case ReplayEventKind::RoundStart:
    case ReplayEventKind::RoundEnd:
      break;
    case ReplayEventKind::Axes:
      e.horizontal = r.F32();
      e.vertical = r.F32();
      // The comparisons are negated rather than written as > 1 so that NaN is refused too: every
      // ordered comparison with NaN is false.
      if (!(std::fabs(e.horizontal) <= 1.0f) || !(std::fabs(e.vertical) <= 1.0f)) FailAt(r, e, "an axis outside -1..1");
      break;
    case ReplayEventKind::Keys: ReadKeys(r, e); break;
    case ReplayEventKind::Click:
    case ReplayEventKind::Text: ReadWidgetEvent(r, e); break;
    case ReplayEventKind::Remote:
    case ReplayEventKind::Ads:
      e.text = r.String(kMaxReplayDocument, "a document");
      if (!r.failed() && !ValidDocument(e.text)) FailAt(r, e, "a document that is not a JSON object");
      break;
    case ReplayEventKind::Clock:
      e.read = r.Varint();
      e.value = UnZigZag(r.Varint());
      if (!r.failed() && e.read == 0) FailAt(r, e, "a clock read numbered 0");
      break;
    case ReplayEventKind::Pause: ReadPause(r, e); break;
    case ReplayEventKind::Checkpoint:
      // The number of parts is not stored, so a change in the array's size changes the layout of
      // the file.
      for (auto& part : e.hash.parts) part = r.U64();
      break;
  }
}

// A missing key and a value of the wrong type both come back as false, so the callers have one
// failure path and no JSON exception leaves the header check.
template <typename T>
bool HeaderField(const nlohmann::json& h, const char* key, T& out) {
  auto it = h.find(key);
  if (it == h.end()) return false;
  try {
    out = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  return true;
}

// Stops at the first field that does not fit and leaves the reason in `error`. Keys it does not
// know are ignored. The "frames" value is not taken from here: ReadReplayEvents sets it from the
// End event.
std::optional<ReplayHeader> ParseHeader(const nlohmann::json& h, std::string& error) {
  ReplayHeader out;
  auto fail = [&](const std::string& why) {
    error = "the header " + why;
    return std::nullopt;
  };
  if (!h.is_object()) return fail("is not a JSON object");
  if (!HeaderField(h, "gameVersion", out.gameVersion)) return fail("has no game version");
  // Asking for an unsigned number refuses a negative or fractional seed, which a plain conversion
  // would quietly turn into another seed.
  if (!h.contains("seed") || !h["seed"].is_number_unsigned()) return fail("has no seed");
  out.seed = h["seed"].get<std::uint64_t>();
  if (!HeaderField(h, "bots", out.bots) || out.bots < -1 || out.bots > 100000) return fail("has no bot count");
  if (!HeaderField(h, "food", out.food) || out.food < -1 || out.food > 1000000) return fail("has no food count");
  if (!HeaderField(h, "battleMode", out.battleMode) || (out.battleMode != "bites" && out.battleMode != "simple"))
    return fail("has no battle mode");
  if (!HeaderField(h, "editor", out.editor)) return fail("has no editor flag");
  if (!HeaderField(h, "ads", out.ads) || out.ads.size() > kMaxReplayName) return fail("has no ads answers");
  if (!HeaderField(h, "videoFrames", out.videoFrames) || out.videoFrames < 1 || out.videoFrames > 100000)
    return fail("has no video length");
  if (!HeaderField(h, "recordNotSaved", out.recordNotSaved)) return fail("has no record flag");
  if (!h.contains("prefs") || !h["prefs"].is_object()) return fail("has no record");
  for (const auto& [key, value] : h["prefs"].items())
    if (key.empty() || key.size() > kMaxReplayName || !(value.is_number_integer() || value.is_string()))
      return fail("has a record value that is neither a whole number nor a text");
  out.prefs = h["prefs"];
  if (!h.contains("remote") || !h["remote"].is_object()) return fail("has no tuning");
  out.remote = h["remote"];
  // The round is the one optional part; without it the header keeps its default empty object.
  if (h.contains("round")) {
    if (!h["round"].is_object()) return fail("has a round that is not an object");
    out.round = h["round"];
  }
  return out;
}

}  // namespace

void ReplayWriter::Add(const ReplayEvent& e) {
  // Frames must not run backwards in the stream. After an event at frame 120, one at 125 is stored
  // as 5, while one at 118 is stored as 0 and reads back as frame 120. An unguarded subtraction
  // would wrap to a huge gap that the reader refuses.
  const std::uint64_t delta = e.frame >= lastFrame_ ? e.frame - lastFrame_ : 0;
  lastFrame_ = std::max(lastFrame_, e.frame);
  PutVarint(body_, delta);
  body_.push_back(static_cast<char>(e.kind));
  switch (e.kind) {
    case ReplayEventKind::End:
    case ReplayEventKind::RoundStart:
    case ReplayEventKind::RoundEnd:
      break;
    case ReplayEventKind::Axes:
      PutF32(body_, e.horizontal);
      PutF32(body_, e.vertical);
      break;
    case ReplayEventKind::Keys:
      PutVarint(body_, e.keys.size());
      for (const std::string& k : e.keys) PutString(body_, k);
      break;
    case ReplayEventKind::Click:
    case ReplayEventKind::Text:
      PutString(body_, e.name);
      PutVarint(body_, e.ordinal);
      if (e.kind == ReplayEventKind::Text) PutString(body_, e.text);
      break;
    case ReplayEventKind::Remote:
    case ReplayEventKind::Ads:
      PutString(body_, e.text);
      break;
    case ReplayEventKind::Clock:
      PutVarint(body_, e.read);
      PutVarint(body_, ZigZag(e.value));
      break;
    case ReplayEventKind::Pause:
      body_.push_back(static_cast<char>(e.reason));
      body_.push_back(static_cast<char>(e.on ? 1 : 0));
      break;
    case ReplayEventKind::Checkpoint:
      for (std::uint64_t part : e.hash.parts) PutU64(body_, part);
      break;
  }
}

// The names written here are the ones ParseHeader looks up, so a renamed key must change in both
// places.
nlohmann::json ReplayHeaderJson(const ReplayHeader& h) {
  return nlohmann::json{{"game", "monster-arena"},     {"gameVersion", h.gameVersion},
                        {"format", kReplayFormat},     {"seed", h.seed},
                        {"bots", h.bots},              {"food", h.food},
                        {"battleMode", h.battleMode},  {"editor", h.editor},
                        {"ads", h.ads},                {"videoFrames", h.videoFrames},
                        {"recordNotSaved", h.recordNotSaved}, {"prefs", h.prefs},
                        {"remote", h.remote},          {"round", h.round},
                        {"frames", h.frames},          {"checkpointEvery", kReplayCheckpointEvery}};
}

// Works on copies and leaves the body as it is, so a file can be made in the middle of a recording
// and events can still be added afterwards.
std::string ReplayWriter::Finish(const ReplayHeader& header, std::uint64_t endFrame) const {
  ReplayHeader h = header;
  // The End event may not come before the last event: with an end frame of 100 and a last event at
  // 120 the file ends at 120, and the gap written below is 0 instead of a wrapped number.
  h.frames = std::max(endFrame, lastFrame_);
  const std::string headerText = DumpJson(ReplayHeaderJson(h));
  std::string out(kMagic, sizeof kMagic);
  PutU32(out, kReplayFormat);
  PutU32(out, static_cast<std::uint32_t>(headerText.size()));
  out += headerText;
  out += body_;
  PutVarint(out, h.frames - lastFrame_);
  out.push_back(static_cast<char>(ReplayEventKind::End));
  // The hash is computed before PutU64 appends to the string, so it covers everything from the
  // magic to the End event but not itself.
  PutU64(out, Fnv1a(out));
  return out;
}

// The events must not hold an End of their own: Finish adds one, and the reader refuses bytes
// after the first.
std::string EncodeReplay(const ReplayData& data) {
  ReplayWriter writer;
  for (const ReplayEvent& e : data.events) writer.Add(e);
  return writer.Finish(data.header, data.header.frames);
}

namespace {

// The events after the header, up to the end event: false with `error` filled in when
// they are damaged or inconsistent.
bool ReadReplayEvents(ByteReader& body, ReplayData& out, std::string& error) {
  auto refuse = [&](const std::string& why) {
    error = why;
    return false;
  };
  std::uint64_t frame = 0;
  std::uint64_t lastCheckpoint = 0;
  bool ended = false;
  while (!body.failed() && body.left() > 0) {
    if (ended) return refuse("damaged: bytes after the end");
    const std::uint64_t delta = body.Varint();
    if (body.failed()) break;
    // The gap is tested alone first because a value near the 64-bit limit could wrap the sum back
    // to a small, acceptable frame.
    if (delta > kMaxReplayFrames || frame + delta > kMaxReplayFrames)
      return refuse("inconsistent: an event past " + std::to_string(kMaxReplayFrames) + " frames");
    frame += delta;
    ReplayEvent e;
    e.frame = frame;
    const std::uint8_t kind = body.U8();
    if (body.failed()) break;
    // This check must come before the cast below. RoundEnd is the highest kind, so a kind added
    // after it needs a new bound here.
    if (kind > static_cast<std::uint8_t>(ReplayEventKind::RoundEnd))
      return refuse("damaged: an unknown event kind " + std::to_string(kind) + " at frame " + std::to_string(frame));
    e.kind = static_cast<ReplayEventKind>(kind);
    ReadEvent(body, e);
    if (body.failed()) break;
    if (e.kind == ReplayEventKind::End) {
      ended = true;
      out.header.frames = frame;
      continue;
    }
    if (e.kind == ReplayEventKind::Checkpoint) {
      // Frames never decrease, so this catches a second checkpoint on the same frame, such as 60
      // followed by 60. Zero stands for no checkpoint yet, which lets a first one at frame 0
      // through.
      if (e.frame <= lastCheckpoint && lastCheckpoint != 0)
        return refuse("inconsistent: two checkpoints at frame " + std::to_string(e.frame));
      lastCheckpoint = e.frame;
    }
    if (out.events.size() >= kMaxReplayEvents)
      return refuse("more than " + std::to_string(kMaxReplayEvents) + " events");
    out.events.push_back(std::move(e));
  }
  // The reader's own error is reported before the missing end, since a read that fails also leaves
  // the loop without an End event.
  if (body.failed()) return refuse("damaged: " + body.error());
  if (!ended) return refuse("truncated: the file has no end");
  if (out.events.empty() || out.header.frames == 0) return refuse("inconsistent: a replay of no frames");
  return true;
}

}  // namespace

std::optional<ReplayData> ReadReplay(std::string_view bytes, std::string& error) {
  auto refuse = [&](const std::string& why) {
    error = why;
    return std::nullopt;
  };
  if (bytes.size() > kMaxReplayBytes)
    return refuse("the file is " + std::to_string(bytes.size()) + " bytes, more than a replay may be (" +
                  std::to_string(kMaxReplayBytes) + ")");
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return refuse("not a replay file");
  ByteReader r(bytes.substr(sizeof kMagic));
  const std::uint32_t format = r.U32();
  if (r.failed()) return refuse("truncated: the file ends in its format number");
  if (format > kReplayFormat)
    return refuse("made by a newer game (replay format " + std::to_string(format) + ", this game reads up to " +
                  std::to_string(kReplayFormat) + ")");
  if (format == 0) return refuse("an unknown replay format 0");
  // The checksum covers everything but itself: a damaged byte anywhere is found first.
  if (bytes.size() < sizeof kMagic + 16) return refuse("truncated: too short for a replay");
  // The check above asks for 16 bytes beyond the magic: 4 for the format, 4 for the header length
  // and 8 for the checksum. That keeps this subtraction from cutting into the fixed fields.
  const std::string_view covered = bytes.substr(0, bytes.size() - 8);
  ByteReader tail(bytes.substr(bytes.size() - 8));
  const std::uint32_t headerBytes = r.U32();
  if (headerBytes > kMaxReplayHeaderBytes || headerBytes > r.left())
    return refuse("truncated or damaged: a header of " + std::to_string(headerBytes) + " bytes");
  const std::string_view headerText = r.Take(headerBytes);
  // The mismatch alone refuses the file; the bytes left only choose the message. An End event
  // takes at least 2 bytes and the checksum 8, so fewer than 10 after the header means that the
  // end is missing.
  if (tail.U64() != Fnv1a(covered)) {
    return refuse(r.left() < 10 ? "truncated: the file ends before its last event"
                                : "damaged: the checksum does not match (the file was changed or cut short)");
  }
  JsonInput headerJson = ParseOutsideJson(headerText);
  if (!headerJson.value) return refuse("the header is not JSON (" + headerJson.error + ")");
  auto header = ParseHeader(*headerJson.value, error);
  if (!header) return std::nullopt;

  ReplayData out;
  out.header = std::move(*header);
  // The offset skips the magic, the two four-byte numbers and the header: a 500-byte header puts
  // the first event at byte 516. Reading from `covered` keeps the checksum from being taken for
  // events.
  ByteReader body(covered.substr(sizeof kMagic + 8 + headerBytes));
  if (!ReadReplayEvents(body, out, error)) return std::nullopt;
  return out;
}

std::optional<ReplayData> ReadReplayFile(const std::string& path, std::string& error) {
  std::error_code ec;
  // The error_code overload reports a missing file through `ec` instead of throwing, so the caller
  // gets a message like any other refusal.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot read " + path + " (" + ec.message() + ")";
    return std::nullopt;
  }
  if (size > kMaxReplayBytes) {
    error = "the file is " + std::to_string(size) + " bytes, more than a replay may be (" +
            std::to_string(kMaxReplayBytes) + ")";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // A read that comes up short sets the stream's fail state, so a file that shrank after its size
  // was taken is refused here.
  if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  // The result owns its texts and events, so it may outlive this local buffer.
  return ReadReplay(bytes, error);
}

}  // namespace ma
