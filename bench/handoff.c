// SPDX-License-Identifier: MIT
// Times a later start that hands its request to a running window, as a user sees it:
//   pelvoro-handoff [-t TIMEOUT_MS] [-v] WINDOW COMMAND [ARG...]
// WINDOW is the running window's X window id. Prints two times in milliseconds from the exec of
// the command: the first damage to WINDOW after it (the window drawing what it was handed), and
// the end of the command's process. The window's own drawing before the exec is not counted.
// -v logs every event seen on standard error.
#define _GNU_SOURCE

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "instrument.h"

static void Fail(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    fputs("pelvoro-handoff: ", stderr);
    vfprintf(stderr, format, args);
    fputc('\n', stderr);
    va_end(args);
    exit(1);
}

int main(int argc, char* argv[])
{
    int timeout = 10000;
    int opt;
    while ((opt = getopt(argc, argv, "+t:v")) != -1) {
        if (opt == 't')
            timeout = atoi(optarg);
        else if (opt == 'v')
            verbose = true;
        else
            Fail("usage: pelvoro-handoff [-t TIMEOUT_MS] [-v] WINDOW COMMAND [ARG...]");
    }
    if (argc - optind < 2)
        Fail("usage: pelvoro-handoff [-t TIMEOUT_MS] [-v] WINDOW COMMAND [ARG...]");
    const Window window = (Window)strtoul(argv[optind], NULL, 0);

    Display* display = XOpenDisplay(NULL);
    if (!display)
        Fail("cannot open the display");
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        Fail("the X server has no DAMAGE extension");
    const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);
    // What the window drew before the exec is not the hand-over's.
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }

    const double start = Now();
    const pid_t child = fork();
    if (child < 0)
        Fail("fork: %s", strerror(errno));
    if (child == 0) {
        execvp(argv[optind + 1], argv + optind + 1);
        _exit(127);
    }
    const int pidfd = (int)syscall(SYS_pidfd_open, child, 0);
    if (pidfd < 0)
        Fail("pidfd_open: %s", strerror(errno));

    double drawn = -1;
    double ended = -1;
    int status = 0;
    struct pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {pidfd, POLLIN, 0}};
    while (drawn < 0 || ended < 0) {
        while (drawn < 0 && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageEvent + XDamageNotify)
                continue;
            const XDamageNotifyEvent* notify = (const XDamageNotifyEvent*)&event;
            Log("%8.2f damage %d,%d %dx%d\n", Now() - start, notify->area.x, notify->area.y,
                notify->area.width, notify->area.height);
            drawn = Now() - start;
        }
        if (drawn >= 0 && ended >= 0)
            break;
        const double left = timeout - (Now() - start);
        if (left <= 0)
            Fail("nothing after %d ms (drawn %s, ended %s)", timeout, drawn < 0 ? "no" : "yes",
                 ended < 0 ? "no" : "yes");
        if (poll(watched, 2, (int)left + 1) < 0 && errno != EINTR)
            Fail("poll: %s", strerror(errno));
        if (ended < 0 && (watched[1].revents & POLLIN)) {
            ended = Now() - start;
            waitpid(child, &status, 0);
            Log("%8.2f the command ended\n", ended);
            watched[1].fd = -1;
        }
    }
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail("the command ended with status %d", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    printf("%.2f\t%.2f\n", drawn, ended);
    return 0;
}
