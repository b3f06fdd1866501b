/*
 * Parses a short text such as "a=none, b=failed" into answers for the simulated networks and
 * applies them. Parsing touches no network, so a bad entry rejects the whole text before anything
 * changes. The networks are stopped together, and A and B share one video screen.
 */
#include "platform/sim/simulated_ad_networks.h"

namespace ma {
namespace {

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

}  // namespace

bool ParseAnswerA(const std::string& word, bool& loaded) {
  // An unknown word leaves the output as it was and returns false; the parsers for B and C do the
  // same.
  if (word == "loaded") loaded = true;
  else if (word == "none") loaded = false;
  else return false;
  return true;
}

bool ParseAnswerB(const std::string& word, std::optional<AdNetworkB::ShowResult>& result) {
  if (word == "finished") result = AdNetworkB::ShowResult::Finished;
  else if (word == "skipped") result = AdNetworkB::ShowResult::Skipped;
  else if (word == "failed") result = AdNetworkB::ShowResult::Failed;
  else if (word == "none") result.reset();
  else return false;
  return true;
}

bool ParseAnswerC(const std::string& word, bool& ready) {
  if (word == "ready") ready = true;
  else if (word == "none") ready = false;
  else return false;
  return true;
}

std::optional<AdsAnswers> ParseAdsAnswers(const std::string& text, std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<AdsAnswers> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (text.size() > 256) return fail("too long");
  AdsAnswers answers;
  std::size_t start = 0;
  // A start equal to the size is still valid: after "a=none," it yields one empty piece, which is
  // skipped. Without a further comma, start becomes size + 1 and ends the loop.
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    // In "a=none, b=failed" the comma is at 6, so the first piece is 6 characters long and the
    // next starts at 7, where trimming removes the space.
    const std::string piece = Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    start = comma == std::string::npos ? text.size() + 1 : comma + 1;
    if (piece.empty()) continue;
    const std::size_t eq = piece.find('=');
    if (eq == std::string::npos) return fail("'" + piece + "' is not network=answer");
    const std::string network = Trim(piece.substr(0, eq));
    const std::string word = Trim(piece.substr(eq + 1));
    if (network == "a") {
      bool loaded = false;
      if (!ParseAnswerA(word, loaded)) return fail("a: loaded or none");
      // A network named twice keeps its last answer.
      answers.aLoaded = loaded;
    } else if (network == "b") {
      std::optional<AdNetworkB::ShowResult> result;
      if (!ParseAnswerB(word, result)) return fail("b: finished, skipped, failed or none");
      answers.b = result;
    } else if (network == "c") {
      bool ready = false;
      if (!ParseAnswerC(word, ready)) return fail("c: ready or none");
      answers.cReady = ready;
    } else {
      return fail("unknown network '" + network + "' (a, b or c)");
    }
  }
  return answers;
}

SimulatedAdNetworks::SimulatedAdNetworks(int videoFrames) : screen(videoFrames), a(screen), b(screen) {}

SimulatedAdNetworks::~SimulatedAdNetworks() { Stop(); }

void SimulatedAdNetworks::Apply(const AdsAnswers& answers) {
  // An unset answer leaves that network's current setting alone, so a text can change one network
  // without resetting the others.
  if (answers.aLoaded) a.SetFill(*answers.aLoaded);
  if (answers.b) b.SetAnswer(*answers.b);
  if (answers.cReady) c.SetReady(*answers.cReady);
}

void SimulatedAdNetworks::Stop() {
  // Tasks posted to a network after its stop are dropped, so no further reward, result or event is
  // delivered. Stopping again is harmless, which the destructor relies on after an explicit Stop.
  a.Stop();
  b.Stop();
  c.Stop();
}

}  // namespace ma
