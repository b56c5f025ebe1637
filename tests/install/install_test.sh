#!/usr/bin/env bash
# Installs a build tree into a scratch DESTDIR with the prefix and directories it was
# configured with, and checks what a user or a packager gets: every piece where the
# configuration puts it, search paths that name only the install tree, programs that start
# without any library path, and an uninstall (the uninstall target) that removes every file
# and every directory the install created, and no directory that was there before.
#
#   install_test.sh <build dir>
set -euo pipefail
build=$(cd "$1" && pwd)
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A directory as configured; GNUInstallDirs caches an empty value for its default.
configured() {
  local value
  value=$(sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt")
  echo "${value:-$2}"
}
prefix=$(configured CMAKE_INSTALL_PREFIX /usr/local)
bindir=$(configured CMAKE_INSTALL_BINDIR bin)
libdir=$(configured CMAKE_INSTALL_LIBDIR lib)
libexecdir=$(configured CMAKE_INSTALL_LIBEXECDIR libexec)
mandir=$(configured CMAKE_INSTALL_MANDIR share/man)
docdir=$(configured CMAKE_INSTALL_DOCDIR share/doc/consolesuite)

root="$dest$prefix"
# A directory that is there before the install, as bin/ and the manual are on most systems.
mkdir -p "$root/$mandir/man1"
DESTDIR="$dest" cmake --install "$build" > /dev/null
libs="$root/$libdir/consolesuite"
exercises="$root/$libexecdir/consolesuite"

# Where each piece goes: every program where the build's list of programs puts it, and
# nothing else in bin/.
in_bin=0
while read -r p dir; do
  [ -x "$root/$dir/$p" ] || fail "$dir/$p missing"
  [ "$dir" != "$bindir" ] || in_bin=$((in_bin + 1))
done < "$build/programs.txt"
[ "$(ls "$root/$bindir" | wc -l)" -eq "$in_bin" ] ||
  fail "$bindir/ holds more than the programs: $(ls "$root/$bindir" | tr '\n' ' ')"
[ -x "$root/$bindir/queens" ] && [ -x "$exercises/hello" ] ||
  fail "queens is not in $bindir/ or hello not in $libexecdir/consolesuite/"
for l in libkelvamo.so libconsolesuite-platform.so; do
  [ -f "$libs/$l" ] || fail "$libdir/consolesuite/$l missing"
done
for page in man1/queens.1 man1/arraysort.1 man1/keycodes.1 man7/consolesuite.7; do
  [ -f "$root/$mandir/$page.gz" ] || fail "$mandir/$page.gz missing"
done
for doc in copyright changelog.gz; do
  [ -f "$root/$docdir/$doc" ] || fail "$docdir/$doc missing"
done

# The build tree's bin/ holds only programs that are installed, no test helpers.
for f in "$build"/bin/*; do
  name=$(basename "$f")
  [ -e "$root/$bindir/$name" ] || [ -e "$exercises/$name" ] ||
    fail "the build tree's bin/ holds $name, which is not installed"
done

# Each binary's search path: exactly its way to the suite's libraries in the install tree.
runpath() { readelf -d "$1" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\1 \2/p'; }
for f in "$root/$bindir"/* "$exercises"/*; do
  want="RUNPATH \$ORIGIN/$(realpath -m --relative-to="$(dirname "$f")" "$libs")"
  [ "$(runpath "$f")" = "$want" ] || fail "${f#"$root"/} has [$(runpath "$f")], wants [$want]"
done
for f in "$libs"/*.so; do
  [ "$(runpath "$f")" = "RUNPATH \$ORIGIN" ] || fail "${f#"$root"/} has [$(runpath "$f")]"
done

# The programs start from the install tree alone.
cd "$dest"
unset LD_LIBRARY_PATH
out=$(printf 'e' | "$root/$bindir/queens") || fail "queens did not start: $out"
[[ "$out" == *"<C>alculate"* ]] || fail "queens showed no menu"
out=$(printf '\n' | "$exercises/hello") || fail "hello did not start"
[ "$out" = "Hello World" ] || fail "hello printed [$out]"

# Uninstalling removes every file the install wrote and the directories it made; the
# manual's first section, there before, stays.
DESTDIR="$dest" cmake --build "$build" --target uninstall > "$dest.uninstall.log" 2>&1 ||
  { cat "$dest.uninstall.log"; rm -f "$dest.uninstall.log"; fail "uninstall failed"; }
rm -f "$dest.uninstall.log"
before=()
dir="$root/$mandir/man1"
while [ "$dir" != "$dest" ]; do before+=("$dir"); dir=$(dirname "$dir"); done
left=$(find "$dest" -mindepth 1 | sort)
[ "$left" = "$(printf '%s\n' "${before[@]}" | sort)" ] ||
  fail "after the uninstall: $left"$'\n'"wanted only what was there before: ${before[*]}"
echo "install layout ok: $prefix, libraries in $libdir/consolesuite"
