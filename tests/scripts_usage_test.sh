#!/usr/bin/env bash
# Every script of scripts/ (and .ci/run) answers --help with its usage and exit 0, and
# refuses an option it does not know with exit 2, before it installs, builds or
# starts anything. scripts/play hands its options to the game, whose own errors those
# are (CommandLine.BadValuesStopTheGameWithAnErrorStatus).
# Usage: tests/scripts_usage_test.sh <repository>
set -uo pipefail
root=${1:?usage: scripts_usage_test.sh REPOSITORY}
failed=0
checked=0
for script in "$root"/scripts/* "$root/.ci/run"; do
  [ -f "$script" ] && [ -x "$script" ] || continue
  name=${script#"$root"/}
  out=$("$script" --help 2>&1 </dev/null)
  rc=$?
  if [ $rc -ne 0 ] || ! grep -qi "usage" <<<"$out"; then
    echo "FAIL $name --help: exit $rc, $(wc -l <<<"$out") lines${out:+, first: $(head -1 <<<"$out")}"
    failed=$((failed + 1))
  fi
  if [ "$name" != scripts/play ]; then
    out=$("$script" --no-such-option 2>&1 </dev/null)
    rc=$?
    if [ $rc -ne 2 ]; then
      echo "FAIL $name --no-such-option: exit $rc (a usage error exits with 2): $(head -3 <<<"$out")"
      failed=$((failed + 1))
    fi
  fi
  checked=$((checked + 1))
done
[ $checked -gt 10 ] || { echo "FAIL only $checked scripts found in $root/scripts"; failed=$((failed + 1)); }
echo "scripts checked: $checked, failures: $failed"
[ $failed -eq 0 ]
