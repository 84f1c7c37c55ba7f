#!/usr/bin/env bash
# Builds the wizard and runs it under Wine. With a DISPLAY it opens there;
# without one it runs in an Xvfb of its own and saves a screenshot. Run as
# root on a fresh Debian machine.
#
#   scripts/run-wizard.sh [--x86_64]
#
#   --x86_64  the x86_64 build of the same wizard, under wine64, instead of
#             the 32-bit product: at normal speed on a machine that runs
#             32-bit code only through qemu
#
#   QM_BUILD_DIR  build folder (default: <repo>/build)
#
# Drive D: of the run is build/wine/drive-d: the wizard installs there.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QM_BUILD_DIR:-$repo/build}
export QM_BUILD_DIR=$build

arch=i686
case ${1:-} in
  "") ;;
  --x86_64) arch=x86_64 ;;
  *) sed -n '2,/^set /p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
esac

if [[ $(id -u) -ne 0 ]]; then
  echo "run-wizard: not root, so not running setup.sh; the packages it names must be there" >&2
elif [[ -z ${QM_SET_UP:-} ]]; then
  "$repo/scripts/setup.sh"
  # This shell cannot switch to a locale generated after it started (bash
  # warns "cannot change locale" at wine-env.sh's LC_ALL): go on in a new one.
  QM_SET_UP=1 exec bash "${BASH_SOURCE[0]}" "$@"
fi

if [[ $arch == i686 ]] && ! "$repo/scripts/runs-i386-natively"; then
  cat <<EOT
run-wizard: this machine runs 32-bit code only through qemu-i386: the 32-bit wizard
  takes minutes to open, and the first press of "下一步" crashes it (qemu-i386
  gives all threads one descriptor table, so Wine's threads take on each
  other's TEB and TLS as soon as the wizard's workers run). To walk the same
  wizard to its end at normal speed, run the x86_64 build:
    scripts/run-wizard.sh --x86_64
EOT
fi

# A build that scripts/test.sh configured keeps its options.
if [[ ! -f $build/$arch/CMakeCache.txt ]]; then
  cmake -S "$repo" -B "$build/$arch" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-$arch.cmake" \
    -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$build/$arch/bin" -DQM_BUILD_TESTS=OFF
fi
cmake --build "$build/$arch" -j "$(nproc)" --target QuillmereSetup
exe=$build/$arch/bin/QuillmereSetup.exe

source "$repo/scripts/wine-env.sh"
qm_wine_prefix
export QM_DRIVE_D=$QM_WINE_DIR/drive-d
echo "run-wizard: running $exe ($arch); drive D: is $QM_DRIVE_D"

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
# The shot once the fade-in has ended: two in a row alike (emulated, the fade
# takes far longer than its 3 s).
shot=$build/wizard.png
import -window root "$shot"
for _ in $(seq 120); do
  sleep 0.5
  import -window root "$shot.next.png"
  same=$(compare -metric AE "$shot" "$shot.next.png" null: 2>&1) || true
  mv -f "$shot.next.png" "$shot"
  [[ $same == 0 ]] && break
done
cat <<EOT
run-wizard: the wizard's window, as it shows now: $shot
  Look at it with any image viewer (from a desktop, or copy it off this machine).
  More screenshots while it runs:  DISPLAY=$DISPLAY import -window root another.png
  Drive it with real input:        DISPLAY=$DISPLAY xdotool mousemove X Y click 1
run-wizard: waiting for the wizard to end (Ctrl+C ends it)
EOT
wait $wizard && code=0 || code=$?
echo "run-wizard: the wizard ended with exit code $code"
