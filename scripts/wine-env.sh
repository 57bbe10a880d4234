# Sourced by the scripts that run Windows programs: a private Wine prefix and
# X display per run, torn down by wine_env_stop (also on exit).
#   wine_env_start DIR   -> exports WINEPREFIX, DISPLAY, WINEDEBUG, WINE
#   (WINE_ENV_DISPLAY=:N uses that display, already running, instead of Xvfb)
#   wine_env_start_desktops DIR N
#                        -> the same, plus N desktops for the tests of real
#                           windows, each its own prefix and display; exports
#                           WINE_ENV_DESKTOPS and WINE_ENV_DESKTOP_FILE (see
#                           wine-run.sh)
#   wine_env_stop

WINE_ENV_SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Wine's loader, as wine-run.sh starts it.
WINE=$WINE_ENV_SCRIPTS/wine-run.sh
WINE_ENV_XVFB_PIDS=()
WINE_ENV_PREFIXES=()

wine_env_start() {
  local dir=$1
  wine_env_begin "$dir" || return 1
  if [ -n "${WINE_ENV_DISPLAY:-}" ]; then
    export DISPLAY=$WINE_ENV_DISPLAY
  else
    wine_env_xvfb "$dir/xvfb.log" || return 1
    export DISPLAY=$WINE_ENV_XVFB_DISPLAY
  fi
  wine_env_build_keeper "$dir" || return 1
  mkdir -p "$WINEPREFIX"
  /usr/lib/wine/wineserver -p >/dev/null 2>&1 || true
  wine_env_boot "$WINEPREFIX" "$dir/wineboot.log"
  # Straight after wineboot: once the prefix's services have gone idle,
  # starting the desktop waits ten seconds for them.
  wine_env_keep_desktop "$dir"
}

# The shared prefix and display serve test discovery and the tests that show
# no window; each desktop runs one test of real windows at a time, so tests
# that move the cursor, take the foreground or change the prefix's density
# never meet. One prefix is booted and copied: a copy starts in a second
# where wineboot takes many.
wine_env_start_desktops() {
  local dir=$1 count=$2 i
  wine_env_begin "$dir" || return 1
  dir=$(cd "$dir" && pwd)
  wine_env_build_keeper "$dir" || return 1
  rm -rf "$dir/template" "$dir/shared" "$dir"/desktop*
  local listed='' slot slots=()
  for i in $(seq 0 "$count"); do
    if [ "$i" = 0 ]; then slot=$dir/shared; else slot=$dir/desktop$i; fi
    mkdir -p "$slot"
    wine_env_xvfb "$slot/xvfb.log" || return 1
    printf 'export WINEPREFIX=%q DISPLAY=%q\n' "$slot/prefix" "$WINE_ENV_XVFB_DISPLAY" >"$slot/env"
    WINE_ENV_PREFIXES+=("$slot/prefix")
    slots+=("$slot")
    [ "$i" = 0 ] || listed="$listed${listed:+,}{\"id\":\"$i\",\"slots\":1}"
  done
  (
    . "$dir/shared/env"
    wine_env_boot "$dir/template" "$dir/wineboot.log"
    # The registry reaches the disk when the prefix's server ends.
    WINEPREFIX=$dir/template /usr/lib/wine/wineserver -w
  )
  for slot in "${slots[@]}"; do cp -a "$dir/template" "$slot/prefix"; done
  rm -rf "$dir/template"
  # The desktops come up side by side; each waits for its own.
  local pids=() failed=0
  for slot in "${slots[@]}"; do
    (
      . "$slot/env"
      /usr/lib/wine/wineserver -p >/dev/null 2>&1 || true
      "$WINE" wineboot >"$slot/wineboot.log" 2>&1 || true
      wine_env_keep_desktop "$slot" "$dir/wine-keep-desktop.exe"
    ) &
    pids+=($!)
  done
  for i in "${pids[@]}"; do wait "$i" || failed=1; done
  [ "$failed" = 0 ] || return 1
  . "$dir/shared/env"
  export WINE_ENV_DESKTOPS=$dir
  export WINE_ENV_DESKTOP_FILE=$dir/desktops.json
  printf '{"version":{"major":1,"minor":0},"local":[{"desktop":[%s]}]}\n' "$listed" >"$WINE_ENV_DESKTOP_FILE"
}

wine_env_begin() {
  local dir=$1
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  export WINEPREFIX=$dir/prefix
  # Quiet, except for the loader's own address-space failures (see wine-run.sh).
  export WINEDEBUG=-all,err+virtual
  export WINE
  trap wine_env_stop EXIT
  WINE_ENV_PREFIXES+=("$WINEPREFIX")
}

# Starts Xvfb on a free display: WINE_ENV_XVFB_DISPLAY names it.
wine_env_xvfb() {
  local log=$1 n=90 pid
  while [ "$n" -lt 190 ]; do
    # Xvfb refuses a display that is taken; another run may take one meanwhile.
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then
      # A screen of today's size: the game at 150 % and Zamfor beside it fit.
      Xvfb :$n -screen 0 1920x1200x24 -nolisten tcp >"$log" 2>&1 &
      pid=$!
      for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
      if kill -0 "$pid" 2>/dev/null && [ -e /tmp/.X11-unix/X$n ]; then
        WINE_ENV_XVFB_PIDS+=("$pid")
        WINE_ENV_XVFB_DISPLAY=:$n
        return 0
      fi
    fi
    n=$((n + 1))
  done
  echo "wine-env: no display could be started" >&2
  return 1
}

# A new prefix with Wine's fonts and the settings every test expects.
wine_env_boot() {
  local prefix=$1 log=$2
  mkdir -p "$prefix"
  WINEPREFIX=$prefix "$WINE" wineboot -i >"$log" 2>&1 || true
  # A fresh prefix lacks Wine's own fonts; dialogs would get the wrong size.
  mkdir -p "$prefix/drive_c/windows/Fonts"
  cp -n /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
  # Xvfb has no window manager, yet Wine hands each activated window to one
  # and then waits two seconds for it whenever such a window is hidden or
  # destroyed. Let Wine place and draw its windows itself.
  WINEPREFIX=$prefix "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >>"$log" 2>&1 || true
}

wine_env_build_keeper() {
  local keeper=$1/wine-keep-desktop.exe src=$WINE_ENV_SCRIPTS/wine-keep-desktop.c
  if [ ! -x "$keeper" ] || [ "$src" -nt "$keeper" ]; then
    x86_64-w64-mingw32-gcc-posix -O2 -s -static -o "$keeper" "$src" -luser32
  fi
}

# Starts wine-keep-desktop.exe and waits until the desktop is up, so no test
# pays for starting it.
wine_env_keep_desktop() {
  local dir=$1 keeper=${2:-$1/wine-keep-desktop.exe}
  rm -f "$dir/keeper.log"
  "$WINE" "$keeper" >"$dir/keeper.log" 2>&1 &
  for _ in $(seq 300); do
    grep -q ready "$dir/keeper.log" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "wine-env: the desktop of $dir did not start" >&2
  return 1
}

wine_env_stop() {
  local prefix pid
  for prefix in "${WINE_ENV_PREFIXES[@]}"; do
    [ -d "$prefix" ] && WINEPREFIX=$prefix /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  done
  for pid in "${WINE_ENV_XVFB_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  WINE_ENV_XVFB_PIDS=()
  WINE_ENV_PREFIXES=()
}
