// A remote configuration document, as a download or the page's ?config= hands it over:
// parsed as the http source parses a body, offered to the running game, applied between
// frames to every reader (RemoteSettingHelper's group with its comma lists, the battle,
// the bots, the round end), then played on. A refused document changes no value.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/tuning_check.h"
#include "platform/http/config_document.h"
#include "platform/services/remote_config.h"
#include "support/document_check.h"

using namespace ma;
using namespace ma::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzGame& game = SharedGame();
  GameHost& host = game.host();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ParsedDocument parsed = ParseConfigDocument(text);
  if (!parsed.doc) {
    MA_FUZZ_CHECK(!parsed.error.empty(), "a refused document says why");
    return 0;
  }
  MA_FUZZ_CHECK(parsed.doc->is_object(), "a parsed document is an object");
  host.remote().Offer(*parsed.doc);
  game.Step(1);
  MA_FUZZ_CHECK(host.remote().Document() == *parsed.doc, "the offered document is the one applied");
  // The check of the document tells in few short lines, and no reader looked up a name
  // that the table of tuning keys lacks.
  MA_FUZZ_CHECK(host.remote().warnings().size() <= kMaxTuningWarnings, "a document gives few warnings");
  for (const DocumentWarning& w : host.remote().warnings())
    MA_FUZZ_CHECK(w.message.size() < 4000, "a warning is one short line");
  MA_FUZZ_CHECK(host.remote().unknownLookups().empty(), "every name looked up is a tuning key");
  CheckTuningReaders(host, "remote document");
  PlayAndCheck(game, 30, "remote document");
  return 0;
}
