# Sourced by the scripts that run Windows programs: a private Wine prefix and
# X display per run, torn down by wine_env_stop (also on exit).
#   wine_env_start DIR   -> exports WINEPREFIX, DISPLAY, WINEDEBUG, WINE
#   (WINE_ENV_DISPLAY=:N uses that display, already running, instead of Xvfb)
#   wine_env_stop

WINE_ENV_SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Wine's loader, as wine-run.sh starts it.
WINE=$WINE_ENV_SCRIPTS/wine-run.sh

wine_env_start() {
  local dir=$1
  mkdir -p "$dir"
  export WINEPREFIX=$(cd "$dir" && pwd)/prefix
  # Quiet, except for the loader's own address-space failures (see wine-run.sh).
  export WINEDEBUG=-all,err+virtual
  export WINE
  trap wine_env_stop EXIT
  if [ -n "${WINE_ENV_DISPLAY:-}" ]; then
    export DISPLAY=$WINE_ENV_DISPLAY
  else
    # A free display number: Xvfb refuses one that is taken.
    local n=90
    while [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done
    # A screen of today's size: the game at 150 % and Zamfor beside it fit.
    Xvfb :$n -screen 0 1920x1200x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
    WINE_ENV_XVFB_PID=$!
    export DISPLAY=:$n
    for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
  fi
  wine_env_build_keeper "$dir" || return 1
  mkdir -p "$WINEPREFIX"
  /usr/lib/wine/wineserver -p >/dev/null 2>&1 || true
  "$WINE" wineboot -i >"$dir/wineboot.log" 2>&1 || true
  # A fresh prefix lacks Wine's own fonts; dialogs would get the wrong size.
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  # Xvfb has no window manager, yet Wine hands each activated window to one
  # and then waits two seconds for it whenever such a window is hidden or
  # destroyed. Let Wine place and draw its windows itself.
  "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >>"$dir/wineboot.log" 2>&1 || true
  # Straight after wineboot: once the prefix's services have gone idle,
  # starting the desktop waits ten seconds for them.
  wine_env_keep_desktop "$dir"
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
  local dir=$1
  rm -f "$dir/keeper.log"
  "$WINE" "$dir/wine-keep-desktop.exe" >"$dir/keeper.log" 2>&1 &
  for _ in $(seq 300); do
    grep -q ready "$dir/keeper.log" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "wine-env: the desktop did not start" >&2
  return 1
}

wine_env_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    WINEPREFIX=$WINEPREFIX /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  fi
  if [ -n "${WINE_ENV_XVFB_PID:-}" ]; then
    kill "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    wait "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    WINE_ENV_XVFB_PID=
  fi
}
