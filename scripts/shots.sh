#!/bin/bash
# Pictures of Zamfor's own windows (main window expanded and collapsed, the
# options dialog, the About box) at each density, under Xvfb, into OUTDIR:
#   bash scripts/shots.sh OUTDIR [DPI...]      (default 96 144 192)
# SHOT_EXE=/path/to/other/Zamfor.exe takes that build's pictures instead;
# SHOT_GAME="POPPITSIM OPTIONS" (say "--scale 150" at 144 DPI) also one with
# the game found and a hint shown.
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$(mkdir -p "$1" && cd "$1" && pwd)
shift
DPIS=${*:-96 144 192}
BUILD=${BUILD_ROOT:-$ROOT/build}/win64
DRIVER=$BUILD/tests/e2e_win/zamfor-shot-driver.exe
[ -x "$DRIVER" ] || { echo "build zamfor-shot-driver first" >&2; exit 1; }
. "$ROOT/scripts/wine-env.sh"
failed=0
for dpi in $DPIS; do
  dir=$BUILD/../shots-wine-$dpi
  rm -rf "$dir"
  wine_env_start "$dir" >/dev/null 2>&1 || { echo "no Wine prefix for $dpi DPI" >&2; failed=1; continue; }
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  exe=-
  [ -n "${SHOT_EXE:-}" ] && exe=Z:$SHOT_EXE
  "$WINE" "$DRIVER" "Z:$OUT" "zamfor-$dpi" "$exe" ${SHOT_GAME:+"$SHOT_GAME"} || failed=1
  wine_env_stop >/dev/null 2>&1
done
ls "$OUT"
exit $failed
