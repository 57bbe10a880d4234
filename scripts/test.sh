#!/usr/bin/env bash
# Builds everything and runs every test tier:
#   native (RelWithDebInfo), native with AddressSanitizer+UBSan (and the fuzz
#   targets for a bounded time, see fuzz.sh),
#   the solver's tests with ThreadSanitizer, and the Windows build under Wine.
# Ends with one summary line; exits non-zero if any step failed.
set -u
cd "$(dirname "$0")/.."
ROOT=$(pwd)
JOBS=${JOBS:-$(nproc)}
BUILD=${BUILD_ROOT:-$ROOT/build}
failed=()

step() { # step NAME command...
  local name=$1; shift
  echo "=== $name"
  if "$@"; then echo "=== $name: ok"; else echo "=== $name: FAILED"; failed+=("$name"); fi
}

configure_build() { # configure_build DIR cmake-args...
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null && cmake --build "$dir" -j "$JOBS"
}

native() {
  configure_build "$BUILD/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
    ctest --test-dir "$BUILD/native" -j "$JOBS" --output-on-failure --timeout 600
}

sanitize() {
  # Asserts on, but -O1: unoptimised sanitizer builds ran the game's page and
  # the solver's equivalence tests seven times slower for no extra finding.
  configure_build "$BUILD/asan" -DCMAKE_BUILD_TYPE=Debug -DZAMFOR_BENCH=OFF "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" \
      "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" &&
    ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$BUILD/asan" -j "$JOBS" --output-on-failure --timeout 900 &&
    BUILD_ROOT=$BUILD JOBS=$JOBS bash "$ROOT/scripts/fuzz.sh"
}

tsan() {
  # The solver is the only code with a second thread.
  cmake -S "$ROOT" -B "$BUILD/tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAMFOR_BENCH=OFF \
      "-DCMAKE_CXX_FLAGS=-fsanitize=thread" >/dev/null &&
    cmake --build "$BUILD/tsan" -j "$JOBS" --target solver_tests &&
    TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$BUILD/tsan" -L solver_tests --output-on-failure --timeout 900
}

windows() {
  configure_build "$BUILD/win64" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release || return 1
  (
    source "$ROOT/scripts/wine-env.sh"
    wine_env_start "$BUILD/win64/wine"
    # The tests of real windows run one at a time (RUN_SERIAL), the rest in parallel.
    ctest --test-dir "$BUILD/win64" -j "$JOBS" --output-on-failure --timeout 600
  )
}

step "native tests" native
step "sanitizer tests" sanitize
step "thread-sanitizer tests" tsan
step "windows tests under wine" windows

if [ ${#failed[@]} -eq 0 ]; then
  echo "ALL TEST TIERS PASSED"
  exit 0
fi
echo "TEST TIERS FAILED: ${failed[*]}"
exit 1
