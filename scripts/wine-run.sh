#!/bin/sh
# The way into Wine for ctest and the scripts: runs a Windows program with
# Wine's 64-bit loader and, when it fails, says how it ended. With
# WINEDEBUG=-all a program that dies before its output is flushed leaves
# nothing else to go on.
#
# Address randomisation is off for the loader where the system allows it.
# Debian's Wine has no preloader, so the loader, linked at 0x7d000000, must
# find the shared user data's fixed address 0x7ffe0000 free. Kernels that
# place a 64-bit program's heap anywhere in the gigabyte after its end put the
# loader's own heap there about once in a few thousand starts; the program
# then exits with code 1 within milliseconds ("failed to map the shared user
# data", an error message that WINEDEBUG=-all hides). Children started inside
# Wine keep the setting.
start=$(date +%s%N)
# A test of real windows that ctest gave a desktop of its own (a resource of
# the desktops that wine_env_start_desktops listed) runs in that desktop's prefix
# and display. Without one, such tests take turns on the shared desktop.
if [ -n "${ZAMFOR_WINE_DESKTOP:-}" ]; then
  unset ZAMFOR_WINE_DESKTOP
  desktop=${CTEST_RESOURCE_GROUP_0_DESKTOP:-}
  if [ -n "$desktop" ] && [ -n "${WINE_ENV_DESKTOPS:-}" ]; then
    desktop=${desktop#id:}
    desktop=desktop${desktop%%,*}
    . "$WINE_ENV_DESKTOPS/$desktop/env"
    # Which tests a desktop ran, in order: what one leaves behind meets the next.
    echo "$*" >>"$WINE_ENV_DESKTOPS/$desktop/tests"
  elif [ -n "${WINEPREFIX:-}" ] && command -v flock >/dev/null; then
    exec flock "$WINEPREFIX.desktop-lock" "$0" "$@"
  fi
  # Every test of real windows starts with the pointer in the same place,
  # away from any window, whichever test had it last: a pointer left over a
  # button gives the next window that opens there a hover it never asked for.
  xdotool mousemove 1919 1199 2>/dev/null || true
fi
if setarch "$(uname -m)" -R true 2>/dev/null; then
  setarch "$(uname -m)" -R /usr/lib/wine/wine64 "$@"
else
  /usr/lib/wine/wine64 "$@"
fi
rc=$?
if [ "$rc" -ne 0 ]; then
  echo "wine-run: $1 ended with exit code $rc after $((($(date +%s%N) - start) / 1000000)) ms${desktop:+ on $desktop}" >&2
fi
exit "$rc"
