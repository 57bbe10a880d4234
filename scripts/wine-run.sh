#!/bin/sh
# ctest's way into Wine: runs a Windows program with Wine's 64-bit loader and,
# when it fails, says how it ended. With WINEDEBUG=-all a program that dies
# before its output is flushed leaves nothing else to go on.
start=$(date +%s%N)
/usr/lib/wine/wine64 "$@"
rc=$?
if [ "$rc" -ne 0 ]; then
  echo "wine-run: $1 ended with exit code $rc after $((($(date +%s%N) - start) / 1000000)) ms" >&2
fi
exit "$rc"
