#!/usr/bin/env bash
# The README's run command on a machine without the Debian package tools: with dpkg-query
# and apt-get off the PATH, scripts/run-queens must build queens and start it. With make
# off the PATH as well, it must say what to install and fail before building.
#
#   run_command_test.sh <source dir>
set -euo pipefail
source=$(cd "$1" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A PATH of the same commands, less the hidden ones: directories that hold one of them are
# replaced by a directory of links to everything else in them.
path_without() {
  local shadow dir new="" hidden
  shadow=$(mktemp -d -p "$scratch")
  local IFS=:
  for dir in $PATH; do
    [ -d "$dir" ] || continue
    local holds=0
    for hidden in "$@"; do [ -e "$dir/$hidden" ] && holds=1; done
    if [ "$holds" -eq 1 ]; then
      ln -s "$dir"/* "$shadow"/ 2> /dev/null || true
      for hidden in "$@"; do rm -f "$shadow/$hidden"; done
      dir=$shadow
    fi
    new="${new:+$new:}$dir"
  done
  echo "$new"
}

path=$(path_without dpkg-query apt-get)
PATH=$path command -v dpkg-query > /dev/null && fail "dpkg-query is still on the PATH"
out=$(printf 'e' | PATH=$path "$source/scripts/run-queens" --build-dir "$scratch/build" 2>&1) ||
  fail "scripts/run-queens failed: $out"
[[ "$out" == *"<C>alculate"* ]] || fail "queens showed no menu: ${out:0:300}"

path=$(path_without dpkg-query apt-get make)
if out=$(PATH=$path "$source/scripts/run-queens" --build-dir "$scratch/nomake" 2>&1 < /dev/null); then
  fail "scripts/run-queens succeeded without make"
fi
[[ "$out" == *"make"*"(Debian package make)"* ]] || fail "no word of what to install: $out"
[ ! -e "$scratch/nomake" ] || fail "scripts/run-queens configured without make"
echo "the run command builds and starts queens without dpkg-query and apt-get"
