#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time on a
# copy of its committed corpus (so the corpus in the repository never grows).
# Fails if any target crashes; the input that did it is kept for a test.
#   FUZZ_SECONDS  seconds per target (default 20)
#   FUZZ_TARGETS  which targets (default all five)
#   BUILD_ROOT    build root, as for test.sh; targets go to $BUILD_ROOT/fuzz
set -u
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${BUILD_ROOT:-$ROOT/build}/fuzz
JOBS=${JOBS:-$(nproc)}
SECONDS_EACH=${FUZZ_SECONDS:-20}
TARGETS=${FUZZ_TARGETS:-fuzz_settings fuzz_cell_layout fuzz_boards fuzz_bmp fuzz_screenshot}
ARTIFACTS=$BUILD/crashes

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Asserts on at -O1, as in the sanitizer tier.
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
    -DZAMFOR_FUZZ=ON -DZAMFOR_TESTS=OFF -DZAMFOR_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" \
    >/dev/null &&
  cmake --build "$BUILD" -j "$JOBS" --target $TARGETS || exit 1

# The settings and layout targets write a file per input: a RAM disk makes
# them ten times faster.
parent=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && parent=/dev/shm
scratch=$(mktemp -d "$parent/zamfor-fuzz.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$ARTIFACTS"

failed=()
for target in $TARGETS; do
  name=${target#fuzz_}
  work=$scratch/$name
  mkdir -p "$work/corpus" "$work/tmp"
  cp -R "$ROOT/fuzz/corpus/$name/." "$work/corpus/"
  # -close_fd_mask=3 silences the readers' own messages; crash reports still show.
  if TMPDIR=$work/tmp "$BUILD/fuzz/$target" "$work/corpus" -max_total_time="$SECONDS_EACH" \
      -timeout=30 -rss_limit_mb=2048 -close_fd_mask=3 -print_final_stats=1 \
      -artifact_prefix="$ARTIFACTS/$target-" >"$work/log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log")
    echo "$target: ok, $runs runs, $rate per second"
  else
    echo "$target: FAILED (input kept in $ARTIFACTS)"
    tail -n 60 "$work/log"
    failed+=("$target")
  fi
done

[ ${#failed[@]} -eq 0 ] || { echo "fuzz targets failed: ${failed[*]}"; exit 1; }
