// A tuning file on disk, as a designer's editor leaves it: written whole, read by the
// file source the game watches (--remote-config), applied, played on. A malformed file
// keeps the values in place.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/http/file_remote_config_source.h"
#include "support/document_check.h"

using namespace ma;
using namespace ma::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzGame& game = SharedGame();
  GameHost& host = game.host();
  static FuzzDir dir;
  const std::string path = (dir.path() / "tuning.json").string();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const nlohmann::json before = host.remote().Document();
  FileRemoteConfigSource source(path, host.remote());  // reads the file once, now
  MA_FUZZ_CHECK(source.Loads() == 1, "the file is read when the source is made");
  const bool applied = host.remote().Poll();
  if (!applied) MA_FUZZ_CHECK(host.remote().Document() == before, "a refused file changes no value");
  CheckTuningReaders(host, "tuning file");
  PlayAndCheck(game, 20, "tuning file");
  return 0;
}
