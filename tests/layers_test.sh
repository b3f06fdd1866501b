#!/usr/bin/env bash
# The layers hold: arrows point down only.
#   - the game (core, creatures, hazards, hud, meta, services) includes the game's own
#     folders and platform/'s interfaces, never a backend (platform/<library>/), the scene
#     builder or the app, and of outside headers only the standard library, spdlog and
#     nlohmann-json;
#   - platform/'s interfaces include no backend;
#   - a backend includes platform/ and its library, never the game, the scene or the app.
# Usage: tests/layers_test.sh <repository>   (prints every include that breaks a rule)
set -uo pipefail
root=${1:?usage: layers_test.sh REPOSITORY}
src="$root/src"
backends='sdl|box2d|sqlite|http|web|sim|posix|ndjson'
failed=0
report() { echo "FAIL $1: $2"; failed=1; }

checked=0
for dir in core creatures hazards hud meta services; do
  for file in "$src/$dir"/*.h "$src/$dir"/*.cpp; do
    [ -f "$file" ] || continue
    checked=$((checked + 1))
    while IFS= read -r line; do
      inc=${line#*#include }
      case "$inc" in
        \"platform/*)
          [[ $inc =~ ^\"platform/($backends)/ ]] && report "${file#"$root"/}" "a backend: $inc" ;;
        \"core/* | \"creatures/* | \"hazards/* | \"hud/* | \"meta/* | \"services/*) ;;
        \"*) report "${file#"$root"/}" "above the game: $inc" ;;
        \<spdlog/* | \<nlohmann/*) ;;
        \<*/* | \<*.h\>) report "${file#"$root"/}" "an outside library: $inc" ;;
      esac
    done < <(grep -E '^\s*#\s*include' "$file")
  done
done

for file in "$src/platform"/{base,runtime,services}/*.h "$src/platform"/{base,runtime,services}/*.cpp; do
  [ -f "$file" ] || continue
  checked=$((checked + 1))
  grep -nE "#include \"platform/($backends)/" "$file" | while IFS= read -r hit; do
    echo "FAIL ${file#"$root"/}: an interface includes a backend: $hit"
  done | grep . && failed=1
done

for dir in $(tr '|' ' ' <<<"$backends"); do
  [ -d "$src/platform/$dir" ] || continue
  while IFS= read -r hit; do
    report "${hit%%:*}" "a backend includes the game: ${hit#*:}"
  done < <(grep -rnE '#include "(core|creatures|hazards|hud|meta|services|scene|app)/' "$src/platform/$dir" | sed "s|^$root/||")
done

[ $checked -gt 100 ] || report "$src" "only $checked files found"
echo "files checked: $checked"
exit $failed
