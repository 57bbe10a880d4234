#!/usr/bin/env bash
# The main job, as far as it goes today: Zamfor plays whole games of the
# simulated game headless (the real play controller, reader and solver on the
# simulated desktop); then the simulated game shows a board, the reader reads
# it back from the picture, and under Wine the stand-in browser window runs,
# is photographed and read. Everything lands in demo-output/ (what was played,
# pictures, the true board, what the reader saw, the solver's answers).
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
OUT=$ROOT/demo-output
BUILD=${BUILD_ROOT:-$ROOT/build}
SEED=${SEED:-7}
mkdir -p "$OUT"
[ "${SKIP_INSTALL:-0}" = 1 ] || bash "$ROOT/scripts/install-deps.sh"

echo "== building (native)"
cmake -S "$ROOT" -B "$BUILD/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD/native" -j "$(nproc)" --target zamfor-tool >/dev/null
TOOL=$BUILD/native/tools/zamfor-tool
GAMES=${GAMES:-3}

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

if command -v x86_64-w64-mingw32-g++-posix >/dev/null && [ -x /usr/lib/wine/wine64 ] && command -v Xvfb >/dev/null; then
  echo "== the stand-in browser under Wine"
  cmake -S "$ROOT" -B "$BUILD/win64" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD/win64" -j "$(nproc)" --target PoppitSim >/dev/null
  SIM=$(find "$BUILD/win64" -name PoppitSim.exe | head -n1)
  (
    source "$ROOT/scripts/wine-env.sh"
    wine_env_start "$BUILD/demo-wine"
    "$WINE" "$SIM" --seed "$SEED" --record "$OUT/record.jsonl" >/dev/null 2>&1 &
    sleep 6
    import -window root "$OUT/poppitsim-wine.png" 2>/dev/null || true
    echo "   screenshot: $OUT/poppitsim-wine.png"
    # The stand-in browser's own window, as the reader would capture it.
    window=$(xdotool search --onlyvisible --name 'PoppitSim' 2>/dev/null | head -n1 || true)
    if [ -n "$window" ] && import -window "$window" "$OUT/poppitsim-window.png" 2>/dev/null; then
      echo "== the reader reads the stand-in browser's window: $OUT/poppitsim-window.png"
      "$TOOL" read "$OUT/poppitsim-window.png" | tee "$OUT/read-wine.txt" | sed 's/^/   /'
      # The same seed shows the same first board in both hosts.
      if [ "$(tail -n 10 "$OUT/read-wine.txt")" = "$(cat "$OUT/board-only.txt")" ]; then
        echo "   the board read equals the true board"
      else
        echo "   the board read differs from the true board" >&2
        exit 1
      fi
    fi
  )
fi
echo "== done: $OUT"
