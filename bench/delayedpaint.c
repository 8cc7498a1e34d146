// SPDX-License-Identifier: MIT
// A window whose first paint comes a known time after its first expose, to check
// pelvoro-firstpixels against:
//   pelvoro-delayedpaint DELAY_MS [quit]
// The window has a white background, which the server fills in itself at the map; the program
// then waits DELAY_MS after its first expose and fills a black rectangle. With "quit" it closes its
// window and ends once it has drawn; otherwise it waits to be killed.
#define _POSIX_C_SOURCE 200809L

#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

int main(int argc, char* argv[])
{
    if (argc < 2 || (argc > 2 && strcmp(argv[2], "quit") != 0)) {
        fputs("usage: pelvoro-delayedpaint DELAY_MS [quit]\n", stderr);
        return 2;
    }
    const long delay = atol(argv[1]);
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fputs("pelvoro-delayedpaint: cannot open the display\n", stderr);
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 10, 10, 200, 100, 0,
                            BlackPixel(display, screen), WhitePixel(display, screen));
    XSelectInput(display, window, ExposureMask);
    // Mapped a moment after it is made, as toolkits do, so that the instrument watches its
    // exposures from its first map on.
    XSync(display, False);
    nanosleep(&(struct timespec){.tv_nsec = 50000000}, NULL);
    XMapWindow(display, window);
    XEvent event;
    do
        XNextEvent(display, &event);
    while (event.type != Expose);

    const struct timespec pause = {.tv_sec = delay / 1000, .tv_nsec = (delay % 1000) * 1000000};
    nanosleep(&pause, NULL);
    const GC gc = XCreateGC(display, window, 0, NULL);
    XSetForeground(display, gc, BlackPixel(display, screen));
    XFillRectangle(display, window, gc, 20, 20, 50, 30);
    XSync(display, False);
    if (argc > 2) {
        XDestroyWindow(display, window);
        XCloseDisplay(display);
        return 0;
    }
    for (;;)
        XNextEvent(display, &event);
}
