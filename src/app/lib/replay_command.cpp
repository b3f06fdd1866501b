/*
 * Registers three automation commands that save, check and describe replays. The handlers take the
 * command object and answer with a JSON reply or an Error whose text begins with the command's
 * name. Saving and status work on the game host, captured by reference, so the host must outlive
 * the registered commands. Loading captures nothing: it reads the file through the full checks and
 * reports on it, leaving the running game alone.
 */
#include "app/lib/replay_command.h"

#include <nlohmann/json.hpp>

#include "app/lib/automation.h"
#include "app/lib/game_host.h"
#include "app/lib/replay_file.h"
#include "app/lib/replay_player.h"
#include "app/lib/replay_recorder.h"
#include "app/lib/replay_store.h"
#include "app/lib/state_hash.h"

namespace ma {

using nlohmann::json;

namespace {

// The pointer leads into the command object itself and lives no longer than it does. Null covers a
// missing, a non-string and an empty path alike.
const std::string* ReplayPath(const json& cmd) {
  auto it = cmd.find("path");
  if (it == cmd.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return nullptr;
  return it->get_ptr<const std::string*>();
}

}  // namespace

void AddReplayCommands(Automation& automation, GameHost& host) {
  automation.AddCommand("replay-save", [&host](const json& cmd) {
    const std::string* path = ReplayPath(cmd);
    if (!path) return Error("replay-save: needs a string \"path\"");
    if (!host.recorder()) return Error("replay-save: a replay that plays is not recorded again");
    // The bytes are fetched before the file is opened, so a full recording, reported as an empty
    // string, leaves the file at that path untouched.
    const std::string bytes = host.ReplayBytes();
    if (bytes.empty()) return Error("replay-save: this session's recording is full");
    if (!WriteReplayBytes(*path, bytes)) return Error("replay-save: could not write the file");
    return json{{"ok", true}, {"bytes", bytes.size()}, {"frames", host.frames()}};
  });

  automation.AddCommand("replay-load", [](const json& cmd) {
    const std::string* path = ReplayPath(cmd);
    if (!path) return Error("replay-load: needs a string \"path\"");
    std::string why;
    auto data = ReadReplayFile(*path, why);
    if (!data) return Error("replay-load: " + why);
    std::size_t checkpoints = 0;
    for (const ReplayEvent& e : data->events) checkpoints += e.kind == ReplayEventKind::Checkpoint ? 1 : 0;
    return json{{"ok", true},
                {"gameVersion", data->header.gameVersion},
                {"format", kReplayFormat},
                {"frames", data->header.frames},
                {"events", data->events.size()},
                {"checkpoints", checkpoints},
                {"seed", data->header.seed},
                {"round", data->header.round}};
  });

  automation.AddCommand("replay-status", [&host](const json&) {
    json out{{"frame", host.frames()}, {"hash", HashHex(ComputeStateHash(host).combined())}};
    if (const ReplayPlayer* replay = host.replay()) {
      out["replaying"] = true;
      // The player's status keys are merged into the top level of the reply, not nested, so a key
      // of the same name would replace "frame", "hash" or "replaying".
      out.update(replay->Status(host.frames()));
      return out;
    }
    out["replaying"] = false;
    if (const ReplayRecorder* rec = host.recorder()) {
      out["recording"] = {{"bytes", rec->bytes()}, {"full", rec->full()}, {"lastCheckpoint", rec->lastCheckpoint()}};
    }
    out["lastReplay"] = host.lastReplay().string();
    json kept = json::array();
    for (const KeptReplay& k : host.replays().List())
      kept.push_back({{"name", k.name}, {"path", k.path.string()}, {"seconds", k.seconds}, {"dna", k.dna}});
    out["kept"] = kept;
    return out;
  });
}

}  // namespace ma
