#!/usr/bin/env bash
# The layers hold: arrows point down only. What each folder of src/ may include of the
# project (every project include names its folder: "hud/Minimap.h"):
#   - platform/base/ (maths, random, UTF-8, number parsing, JSON input, saturate,
#     colour, signals): only platform/base/;
#   - platform/runtime/ and platform/services/ (the engine runtime and the service
#     interfaces; an audio source is a component, the world owns the services, so the
#     two include each other): platform/base/, runtime/ and services/, never a backend;
#   - a backend (platform/<library>/): platform/ (the interfaces, and another backend it
#     builds on) and its library, never the game, the art, the scene or the app;
#   - the game (core, creatures, hazards, hud, meta, services; hud/ holds the round's
#     look components too): the game's folders and platform/'s interfaces, never a
#     backend, the art, the scene or the app;
#   - art/ (the generated pictures and sounds): art/ and platform/'s interfaces only,
#     it knows no game;
#   - scene/ (the scene builder, the wiring, the presentation policies): the game, art/,
#     scene/ and platform/'s interfaces, never a backend, the reports or the app;
#   - app/reports/ (the automation's state reports): the game, art/, scene/, app/reports/
#     and platform/'s interfaces, never a backend or the rest of the app (app/lib/, the
#     automation, sits above them);
#   - app/lib/ and the entry points assemble everything and are not checked.
# The game, art/, scene/ and app/reports/ use of outside headers only the standard
# library, spdlog and nlohmann-json.
# Usage: tests/layers_test.sh <repository>   (prints every include that breaks a rule)
set -uo pipefail
root=${1:?usage: layers_test.sh REPOSITORY}
src="$root/src"
interfaces='platform/(base|runtime|services)'
game='core|creatures|hazards|hud|meta|services'
failed=0
checked=0
report() { echo "FAIL $1: $2"; failed=1; }

# check LAYER ALLOWED OUTSIDE FOLDER...: every project include of a file in
# src/FOLDER must start with one of the folders of the regex ALLOWED; with OUTSIDE=libs
# an outside header must be the standard library's, spdlog's or nlohmann-json's.
check() {
  local layer=$1 allowed=$2 outside=$3 dir file line inc path
  shift 3
  for dir in "$@"; do
    [ -d "$src/$dir" ] || report "src/$dir" "no such folder"
    for file in "$src/$dir"/*.h "$src/$dir"/*.cpp; do
      [ -f "$file" ] || continue
      checked=$((checked + 1))
      while IFS= read -r line; do
        [[ $line =~ include[[:space:]]*(.*)$ ]] && inc=${BASH_REMATCH[1]}
        [[ $inc == \<* ]] && inc="${inc%%>*}>"
        case "$inc" in
          \"*)
            path=${inc#\"}
            path=${path%%\"*}
            [[ $path =~ ^($allowed)/ ]] && continue
            if [[ $path =~ ^platform/ && ! $path =~ ^$interfaces/ ]]; then
              report "${file#"$root"/}" "$layer includes a backend: $inc"
            else
              report "${file#"$root"/}" "$layer may not include $inc"
            fi ;;
          \<spdlog/* | \<nlohmann/*) ;;
          \<*/* | \<*.h\>) [ "$outside" = libs ] && report "${file#"$root"/}" "$layer includes an outside library: $inc" ;;
        esac
      done < <(grep -E '^\s*#\s*include' "$file")
    done
  done
}

check "platform/base" 'platform/base' any platform/base
check "an interface" "$interfaces" any platform/runtime platform/services
backends=$(cd "$src/platform" && for d in */; do d=${d%/}; [[ $d =~ ^(base|runtime|services)$ ]] || echo "platform/$d"; done)
# shellcheck disable=SC2086  # one folder a word
check "a backend" 'platform' any $backends
check "the game" "$interfaces|$game" libs core creatures hazards hud meta services
check "the art" "$interfaces|art" libs art
check "the scene" "$interfaces|$game|art|scene" libs scene
check "a state report" "$interfaces|$game|art|scene|app/reports" libs app/reports

[ $checked -gt 300 ] || report "$src" "only $checked files found"
echo "files checked: $checked"
exit $failed
