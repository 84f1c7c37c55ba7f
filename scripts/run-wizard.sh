#!/usr/bin/env bash
# Builds the wizard (the 32-bit product) and runs it under Wine. With a
# DISPLAY it opens there; without one it runs in an Xvfb of its own and
# saves a screenshot. Run as root on a fresh Debian machine.
#
#   QM_BUILD_DIR  build folder (default: <repo>/build)
#
# Drive D: of the run is build/wine/drive-d: the wizard installs there.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QM_BUILD_DIR:-$repo/build}
export QM_BUILD_DIR=$build

if [[ $(id -u) -eq 0 ]]; then
  "$repo/scripts/setup.sh"
else
  echo "run-wizard: not root, so not running setup.sh; the packages it names must be there" >&2
fi

cmake -S "$repo" -B "$build/i686" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-i686.cmake" \
  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$build/i686/bin" -DQM_BUILD_TESTS=OFF
cmake --build "$build/i686" -j "$(nproc)" --target QuillmereSetup
exe=$build/i686/bin/QuillmereSetup.exe

source "$repo/scripts/wine-env.sh"
qm_wine_prefix
export QM_DRIVE_D=$QM_WINE_DIR/drive-d
echo "run-wizard: drive D: is $QM_DRIVE_D"
if ! qm_i386_native; then
  echo "run-wizard: this machine runs 32-bit code only through qemu: the window takes a minute or two to appear"
fi

if [[ -n ${DISPLAY:-} ]]; then
  exec "$repo/scripts/wine-run" "$exe"
fi

qm_start_xvfb
"$repo/scripts/wine-run" "$exe" &
wizard=$!
trap 'kill $wizard 2>/dev/null; wineserver -k 2>/dev/null; qm_stop_xvfb' EXIT
echo "run-wizard: no DISPLAY: the wizard runs in an Xvfb on DISPLAY=$DISPLAY"

deadline=$((SECONDS + 900))
until xdotool search --onlyvisible --name '^Quillmere安装向导$' >/dev/null 2>&1; do
  if ! kill -0 $wizard 2>/dev/null; then
    wait $wizard && code=0 || code=$?
    echo "run-wizard: the wizard ended with exit code $code before its window appeared" >&2
    exit 1
  fi
  ((SECONDS < deadline)) || { echo "run-wizard: no wizard window after 15 minutes" >&2; exit 1; }
  sleep 0.5
done
sleep 3  # the fade-in
shot=$build/wizard.png
import -window root "$shot"
cat <<EOT
run-wizard: the wizard's window, as it shows now: $shot
  Look at it with any image viewer (from a desktop, or copy it off this machine).
  More screenshots while it runs:  DISPLAY=$DISPLAY import -window root another.png
  Drive it with real input:        DISPLAY=$DISPLAY xdotool mousemove X Y click 1
run-wizard: waiting for the wizard to end (Ctrl+C ends it)
EOT
wait $wizard && code=0 || code=$?
echo "run-wizard: the wizard ended with exit code $code"
