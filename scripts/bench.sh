#!/usr/bin/env bash
# Builds the benchmark, runs it under Wine in Xvfb, prints a table of every
# figure (min / median / max over the runs, with its goal) and writes the
# same figures as JSON beside the build.
#
#   scripts/bench.sh [--short] [--arch i686|x86_64] [--runs N]
#
#   --short   one quick pass to show it still works; judges nothing
#   --arch    the build that runs (default: i686 where this machine runs
#             32-bit code natively, else x86_64: PE32 runs only under qemu
#             here, a minute or more per process start)
#   --runs    full runs to take the median of (default 3)
#
# The exe whose size is judged is the i686 product, built beside the run's
# build when the i686 compiler is there. QM_BENCH_DIR sets the build folder
# (default <repo>/build-bench). Exits 0 whatever the figures; non-zero only
# when the build or a part of the benchmark broke.
set -uo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

short=0 arch= runs=3
while (($#)); do
  case $1 in
    --short) short=1 ;;
    --arch) arch=${2:?}; shift ;;
    --runs) runs=${2:?}; shift ;;
    *) sed -n '2,/^set /p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
  esac
  shift
done

export QM_BUILD_DIR=${QM_BENCH_DIR:-$repo/build-bench}
source "$repo/scripts/wine-env.sh"
if [[ -z $arch ]]; then
  if qm_i386_native; then arch=i686; else arch=x86_64; fi
fi
case $arch in
  i686) loader=/usr/lib/wine/wine ;;
  x86_64) loader=/usr/lib/wine/wine64 ;;
  *) echo "bench: --arch is i686 or x86_64" >&2; exit 2 ;;
esac

if ((short)); then
  runs=1 frame_samples=10 anim_rounds=1 write_reps=2 startups=0
else
  # 300 live frames of each page and mode, each beside a bare present; five
  # rounds of each animation (fifteen of the fades) in turn with its bare
  # loop. One start-up reads tens of ms apart from the next: ten starts of
  # each program per run, and one more in the full run.
  frame_samples=300 anim_rounds=5 write_reps=5 startups=10
fi

build=$QM_BUILD_DIR/$arch
configure_and_build() {  # folder arch targets...
  local dir=$1 triplet=$2
  shift 2
  if [[ ! -f $dir/build.ninja ]]; then
    cmake -S "$repo" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-$triplet.cmake" \
      -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=ON >"$dir.configure.log" 2>&1 ||
      { cat "$dir.configure.log" >&2; return 1; }
  fi
  ninja -C "$dir" "$@" >"$dir.build.log" 2>&1 || { tail -40 "$dir.build.log" >&2; return 1; }
}

echo "bench: building ($arch) in $build" >&2
mkdir -p "$QM_BUILD_DIR"
configure_and_build "$build" "$arch" QuillmereSetup QuillmereBench QuillmereSetupBare BenchEmptyWindow || exit 1
setup=$build/src/wizard/QuillmereSetup.exe
sized=$setup sized_label="$arch QuillmereSetup.exe"
if [[ $arch != i686 ]] && command -v i686-w64-mingw32-g++-posix >/dev/null; then
  echo "bench: building the i686 product for its size" >&2
  if configure_and_build "$QM_BUILD_DIR/i686" i686 QuillmereSetup; then
    sized=$QM_BUILD_DIR/i686/src/wizard/QuillmereSetup.exe sized_label="i686 QuillmereSetup.exe (the product)"
  fi
fi

windows_path() { local p=$1; echo "Z:${p//\//\\}"; }
bench_exe=$build/bench/QuillmereBench.exe
drive_d=$QM_BUILD_DIR/drive-d
run_dir=$build/bench-runs
rm -rf "$run_dir" && mkdir -p "$run_dir"

qm_wine_prefix || exit 1
qm_map_drive_d "$drive_d"
qm_start_xvfb || exit 1
trap 'wineserver -k 2>/dev/null; qm_stop_xvfb' EXIT

# One part of the benchmark into the run's file; its own messages to a log.
broken=0
part() {  # run-file part args...
  local out=$1
  shift
  echo "bench: run $r/$runs: $1" >&2
  if ! timeout 600 "$loader" "$bench_exe" "$@" >>"$out" 2>>"$run_dir/wine.log"; then
    echo "bench: part '$1' failed (see $run_dir/wine.log)" >&2
    broken=1
  fi
}

for ((r = 1; r <= runs; r++)); do
  out=$run_dir/run-$r.txt
  rm -rf "$drive_d"/*
  part "$out" frames "$frame_samples"
  part "$out" animations "$anim_rounds"
  part "$out" writes 'D:\bench-writes' "$write_reps"
  part "$out" flow
  rm -rf "$drive_d"/*
  part "$out" launch "$(windows_path "$setup")" "$(windows_path "$build/bench/QuillmereSetupBare.exe")" \
    "$(windows_path "$build/bench/BenchEmptyWindow.exe")" "$startups"
done
rm -rf "$drive_d"/*

report_args=(--runs-dir "$run_dir" --exe "$sized" --exe-label "$sized_label" --skins "$repo/assets/skins"
             --json "$build/bench.json" --arch "$arch")
((short)) && report_args+=(--short)
python3 "$repo/bench/report.py" "${report_args[@]}" || broken=1
exit $broken
