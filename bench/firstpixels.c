// SPDX-License-Identifier: MIT
// Times a program from its exec to the first pixels it draws in its window, as a user sees it:
//   pelvoro-firstpixels [-t TIMEOUT_MS] [-w] [-v] COMMAND [ARG...]
// prints the milliseconds on standard output. The window is the first mapped window, not
// override-redirect, whose X client is the command's process or one of its descendants. The
// clock stops at the first damage to that window after its first exposures; the fill the server
// paints itself at the map (a window's background), which comes before them, is not counted. With
// -w the command is expected to quit by itself: its window must be destroyed before the time is
// printed. The command is then killed (its whole process group) and reaped. -v logs every event
// seen on standard error.
#define _POSIX_C_SOURCE 200809L

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "instrument.h"

enum { MaxCandidates = 64 };

static pid_t child = -1;

static void StopChild(void)
{
    if (child <= 0)
        return;
    kill(-child, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(child, NULL, WNOHANG) == child) {
            kill(-child, SIGKILL); // whatever it left behind in its group
            child = -1;
            return;
        }
        nanosleep(&(struct timespec){.tv_nsec = 10000000}, NULL);
    }
    kill(-child, SIGKILL);
    waitpid(child, NULL, 0);
    child = -1;
}

static void Fail(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    fputs("pelvoro-firstpixels: ", stderr);
    vfprintf(stderr, format, args);
    fputc('\n', stderr);
    va_end(args);
    StopChild();
    exit(1);
}

// Errors about windows that went away between an event and a request about them are expected.
static int IgnoreErrors(Display* display, XErrorEvent* error)
{
    (void)display;
    Log("X error %d (request %d.%d)\n", error->error_code, error->request_code, error->minor_code);
    return 0;
}

// True if pid is the child or one of its descendants, by the parent links in /proc.
static bool IsOurs(pid_t pid)
{
    for (int depth = 0; pid > 1 && depth < 64; ++depth) {
        if (pid == child)
            return true;
        char path[64];
        snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
        FILE* stat = fopen(path, "r");
        if (!stat)
            return false;
        char line[1024];
        const bool read = fgets(line, sizeof line, stat) != NULL;
        fclose(stat);
        // pid (comm) state ppid ...: comm may hold spaces and parentheses, so read after the
        // last ')'.
        const char* close = read ? strrchr(line, ')') : NULL;
        int parent = 0;
        if (!close || sscanf(close + 1, " %*c %d", &parent) != 1)
            return false;
        pid = (pid_t)parent;
    }
    return false;
}

// The process id of the client that created the window, as the server knows it (0 if unknown).
static pid_t ClientPid(Display* display, Window window)
{
    XResClientIdSpec wanted = {.client = window, .mask = XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue* ids = NULL;
    pid_t pid = 0;
    if (XResQueryClientIds(display, 1, &wanted, &count, &ids) == Success) {
        for (long i = 0; i < count; ++i)
            if (XResGetClientIdType(&ids[i]) == XRES_CLIENT_ID_PID)
                pid = XResGetClientPid(&ids[i]);
        XResClientIdsDestroy(count, ids);
    }
    return pid;
}

typedef struct {
    Display* display;
    Window root;
    int damageEvent;
    // Top-level windows of the command's, seen created, and for each whether its expose events
    // and its own damage reach us from its first map on.
    Window candidates[MaxCandidates];
    bool exposeSeen[MaxCandidates];
    int candidateCount;
    // The chosen window and its rectangle on the screen. The server fills a window's
    // background while it handles the map that makes it viewable, and then sends its expose
    // events: with those in view, the first candidate exposed is the window and damage to it
    // counts from the end of that first series. Everything is read from the events, never
    // asked of the server then: a quick program may have drawn, closed its window and quit by
    // the time a question would reach it. Without the exposures in view, damage inside the
    // rectangle counts from the serial of the request that found the window viewable, which
    // the map and its fill came before.
    Window target;
    int x, y, width, height;
    bool byExpose, awaitExpose;
    unsigned long firstAfterMap;
    double firstPixels;
    bool destroyed;
} Watch;

static bool Viewable(Watch* w, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(w->display, window, &attributes))
        return false;
    return attributes.map_state == IsViewable && !attributes.override_redirect;
}

static void UpdateRectangle(Watch* w)
{
    XWindowAttributes attributes;
    Window ignored;
    if (!XGetWindowAttributes(w->display, w->target, &attributes) ||
        !XTranslateCoordinates(w->display, w->target, w->root, 0, 0, &w->x, &w->y, &ignored))
        return;
    w->width = attributes.width;
    w->height = attributes.height;
    Log("target 0x%lx at %d,%d %dx%d\n", w->target, w->x, w->y, w->width, w->height);
}

static void AddCandidate(Watch* w, Window window)
{
    const pid_t pid = ClientPid(w->display, window);
    Log("created 0x%lx by pid %d\n", window, (int)pid);
    if (pid <= 0 || !IsOurs(pid) || w->candidateCount == MaxCandidates)
        return;
    // Its own map, when a window manager maps it inside a frame, its destruction, its
    // exposures and its damage. If it was viewable by the time the selection took effect (or
    // is gone already), its first exposures went by unseen.
    XSelectInput(w->display, window, StructureNotifyMask | ExposureMask);
    XDamageCreate(w->display, window, XDamageReportRawRectangles);
    XWindowAttributes attributes;
    w->exposeSeen[w->candidateCount] =
        XGetWindowAttributes(w->display, window, &attributes) && attributes.map_state != IsViewable;
    w->candidates[w->candidateCount++] = window;
}

static int CandidateIndex(const Watch* w, Window window)
{
    for (int i = 0; i < w->candidateCount; ++i)
        if (w->candidates[i] == window)
            return i;
    return -1;
}

// At the first exposure of a candidate whose exposures are in view: that is the window.
static void ChooseExposed(Watch* w, Window window)
{
    const int i = CandidateIndex(w, window);
    if (i < 0 || !w->exposeSeen[i])
        return;
    w->target = window;
    w->byExpose = w->awaitExpose = true;
}

// After any map, for the candidates whose first exposures went by unseen: the first that has
// become viewable is the window. It is looked at at once, so that the mark follows the map as
// closely as it can.
static void ChooseViewable(Watch* w)
{
    for (int i = 0; i < w->candidateCount; ++i) {
        const unsigned long check = NextRequest(w->display);
        if (!w->exposeSeen[i] && Viewable(w, w->candidates[i])) {
            w->target = w->candidates[i];
            w->byExpose = w->awaitExpose = false;
            fprintf(stderr, "pelvoro-firstpixels: the window was mapped as soon as it was made; "
                            "a paint as quick as the map may be taken for the server's fill\n");
            w->firstAfterMap = check;
            UpdateRectangle(w);
            return;
        }
    }
}

static bool Inside(const Watch* w, const XRectangle* r)
{
    return r->x < w->x + w->width && w->x < r->x + r->width && r->y < w->y + w->height &&
           w->y < r->y + r->height;
}

static void Handle(Watch* w, XEvent* event)
{
    if (event->type == w->damageEvent + XDamageNotify) {
        const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)event;
        Log("damage 0x%lx %d,%d %dx%d serial %lu\n", damage->drawable, damage->area.x,
            damage->area.y, damage->area.width, damage->area.height, damage->serial);
        if (!w->target || w->firstPixels >= 0)
            return;
        if (w->byExpose ? damage->drawable == w->target && !w->awaitExpose
                        : damage->drawable == w->root && damage->serial >= w->firstAfterMap &&
                              Inside(w, &damage->area))
            w->firstPixels = Now();
        return;
    }
    switch (event->type) {
    case CreateNotify:
        if (event->xcreatewindow.parent == w->root && !event->xcreatewindow.override_redirect)
            AddCandidate(w, event->xcreatewindow.window);
        break;
    case MapNotify:
        Log("mapped 0x%lx serial %lu\n", event->xmap.window, event->xmap.serial);
        if (!w->target && !event->xmap.override_redirect)
            ChooseViewable(w);
        if (w->target)
            Log("target 0x%lx, counted from %s\n", w->target,
                w->byExpose ? "its first exposures" : "the serial that found it viewable");
        break;
    case Expose:
        Log("expose 0x%lx count %d\n", event->xexpose.window, event->xexpose.count);
        if (!w->target)
            ChooseExposed(w, event->xexpose.window);
        if (event->xexpose.window == w->target && event->xexpose.count == 0)
            w->awaitExpose = false;
        break;
    case ConfigureNotify:
    case ReparentNotify:
        if (w->target && w->firstPixels < 0)
            UpdateRectangle(w);
        break;
    case DestroyNotify:
        if (event->xdestroywindow.window == w->target)
            w->destroyed = true;
        break;
    default:
        break;
    }
}

// Waits for the X connection or the timeout; false at the timeout.
static bool WaitForEvents(Display* display, double deadline)
{
    while (!XPending(display)) {
        const double left = deadline - Now();
        if (left <= 0)
            return false;
        struct pollfd fd = {.fd = ConnectionNumber(display), .events = POLLIN};
        if (poll(&fd, 1, (int)left + 1) < 0 && errno != EINTR)
            Fail("poll: %s", strerror(errno));
    }
    return true;
}

static void Usage(void)
{
    fputs("usage: pelvoro-firstpixels [-t TIMEOUT_MS] [-w] [-v] COMMAND [ARG...]\n", stderr);
    exit(2);
}

int main(int argc, char* argv[])
{
    double timeout = 10000;
    bool waitForQuit = false;
    int opt;
    while ((opt = getopt(argc, argv, "+t:wv")) != -1) {
        switch (opt) {
        case 't':
            timeout = atof(optarg);
            if (timeout <= 0)
                Usage();
            break;
        case 'w':
            waitForQuit = true;
            break;
        case 'v':
            verbose = true;
            break;
        default:
            Usage();
        }
    }
    if (optind >= argc)
        Usage();

    Display* display = XOpenDisplay(NULL);
    if (!display)
        Fail("cannot open the display");
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    XSetErrorHandler(IgnoreErrors);
    int damageEvent, damageError, fixesEvent, fixesError, resEvent, resError;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError) ||
        !XFixesQueryExtension(display, &fixesEvent, &fixesError) ||
        !XResQueryExtension(display, &resEvent, &resError))
        Fail("the X server lacks DAMAGE, XFIXES or X-Resource");
    // DAMAGE reports in XFIXES regions: both versions are negotiated before use.
    int major = 1, minor = 1;
    XDamageQueryVersion(display, &major, &minor);
    major = 5;
    minor = 0;
    XFixesQueryVersion(display, &major, &minor);
    major = 1;
    minor = 2;
    if (!XResQueryVersion(display, &major, &minor) || major * 100 + minor < 102)
        Fail("X-Resource 1.2 is needed to find a window's process");

    Watch w = {.display = display,
               .root = DefaultRootWindow(display),
               .damageEvent = damageEvent,
               .firstPixels = -1};
    // One damage object on the whole screen, made before anything starts: an object made for
    // each window when it appears would race with its map.
    XSelectInput(display, w.root, SubstructureNotifyMask);
    XDamageCreate(display, w.root, XDamageReportRawRectangles);
    XSync(display, False);

    const double start = Now();
    child = fork();
    if (child < 0)
        Fail("fork: %s", strerror(errno));
    if (child == 0) {
        setpgid(0, 0);
        execvp(argv[optind], argv + optind);
        fprintf(stderr, "pelvoro-firstpixels: %s: %s\n", argv[optind], strerror(errno));
        _exit(127);
    }
    setpgid(child, child);

    const double deadline = start + timeout;
    while (w.firstPixels < 0 || (waitForQuit && !w.destroyed)) {
        if (!WaitForEvents(display, deadline))
            Fail(w.firstPixels < 0 ? "no pixels drawn in the command's window within %.0f ms"
                                   : "the command's window was not closed within %.0f ms",
                 timeout);
        XEvent event;
        XNextEvent(display, &event);
        Handle(&w, &event);
        int status;
        if (w.firstPixels < 0 && waitpid(child, &status, WNOHANG) == child) {
            child = -1;
            // What it drew before it quit may still be on its way: read all of it.
            XSync(display, False);
            while (XPending(display) && w.firstPixels < 0) {
                XNextEvent(display, &event);
                Handle(&w, &event);
            }
            if (w.firstPixels < 0)
                Fail("the command ended before drawing in a window");
            w.destroyed = true;
        }
    }
    StopChild();
    printf("%.3f\n", w.firstPixels - start);
    XCloseDisplay(display);
    return 0;
}
