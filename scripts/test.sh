#!/usr/bin/env bash
# Builds the wizard and runs all its tests (unit and end to end, under Wine).
# Run as root on a fresh Debian machine; exits non-zero when anything fails.
#
#   QM_BUILD_DIR  build folder (default: <repo>/build)
#
# The product is always built for i686 (build/i686). Where the machine runs
# 32-bit code natively, all tests run against that build. Elsewhere they run
# against an x86_64 build of the same sources (build/x86_64), and the i686
# product walks through the wizard, and the i686 unit tests run, inside a
# full-system guest whose kernel runs 32-bit code (scripts/guest: made once
# per machine, 8 to 10 minutes).
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QM_BUILD_DIR:-$repo/build}
jobs=$(nproc)

if [[ $(id -u) -eq 0 ]]; then
  "$repo/scripts/setup.sh"
else
  echo "test: not root, so not running setup.sh; the packages it names must be there" >&2
fi

# build ARCH [CMAKE ARGS...]: configures and builds build/ARCH.
build() {
  local arch=$1
  shift
  cmake -S "$repo" -B "$build/$arch" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-$arch.cmake" \
    -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$build/$arch/bin" \
    -DQM_WINE_DIR="$build/wine" "$@"
  cmake --build "$build/$arch" -j "$jobs"
}

if "$repo/scripts/runs-i386-natively"; then
  tested=(i686)
  build i686 -DQM_BUILD_TESTS=ON
  echo "test: this machine runs 32-bit code: the tests run against the i686 build"
else
  tested=(x86_64 i686)
  build x86_64 -DQM_BUILD_TESTS=ON
  build i686 -DQM_BUILD_TESTS=ON -DQM_PE32_IN_GUEST=ON
  echo "test: this machine runs no 32-bit code by itself: the tests run against the x86_64 build;"
  echo "test: the i686 product walks the wizard and the i686 unit tests run inside the test guest (scripts/guest)"
  started=$SECONDS
  "$repo/scripts/guest/build-image" >/dev/null
  echo "test: the test guest was ready after $((SECONDS - started)) s"
fi

failed=0
for arch in "${tested[@]}"; do
  ctest --test-dir "$build/$arch" --output-on-failure --no-tests=error -j "$jobs" || failed=1
done
exit $failed
