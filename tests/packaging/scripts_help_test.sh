#!/usr/bin/env bash
# Every script in scripts/ answers --help with its usage and does nothing else: the
# commands a script would run (cmake, ctest, make, compilers, apt-get, sudo) are replaced by
# stand-ins that record being called.
#
#   scripts_help_test.sh <source dir>
set -euo pipefail
source=$(cd "$1" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
for tool in cmake ctest cpack make c++ g++ clang++ clang++-14 clang clang-14 apt-get sudo \
    dpkg-query; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/called"\n' "$tool" "$scratch" > "$scratch/bin/$tool"
  chmod +x "$scratch/bin/$tool"
done
count=0
for script in "$source"/scripts/*; do
  [ -x "$script" ] || continue
  name=$(basename "$script")
  out=$(cd "$scratch" && PATH="$scratch/bin:$PATH" "$script" --help 2>&1) ||
    fail "$name --help failed: $out"
  [ -n "$out" ] || fail "$name --help printed nothing"
  [ ! -e "$scratch/called" ] || fail "$name --help ran: $(cat "$scratch/called")"
  count=$((count + 1))
done
[ "$count" -gt 0 ] || fail "no scripts found"
echo "$count scripts answer --help without doing anything"
