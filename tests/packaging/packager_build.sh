#!/usr/bin/env bash
# The build a user or a packager makes without the test packages: GoogleTest and pkg-config
# hidden, the prefix /usr. Asking for the tests must then be an error that names what to
# install; the plain configure must name it in one line and build the programs, without a
# warning and without test code. It is built as Debian builds a package: with the flags
# dpkg-buildflags gives (hardening included) and no build type of its own. The build stays
# in a scratch directory, reached through <link>, for the tests of its install tree and its
# Debian package.
#
#   packager_build.sh <source dir> <link>
set -euo pipefail
source=$1
link=$2
scratch=$(mktemp -d)
ln -sfn "$scratch" "$link"
fail() { echo "FAIL: $*"; exit 1; }
hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON)
build_type=()
if command -v dpkg-buildflags > /dev/null; then
  eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
  build_type=(-DCMAKE_BUILD_TYPE=None)
fi

if cmake -S "$source" -B "$scratch/asked" "${hidden[@]}" -DSUITE_TESTS=ON \
     > "$scratch/asked.log" 2>&1; then
  fail "configuring with -DSUITE_TESTS=ON succeeded without GoogleTest"
fi
for package in libgtest-dev libvterm-dev; do
  grep -q "$package" "$scratch/asked.log" || { cat "$scratch/asked.log"; fail "the error names no $package"; }
done
rm -rf "$scratch/asked"

cmake -S "$source" -B "$scratch/build" "${hidden[@]}" "${build_type[@]}" -DCMAKE_INSTALL_PREFIX=/usr \
  > "$scratch/configure.log" 2>&1 || { cat "$scratch/configure.log"; fail "configure failed"; }
notice=$(grep -c "missing:" "$scratch/configure.log" || true)
[ "$notice" -eq 1 ] || { cat "$scratch/configure.log"; fail "$notice lines name what is missing"; }
grep "missing:" "$scratch/configure.log" | grep -q "libgtest-dev" || fail "the notice names no libgtest-dev"
if grep -qi "warning" "$scratch/configure.log"; then cat "$scratch/configure.log"; fail "configure warned"; fi

cmake --build "$scratch/build" -j "$(nproc)" > "$scratch/build.log" 2>&1 ||
  { tail -50 "$scratch/build.log"; fail "build failed"; }
if grep -i "warning" "$scratch/build.log"; then fail "the build warned"; fi
[ -x "$scratch/build/bin/queens" ] || fail "queens was not built"
for dir in tests bench; do
  [ ! -e "$scratch/build/$dir" ] || fail "$dir/ was built without the test packages"
done
echo "programs built without the test packages in $scratch/build"
