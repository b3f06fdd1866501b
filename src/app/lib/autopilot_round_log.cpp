/*
 * Files the autopilot's rounds in order and turns them into JSON. Open starts a record, the caller
 * fills it through current(), and Close moves it behind the earlier ones. Json writes the closed
 * rounds oldest first, then the open one.
 */
#include "app/lib/autopilot_round_log.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace ma {
namespace {

// 12.3456 becomes 1234.56, then 1235, then 12.35.
double Hundredths(double v) { return std::round(v * 100.0) / 100.0; }

nlohmann::json RoundJson(const AutopilotRound& r, bool finished, double now) {
  nlohmann::json round{{"startTime", Hundredths(r.startTime)},
                       {"endTime", Hundredths(finished ? r.endTime : now)},
                       {"seconds", Hundredths(r.seconds)},
                       {"dna", r.dna},
                       {"food", r.food},
                       {"kills", r.kills},
                       {"level", r.level},
                       {"monster", r.monster},
                       {"damage", r.damage},
                       {"health", r.health},
                       {"speed", r.speed},
                       {"bestLevel", r.bestLevel},
                       {"purchases", r.purchases},
                       {"bank", r.bank},
                       {"earned", r.earned},
                       {"spent", r.spent},
                       {"videos", r.videos},
                       {"botLevels", r.botLevels},
                       {"longestWithoutZones", Hundredths(r.longestWithoutZones)},
                       {"finished", finished}};
  nlohmann::json deaths = nlohmann::json::array();
  for (const AutopilotDeath& d : r.deaths) {
    nlohmann::json death{{"cause", d.byZone ? "deadZone" : "bot"}, {"atSeconds", Hundredths(d.atSeconds)}};
    if (!d.byZone) death["killerLevel"] = d.killerLevel;
    deaths.push_back(death);
  }
  round["deaths"] = deaths;
  // The death that ended it (the last one), as the round's cause.
  if (!r.deaths.empty()) {
    round["cause"] = r.deaths.back().byZone ? "deadZone" : "bot";
    if (!r.deaths.back().byZone) round["killerLevel"] = r.deaths.back().killerLevel;
  }
  return round;
}

}  // namespace

void AutopilotRoundLog::Open(AutopilotRound round) {
  // A round still open is filed first, since the assignment below would overwrite it.
  Close();
  open_ = std::move(round);
}

void AutopilotRoundLog::Close() {
  if (!open_) return;
  closed_.push_back(std::move(*open_));
  // Moving the record out leaves the optional engaged: without the reset, current() would still
  // return it and a second Close would file it again.
  open_.reset();
  // One round goes in per call, so dropping one is enough: the 2001st pushes out the oldest.
  if (closed_.size() > kMostRounds) closed_.pop_front();
}

nlohmann::json AutopilotRoundLog::Json(bool lastRunning, double now) const {
  nlohmann::json rounds = nlohmann::json::array();
  for (const AutopilotRound& r : closed_) rounds.push_back(RoundJson(r, true, now));
  // With lastRunning false the open round is written as finished, with its own endTime instead of
  // now.
  if (open_) rounds.push_back(RoundJson(*open_, !lastRunning, now));
  return rounds;
}

}  // namespace ma
