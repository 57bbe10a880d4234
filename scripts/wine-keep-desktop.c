/* Holds Wine's desktop open while the tests run. Wine closes the desktop
 * (and its explorer.exe) a second after the last program using it exits;
 * the next program to show a window then starts it again, which costs half
 * a second, or ten when the prefix's services have gone idle meanwhile.
 * wine-env.sh starts this once per prefix and waits for "ready". */
#include <windows.h>
#include <stdio.h>

int main(void) {
    /* Connecting to the desktop starts explorer.exe and waits for it. */
    if (!GetDesktopWindow()) return 1;
    puts("ready");
    fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
