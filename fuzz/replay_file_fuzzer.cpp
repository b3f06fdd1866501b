// A replay file from anywhere (a shared file, a dropped file on the page): read whole
// and checked before anything plays. A refused file is refused with a reason; an
// accepted one reads back the same after it is written again, and plays in a game of
// its own (the record kept in memory) that stays sound whatever its events say.
//
// Most bytes fail the file's checksum, so half the inputs are given a right one first:
// the reader's checks behind it get fuzzed too.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/lib/game_host.h"
#include "app/lib/options.h"
#include "app/lib/replay_file.h"
#include "app/lib/replay_player.h"
#include "support/fuzz_game.h"

using namespace ma;
using namespace ma::fuzz;

namespace {

// The most frames an accepted input plays: enough for events, clicks and checkpoints.
constexpr std::uint64_t kFuzzReplayFrames = 240;

void WithRightChecksum(std::string& bytes) {
  if (bytes.size() < 24) return;
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
    h ^= static_cast<unsigned char>(bytes[i]);
    h *= 0x100000001B3ULL;
  }
  for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + static_cast<std::size_t>(i)] = static_cast<char>((h >> (8 * i)) & 0xFF);
}

void ReadAndPlay(const std::string& bytes) {
  std::string why;
  auto data = ReadReplay(bytes, why);
  if (!data) {
    MA_FUZZ_CHECK(!why.empty(), "a refused replay says why");
    return;
  }
  std::uint64_t last = 0;
  for (const ReplayEvent& e : data->events) {
    MA_FUZZ_CHECK(e.frame >= last, "events come in frame order");
    MA_FUZZ_CHECK(e.frame <= data->header.frames, "no event after the end");
    last = e.frame;
  }
  // Written again, it reads back the same.
  const std::string again = EncodeReplay(*data);
  std::string whyAgain;
  auto reread = ReadReplay(again, whyAgain);
  MA_FUZZ_CHECK(reread.has_value(), "an accepted replay written again is accepted: " + whyAgain);
  MA_FUZZ_CHECK(reread->events.size() == data->events.size(), "an accepted replay written again keeps its events");
  MA_FUZZ_CHECK(EncodeReplay(*reread) == again, "an accepted replay written twice is the same file");

  if (data->header.frames > kFuzzReplayFrames) return;
  static FuzzDir dir;
  AppOptions options;
  options.headless = true;
  options.logLevel = "off";
  GameHost host(options, dir.path(), std::move(*data));
  while (host.frames() < host.replay()->frames() && host.replay()->error().empty()) host.RunFrame();
  CheckGame(host, "replay");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (QuietLogs(), true);
  (void)quiet;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  ReadAndPlay(bytes);
  WithRightChecksum(bytes);
  ReadAndPlay(bytes);
  return 0;
}
