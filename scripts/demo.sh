#!/usr/bin/env bash
# The main job: PoppitSim.exe (the stand-in browser showing the game) and
# Zamfor.exe run side by side under Wine, on this machine's display when it has
# one and under Xvfb otherwise. A driver presses AutoPlay as a user would;
# Zamfor plays GAMES whole games with Play Again. Printed: what was played,
# from the game's own record (games, cleared boards, balloons left, misclicks),
# and Zamfor's own counts. Screenshots of both windows go to demo-output/.
# Then the headless part: the same play on the simulated desktop, and the
# reader and solver on single pictures.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
OUT=$ROOT/demo-output
BUILD=${BUILD_ROOT:-$ROOT/build}
SEED=${SEED:-7}
GAMES=${GAMES:-3}
# 3 steps in 903 ms, longer than the game takes to bring the next screen.
SPEED=${SPEED:-3}
mkdir -p "$OUT"
[ "${SKIP_INSTALL:-0}" = 1 ] || bash "$ROOT/scripts/install-deps.sh"

echo "== building Zamfor.exe, PoppitSim.exe and the driver (mingw-w64)"
cmake -S "$ROOT" -B "$BUILD/win64" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD/win64" -j "$(nproc)" --target Zamfor PoppitSim zamfor-demo-driver >/dev/null
DRIVER=$(find "$BUILD/win64" -name zamfor-demo-driver.exe | head -n1)

rm -f "$OUT"/poppitsim*.png "$OUT"/zamfor*.png
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "== Zamfor plays $GAMES games of PoppitSim.exe on display $DISPLAY (seed $SEED)"
  export WINE_ENV_DISPLAY=$DISPLAY
else
  echo "== Zamfor plays $GAMES games of PoppitSim.exe under Xvfb (seed $SEED)"
fi
set +e
(
  source "$ROOT/scripts/wine-env.sh"
  wine_env_start "$BUILD/demo-wine"
  "$WINE" "$DRIVER" "Z:$(echo "$OUT" | tr / '\\')" "$GAMES" "$SEED" "$SPEED"
) 2>/dev/null | tr -d '\r' | tee "$OUT/wine-play.txt" | sed 's/^/   /'
status=${PIPESTATUS[0]}
set -e
echo "   screenshots: $(cd "$OUT" && ls poppitsim*.png zamfor*.png 2>/dev/null | tr '\n' ' ')"
echo "   the game's record: $OUT/record.jsonl; Zamfor's bug report: $OUT/zamfor-report.txt"
if [ "$status" != 0 ]; then
  echo "   the play under Wine did not go as it should" >&2
  exit 1
fi

echo "== building zamfor-tool (native)"
cmake -S "$ROOT" -B "$BUILD/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD/native" -j "$(nproc)" --target zamfor-tool >/dev/null
TOOL=$BUILD/native/tools/zamfor-tool

echo "== Zamfor plays $GAMES games of the simulated game, headless (seed $SEED)"
"$TOOL" play --games "$GAMES" --seed "$SEED" --json | tee "$OUT/play.txt" | sed 's/^/   /'

echo "== the simulated game shows a board (seed $SEED)"
"$TOOL" render --screen board --seed "$SEED" --window --truth "$OUT/board.txt" --out "$OUT/board.png"
echo "   picture: $OUT/board.png, true board: $OUT/board.txt"
# The truth file starts with "screen NAME"; the solver reads the board after it.
grep -v '^screen ' "$OUT/board.txt" >"$OUT/board-only.txt"
sed -n '2,11p' "$OUT/board.txt" | sed 's/^/   /'

echo "== the reader reads the picture back"
"$TOOL" read "$OUT/board.png" | tee "$OUT/read.txt" | sed 's/^/   /'
if [ "$(tail -n 10 "$OUT/read.txt")" = "$(cat "$OUT/board-only.txt")" ]; then
  echo "   the board read equals the true board"
else
  echo "   the board read differs from the true board" >&2
  exit 1
fi

echo "== the solver's first move on it"
"$TOOL" solve "$OUT/board-only.txt" | sed 's/^/   /'

echo "== the solver plays five random boards to the end"
"$TOOL" bench-solver --seed "$SEED" --boards 5 --numbersolve 0 | sed 's/^/   /'

for screen in board-end panel play-again continue; do
  "$TOOL" render --screen "$screen" --seed "$SEED" --window --out "$OUT/$screen.png"
done
echo "   other screens: $OUT/{board-end,panel,play-again,continue}.png"

echo "== done: $OUT"
