#!/usr/bin/env bash
# The manual pages render without a warning from either formatter (mandoc's lint, style
# included, and groff with every warning, for UTF-8, Latin-1 and ASCII terminals, so every
# glyph has a stand-in where the terminal lacks it) and carry the suite's version.
#
#   man_pages_test.sh <directory of the configured pages> <version>
set -euo pipefail
dir=$1
version=$2
fail() { echo "FAIL: $*"; exit 1; }
for tool in mandoc groff; do
  command -v "$tool" > /dev/null || { echo "SKIP: no $tool (Debian packages mandoc, groff-base)"; exit 77; }
done
pages=("$dir"/*.[1-8])
[ ${#pages[@]} -eq 4 ] || fail "${#pages[@]} pages in $dir"
for page in "${pages[@]}"; do
  name=$(basename "$page")
  lint=$(mandoc -Tlint -W all "$page" 2>&1) || true
  [ -z "$lint" ] || fail "mandoc: $lint"
  for device in utf8 latin1 ascii; do
    out=$(LC_ALL=C.UTF-8 groff -ww -z -man -T$device "$page" 2>&1)
    [ -z "$out" ] || fail "groff -T$device on $name: $out"
  done
  grep -q "^\.TH .*\"consolesuite $version\"" "$page" || fail "$name carries no version $version"
done
echo "${#pages[@]} manual pages lint-clean"
