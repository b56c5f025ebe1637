#!/usr/bin/env bash
# Every test label the README names selects at least one test of this build: the labels of
# its table of labels and every `-L` of its ctest commands.
#
#   readme_labels_test.sh <README> <build dir>
set -euo pipefail
readme=$1
build=$2
fail() { echo "FAIL: $*"; exit 1; }

# The table's rows after its heading row "| label | ...", and the words after "-L " in
# ctest's command lines.
labels=$( (awk '/^\| label \|/ { table = 1; next }
                table && /^\|/ { print; next }
                { table = 0 }' "$readme" | sed -n 's/^| `\([a-z]*\)` |.*/\1/p'
           grep '^ *ctest ' "$readme" | grep -o -- ' -L [a-z]*' | cut -c5-) | sort -u)
[ -n "$labels" ] || fail "the README names no label"
for label in $labels; do
  count=$(ctest --test-dir "$build" -N -L "^$label\$" | sed -n 's/^Total Tests: //p')
  [ "${count:-0}" -gt 0 ] || fail "the README's label $label selects no test"
  echo "$label: $count tests"
done
