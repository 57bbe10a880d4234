#!/usr/bin/env bash
# Builds everything and runs every test tier:
#   native (RelWithDebInfo), native with AddressSanitizer+UBSan (and the fuzz
#   targets for a bounded time, see fuzz.sh),
#   the solver's tests with ThreadSanitizer, and the Windows build under Wine.
# The Windows tier runs beside the native ones: its tests mostly wait on
# windows, and the native tiers, at a lower priority, take the CPU they leave.
# Each tier's output is printed whole when it ends, and kept in
# $BUILD_ROOT/logs. Ends with one summary line; exits non-zero if any step
# failed.
#   WINE_DESKTOPS  desktops for the tests of real windows (default 3)
set -u
cd "$(dirname "$0")/.."
ROOT=$(pwd)
JOBS=${JOBS:-$(nproc)}
BUILD=${BUILD_ROOT:-$ROOT/build}
DESKTOPS=${WINE_DESKTOPS:-3}
LOGS=$BUILD/logs
# What outlives the clone: ctest's record of how long each test took, so the
# longest start first on the next run. The compiler cache lives beside it
# (see CMakeLists.txt).
KEEP=${ZAMFOR_CI_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zamfor-ci}
mkdir -p "$LOGS" "$KEEP"
rm -f "$LOGS"/*

configure_build() { # configure_build DIR cmake-args...
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null && cmake --build "$dir" -j "$JOBS"
}

run_ctest() { # run_ctest TIER DIR ctest-args...
  local tier=$1 dir=$2 rc; shift 2
  local costs=$dir/Testing/Temporary/CTestCostData.txt
  mkdir -p "$(dirname "$costs")"
  [ -f "$KEEP/$tier.costs" ] && cp "$KEEP/$tier.costs" "$costs"
  ctest --test-dir "$dir" --output-on-failure "$@"
  rc=$?
  [ -f "$costs" ] && cp "$costs" "$KEEP/$tier.costs.$$" && mv "$KEEP/$tier.costs.$$" "$KEEP/$tier.costs"
  return $rc
}

native() {
  configure_build "$BUILD/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
    run_ctest native "$BUILD/native" -j "$JOBS" --timeout 600
}

sanitize() {
  # Asserts on, but optimised: unoptimised sanitizer builds ran the game's
  # page and the solver's equivalence tests seven times slower for no extra
  # finding, and -O2 runs the tests a sixth faster than -O1 (the page's and
  # the reader's loops are vectorised).
  configure_build "$BUILD/asan" -DCMAKE_BUILD_TYPE=Debug -DZAMFOR_BENCH=OFF "-DCMAKE_CXX_FLAGS_DEBUG=-g -O2" \
      "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" &&
    ASAN_OPTIONS=detect_leaks=1 run_ctest asan "$BUILD/asan" -j "$JOBS" --timeout 900 &&
    BUILD_ROOT=$BUILD JOBS=$JOBS bash "$ROOT/scripts/fuzz.sh"
}

tsan() {
  # The solver is the only code with a second thread.
  cmake -S "$ROOT" -B "$BUILD/tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAMFOR_BENCH=OFF \
      "-DCMAKE_CXX_FLAGS=-fsanitize=thread" >/dev/null &&
    cmake --build "$BUILD/tsan" -j "$JOBS" --target solver_tests &&
    TSAN_OPTIONS=halt_on_error=1 run_ctest tsan "$BUILD/tsan" -L solver_tests -j "$JOBS" --timeout 900
}

windows() (
  source "$ROOT/scripts/wine-env.sh"
  # The prefixes boot while the build runs.
  configure_build "$BUILD/win64" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release >"$LOGS/win64-build.log" 2>&1 &
  local build=$!
  wine_env_start_desktops "$BUILD/win64-wine" "$DESKTOPS"
  local started=$?
  wait "$build"
  local built=$?
  cat "$LOGS/win64-build.log"
  [ "$built" = 0 ] || return 1
  [ "$started" = 0 ] || { echo "the Wine prefixes did not start"; return 1; }
  # A test of real windows takes a desktop of its own; the others share one
  # prefix and mostly wait on Wine, so more run than there are cores.
  # ctest's own option for the file that lists the desktops, as its help names it.
  local desktops_option
  desktops_option=$(ctest --help | grep -o -- '--resource-[a-z]*-file' | head -n 1)
  [ -n "$desktops_option" ] || { echo "this ctest cannot share out the Wine desktops"; return 1; }
  if ! run_ctest win64 "$BUILD/win64" -j $((DESKTOPS + JOBS)) --timeout 600 \
    "$desktops_option" "$WINE_ENV_DESKTOP_FILE"; then
    local desktop
    for desktop in "$WINE_ENV_DESKTOPS"/desktop*; do
      echo "what $(basename "$desktop") ran, in order:"
      sed 's/^/  /' "$desktop/tests" 2>/dev/null
    done
    return 1
  fi
  # A monitor left of the primary, then one above it, which Xvfb cannot
  # show: the test skips without one, and here it must not.
  local out rc side
  for side in '' --above; do
    out=$(bash "$ROOT/scripts/two-monitors.sh" $side "$BUILD/win64/tests/seam_win/seam_win_tests.exe" \
      --gtest_filter='Win32Fixture.AWindowOnAMonitorLeftOf*' 2>&1)
    rc=$?
    echo "$out"
    [ "$rc" = 0 ] && ! grep -q 'SKIPPED' <<<"$out" || return 1
  done
)

# tier ID NAME function: runs it, its output to the log; prints the log and
# the time it took when it ends.
tier() {
  local id=$1 name=$2 start=$SECONDS rc; shift 2
  echo "$name" >"$LOGS/$id.name"
  "$@" >"$LOGS/$id.log" 2>&1
  rc=$?
  {
    echo "=== $name"
    cat "$LOGS/$id.log"
    if [ "$rc" = 0 ]; then echo "=== $name: ok ($((SECONDS - start)) s)"; else echo "=== $name: FAILED ($((SECONDS - start)) s)"; fi
  } | flock "$LOGS" cat
  echo "$rc" >"$LOGS/$id.status"
}

tier windows "windows tests under wine" windows &
windows_pid=$!
(
  renice -n 10 $BASHPID >/dev/null
  tier native "native tests" native
  tier tsan "thread-sanitizer tests" tsan
  tier sanitize "sanitizer tests" sanitize
) &
native_pid=$!
wait "$windows_pid" "$native_pid"

failed=()
for id in native sanitize tsan windows; do
  [ "$(cat "$LOGS/$id.status" 2>/dev/null)" = 0 ] || failed+=("$(cat "$LOGS/$id.name")")
done
if [ ${#failed[@]} -eq 0 ]; then
  echo "ALL TEST TIERS PASSED"
  exit 0
fi
echo "TEST TIERS FAILED: ${failed[*]}"
exit 1
