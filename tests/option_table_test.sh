#!/usr/bin/env bash
# Every option the game's --help prints has a row in the command-line table of
# docs/command-line.md, and every row of the table names an option the game has: the
# reference cannot fall behind the parser, nor keep an option that is gone.
# Usage: tests/option_table_test.sh <game binary> <docs/command-line.md>
set -uo pipefail
game=${1:?usage: option_table_test.sh GAME TABLE}
table=${2:?usage: option_table_test.sh GAME TABLE}
help=$("$game" --help) || { echo "FAIL $game --help exited with $?"; exit 1; }
# The options --help lists: "  -x, --name ..." or "  --name ...".
mapfile -t options < <(grep -oE '^\s+(-[a-zA-Z], ?)?--[a-z0-9-]+' <<<"$help" | grep -oE -- '--[a-z0-9-]+' | sort -u)
# The options the table's rows name, in backticks in the first column.
mapfile -t rows < <(grep -E '^\| `' "$table" | cut -d'|' -f2 | grep -oE -- '`--[a-z0-9-]+' | tr -d '`' | sort -u)
failed=0
# (grep -q reads a here-string, not a pipe: with pipefail, printf's broken pipe when grep
# stops at its match would fail the check at random.)
[ ${#options[@]} -gt 10 ] || { echo "FAIL only ${#options[@]} options read from --help"; failed=1; }
for o in "${options[@]}"; do
  grep -qxF -- "$o" <<<"$(printf '%s\n' "${rows[@]}")" || { echo "FAIL $o is in --help but not in $table"; failed=1; }
done
for r in "${rows[@]}"; do
  grep -qxF -- "$r" <<<"$(printf '%s\n' "${options[@]}")" || { echo "FAIL $r is in $table but not in --help"; failed=1; }
done
# A table ends at its first line that is not a row: no row may come after prose.
awk '/^\|/{ if (ended) { print "FAIL a table row after the table ended: " substr($0, 1, 60); bad = 1 } in_t = 1; next }
     in_t && !/^\|/ { ended = 1 } END { exit bad }' "$table" || failed=1
echo "options: ${#options[@]}, rows: ${#rows[@]}"
exit $failed
