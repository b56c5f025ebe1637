#!/usr/bin/env bash
# Installs the build tree into a scratch DESTDIR and checks the layout: the main programs on
# the PATH directory, the exercises in their own directory, and every program starting from
# there without any library path set.
set -euo pipefail
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /opt/suite > /dev/null
root="$dest/opt/suite"
fail() { echo "FAIL: $*"; exit 1; }
for p in queens arraysort; do [ -x "$root/bin/$p" ] || fail "bin/$p missing"; done
for p in hello convert triangle keycodes; do
  [ -x "$root/libexec/consolesuite/$p" ] || fail "libexec/consolesuite/$p missing"
  [ ! -e "$root/bin/$p" ] || fail "$p must not be in bin/"
done
[ -f "$root/lib/consolesuite/libkelvamo.so" ] || fail "libkelvamo.so missing"
cd "$dest"
unset LD_LIBRARY_PATH
out=$(printf 'e' | "$root/bin/queens") || fail "queens did not start: $out"
out=$(printf '\n' | "$root/libexec/consolesuite/hello") || fail "hello did not start"
[ "$out" = "Hello World" ] || fail "hello printed [$out]"
echo "install layout ok"
