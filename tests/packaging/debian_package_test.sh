#!/usr/bin/env bash
# Makes the Debian package of a build configured for /usr and checks it: its fields (name,
# version, maintainer, dependencies computed from the shared libraries), its contents by
# `dpkg-deb -c` (programs, private libraries in the configured libdir, compressed manual
# pages carrying the version, copyright, changelog, nothing else), that lintian finds no
# error and no warning in it, that its binaries are hardened (bound at load time, fortified
# calls) and that the programs run from the unpacked tree.
#
#   debian_package_test.sh <build dir> <version>
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
fail() { echo "FAIL: $*"; exit 1; }
for tool in dpkg-deb dpkg-shlibdeps file lintian; do
  command -v "$tool" > /dev/null ||
    { echo "SKIP: no $tool (Debian packages dpkg-dev, file, lintian)"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/package") > "$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
if grep -i "warning" "$scratch/cpack.log"; then fail "cpack warned"; fi
debs=("$scratch"/package/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}
[ "$(basename "$deb")" = "consolesuite_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "package file $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = consolesuite ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Maintainer)" = "The console suite authors <maintainers@consolesuite.invalid>" ] ||
  fail "Maintainer: $(field Maintainer)"
depends=$(field Depends)
for lib in libc6 libstdc++6; do
  [[ "$depends" == *"$lib ("* ]] || fail "Depends: [$depends] has no versioned $lib"
done
[[ "$depends" != *consolesuite* && "$depends" != *kelvamo* ]] ||
  fail "Depends: [$depends] names the suite's own libraries"

# Every file of the package, against what it must hold.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
expected=("usr/$libdir/consolesuite/libconsolesuite-platform.so" "usr/$libdir/consolesuite/libkelvamo.so"
  usr/share/man/man1/queens.1.gz usr/share/man/man1/arraysort.1.gz
  usr/share/man/man1/keycodes.1.gz usr/share/man/man7/consolesuite.7.gz
  usr/share/doc/consolesuite/copyright usr/share/doc/consolesuite/changelog.gz)
while read -r p dir; do expected+=("usr/$dir/$p"); done < "$build/programs.txt"
grep -qx 'queens bin' "$build/programs.txt" || fail "the build lists no queens in bin"
dpkg-deb -c "$deb" > "$scratch/contents"
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $2 " " $6 }' "$scratch/contents" | sort > "$scratch/files"
printf 'root/root %s\n' "${expected[@]}" | sort > "$scratch/expected"
diff "$scratch/expected" "$scratch/files" || fail "the package's files (-expected +found) differ"
while read -r mode _ _ _ _ path; do
  case $path in
    ./usr/bin/*|./usr/libexec/consolesuite/*) [ "$mode" = -rwxr-xr-x ] || fail "$path is $mode" ;;
    *.so|*.gz|*/copyright) [ "$mode" = -rw-r--r-- ] || fail "$path is $mode" ;;
  esac
done < <(grep -v '^d' "$scratch/contents")

# lintian as Debian's archive runs it; information tags may stay.
lintian --allow-root --fail-on none "$deb" > "$scratch/lintian.log" 2>&1 ||
  { cat "$scratch/lintian.log"; fail "lintian did not run"; }
if grep -E '^[EW]: ' "$scratch/lintian.log"; then fail "lintian found errors or warnings"; fi

dpkg-deb -x "$deb" "$scratch/root"
for page in "$scratch"/root/usr/share/man/man*/*; do
  zcat "$page" > "$scratch/page"
  grep -q "^\.TH .*\"consolesuite $version\"" "$scratch/page" ||
    fail "$(basename "$page") has no version $version"
done
zcat "$scratch/root/usr/share/doc/consolesuite/changelog.gz" > "$scratch/changelog"
[[ "$(sed -n 1p "$scratch/changelog")" == "consolesuite ($version) "* ]] ||
  fail "the changelog's first entry is not version $version"

# Hardened as dpkg-buildflags asks: every binary resolves its symbols at load time (so the
# relocations can be read-only), and the main programs and both libraries call the C
# library's checked functions (__printf_chk and the like) that -D_FORTIFY_SOURCE selects.
while IFS= read -r f; do
  name=${f#"$scratch/root/"}
  # Whole outputs are matched: grep -q stopping early would fail the pipe.
  [[ "$(readelf -d "$f")" =~ BIND_NOW|FLAGS_1[^$'\n']*NOW ]] || fail "$name is not bound at load time"
  case $name in
    usr/bin/*|*.so)
      [[ "$(readelf --dyn-syms -W "$f")" =~ \ __[a-z0-9_]+_chk@ ]] ||
        fail "$name calls no fortified function" ;;
  esac
done < <(find "$scratch/root" -type f -exec sh -c 'file -b "$1" | grep -q ^ELF' _ {} \; -print)
cd "$scratch"
unset LD_LIBRARY_PATH
out=$(printf 'e' | "$scratch/root/usr/bin/queens") || fail "the packaged queens did not start"
[[ "$out" == *"<C>alculate"* ]] || fail "the packaged queens showed no menu"
echo "$(basename "$deb") ok: Depends: $depends"
