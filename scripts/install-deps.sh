#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and run the demo.
set -eu
SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
# fonts-wine is only recommended by wine, so --no-install-recommends leaves
# out the fonts that dialogs are measured in. Likewise clang leaves out its
# runtimes, libFuzzer among them, which libclang-rt-dev brings. Without
# fonts-liberation, whose Liberation Sans has Arial's metrics, Wine draws the
# main window's Arial panes in the wider DejaVu Sans and cuts the longest
# status texts. Xorg's dummy driver and xrandr make the display with a
# monitor left of the primary that Xvfb cannot (two-monitors.sh).
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  cmake ninja-build ccache g++ make pkg-config clang libclang-rt-dev \
  libgtest-dev libgmock-dev googletest libbenchmark-dev libstb-dev \
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  wine wine64 fonts-wine fonts-liberation xvfb xauth x11-utils xdotool imagemagick python3 \
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils >/dev/null
