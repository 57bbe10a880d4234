#!/bin/bash
# Runs a Windows program under Wine on an X display with two monitors, the
# second one left of the primary: Wine then gives it negative coordinates,
# as Windows does.
#   bash scripts/two-monitors.sh [--above] PROGRAM.exe [ARGUMENTS...]
# (--above: the second monitor above the primary instead)
# for example
#   bash scripts/two-monitors.sh build/win64/tests/seam_win/seam_win_tests.exe \
#     --gtest_filter='Win32Fixture.AWindowOnAMonitorLeftOf*'
#
# Xvfb cannot show this: it has one RandR output, and its Xinerama screens
# all start at (0, 0). Xorg's dummy driver has many outputs that xrandr
# places side by side, and Wine 8.0 reads them as monitors. Needs the Debian
# packages xserver-xorg-core, xserver-xorg-video-dummy and x11-xserver-utils,
# and the right to start Xorg (root, or Xwrapper's allowed_users=anybody).
set -euo pipefail
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
side=--left-of
if [ "${1:-}" = --above ]; then
  side=--above
  shift
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/two-monitors.XXXXXX")

# A modeline for each monitor: the dummy driver has no screen to ask.
cat >"$work/xorg.conf" <<'EOF'
Section "ServerFlags"
  Option "DontVTSwitch" "true"
  Option "AllowMouseOpenFail" "true"
  Option "AutoAddDevices" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 3840 2400
  EndSubSection
EndSection
EOF

n=200
while [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done
Xorg :$n -noreset -nolisten tcp -novtswitch -sharevts -config "$work/xorg.conf" -logfile "$work/xorg.log" \
  >"$work/xorg.out" 2>&1 &
xorg=$!
# The prefix is hundreds of megabytes: nothing stays behind.
stop_xorg() {
  kill "$xorg" 2>/dev/null || true
  wait "$xorg" 2>/dev/null || true
  rm -rf "$work"
}
trap stop_xorg EXIT
for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
if ! kill -0 "$xorg" 2>/dev/null; then
  echo "two-monitors: Xorg did not start:" >&2
  cat "$work/xorg.out" >&2
  exit 1
fi
export DISPLAY=:$n
# The primary 1920 x 1080, a 1280 x 1024 monitor left of it (or above): Wine
# puts the primary at (0, 0) and the other at (-1280, 0) (or (0, -1024)).
xrandr --output DUMMY0 --mode 1920x1080 --primary
xrandr --addmode DUMMY1 1280x1024
xrandr --output DUMMY1 --mode 1280x1024 "$side" DUMMY0
xrandr --listmonitors

# shellcheck source=wine-env.sh
. "$scripts/wine-env.sh"
export WINE_ENV_DISPLAY=:$n
wine_env_start "$work/wine" >/dev/null
trap 'wine_env_stop; stop_xorg' EXIT
status=0
"$WINE" "$@" || status=$?
exit $status
