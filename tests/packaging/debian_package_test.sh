#!/usr/bin/env bash
# Makes the Debian package of a build configured for /usr and checks it: its fields (name,
# version, maintainer, dependencies computed from the shared libraries), its contents by
# `dpkg-deb -c` (programs, private libraries in the configured libdir, manual pages carrying
# the version, licence, nothing else), and that the programs run from the unpacked tree.
#
#   debian_package_test.sh <build dir> <version>
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
fail() { echo "FAIL: $*"; exit 1; }
for tool in dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" > /dev/null || { echo "SKIP: no $tool (Debian packages dpkg-dev, file)"; exit 77; }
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
expected=(usr/bin/queens usr/bin/arraysort
  "usr/$libdir/consolesuite/libconsolesuite-platform.so" "usr/$libdir/consolesuite/libkelvamo.so"
  usr/share/man/man1/queens.1 usr/share/man/man1/arraysort.1 usr/share/man/man1/keycodes.1
  usr/share/man/man7/consolesuite.7 usr/share/doc/consolesuite/LICENSE)
for p in quadratic complexpolar formula divider userform userrecords floatcast factrec factloop \
    sqrttime chararrays switchcount slogan hello charfilter numorchar echoline scanecho triangle \
    convert heapbubble addresses stackdemo hexvar arrayaddr nameprint callstruct callbyref keycodes; do
  expected+=("usr/libexec/consolesuite/$p")
done
dpkg-deb -c "$deb" > "$scratch/contents"
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $2 " " $6 }' "$scratch/contents" | sort > "$scratch/files"
printf 'root/root %s\n' "${expected[@]}" | sort > "$scratch/expected"
diff "$scratch/expected" "$scratch/files" || fail "the package's files (-expected +found) differ"
while read -r mode _ _ _ _ path; do
  case $path in
    ./usr/bin/*|./usr/libexec/consolesuite/*) [ "$mode" = -rwxr-xr-x ] || fail "$path is $mode" ;;
    *.so|*.1|*.7|*/LICENSE) [ "$mode" = -rw-r--r-- ] || fail "$path is $mode" ;;
  esac
done < <(grep -v '^d' "$scratch/contents")

dpkg-deb -x "$deb" "$scratch/root"
for page in "$scratch"/root/usr/share/man/man*/*; do
  grep -q "^\.TH .*\"consolesuite $version\"" "$page" || fail "$(basename "$page") has no version $version"
done
cd "$scratch"
unset LD_LIBRARY_PATH
out=$(printf 'e' | "$scratch/root/usr/bin/queens") || fail "the packaged queens did not start"
[[ "$out" == *"<C>alculate"* ]] || fail "the packaged queens showed no menu"
echo "$(basename "$deb") ok: Depends: $depends"
