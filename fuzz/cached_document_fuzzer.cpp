// The cached http document in the data folder (remote-config-<address>.json), as a
// crash or a full disk may leave it: offered at start-up before any fetch, applied,
// played on. A malformed cache is ignored and the values in place stay.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/http/config_cache.h"
#include "platform/http/config_document.h"
#include "platform/services/remote_config.h"
#include "support/document_check.h"

using namespace ma;
using namespace ma::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzGame& game = SharedGame();
  GameHost& host = game.host();
  const std::string cache = ConfigCacheFile(game.dataDir(), "tuning.json").string();
  {
    std::ofstream out(cache, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const nlohmann::json before = host.remote().Document();
  OfferCachedDocument(cache, host.remote());
  const bool applied = host.remote().Poll();
  if (!applied) MA_FUZZ_CHECK(host.remote().Document() == before, "a refused cache changes no value");
  CheckTuningReaders(host, "cached document");
  PlayAndCheck(game, 20, "cached document");
  return 0;
}
