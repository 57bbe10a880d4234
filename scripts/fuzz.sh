#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time on a
# copy of its committed corpus (so the corpus in the repository never grows).
# Fails if any target crashes; the input that did it is kept for a test.
#   FUZZ_SECONDS  seconds per target (default 20)
#   FUZZ_TARGETS  which targets (default all six)
#   BUILD_ROOT    build root, as for test.sh; targets go to $BUILD_ROOT/fuzz
#   JOBS          targets run at once (default: the number of cores)
set -u
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${BUILD_ROOT:-$ROOT/build}/fuzz
JOBS=${JOBS:-$(nproc)}
SECONDS_EACH=${FUZZ_SECONDS:-20}
TARGETS=${FUZZ_TARGETS:-fuzz_settings fuzz_cell_layout fuzz_look fuzz_boards fuzz_bmp fuzz_screenshot}
ARTIFACTS=$BUILD/crashes

# Asserts on, optimised a little (-O1). CMakeLists.txt compiles
# through ccache where it is installed.
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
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

# fuzz TARGET: runs it on its own copy of the corpus; its report to
# $scratch/NAME.out, its exit status to $scratch/NAME.status.
fuzz() {
  local target=$1 name=${1#fuzz_} rc
  local work=$scratch/$name
  mkdir -p "$work/corpus" "$work/tmp"
  cp -R "$ROOT/fuzz/corpus/$name/." "$work/corpus/"
  # -close_fd_mask=3 silences the readers' own messages; crash reports still show.
  TMPDIR=$work/tmp "$BUILD/fuzz/$target" "$work/corpus" -max_total_time="$SECONDS_EACH" \
      -timeout=30 -rss_limit_mb=2048 -close_fd_mask=3 -print_final_stats=1 \
      -artifact_prefix="$ARTIFACTS/$target-" >"$work/log" 2>&1
  rc=$?
  if [ "$rc" = 0 ]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log")
    echo "$target: ok, $runs runs, $rate per second"
  else
    echo "$target: FAILED (input kept in $ARTIFACTS)"
    tail -n 60 "$work/log"
  fi >"$scratch/$name.out"
  echo "$rc" >"$scratch/$name.status"
}

# Each target runs on one core: as many at once as there are jobs.
running=0
for target in $TARGETS; do
  if [ "$running" -ge "$JOBS" ]; then wait -n; running=$((running - 1)); fi
  fuzz "$target" &
  running=$((running + 1))
done
wait

failed=()
for target in $TARGETS; do
  cat "$scratch/${target#fuzz_}.out"
  [ "$(cat "$scratch/${target#fuzz_}.status")" = 0 ] || failed+=("$target")
done

[ ${#failed[@]} -eq 0 ] || { echo "fuzz targets failed: ${failed[*]}"; exit 1; }
