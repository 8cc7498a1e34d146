#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""One window per desktop session, as its user and its peers on the bus meet it.

Started by instance-test.sh inside a private session bus, on a display server of its own. Each
case starts the window and later starts (the real program), sets the desktop's selection with
the desktop's own tools, or calls the window over the bus as any peer could, then reads the
window back as a screen reader does (AT-SPI). Nothing waits a fixed time: every wait reads
again until what it expects is there or a generous bound has passed.
"""
import argparse
import os
import signal
import subprocess
import sys
import tempfile

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

import pyatspi  # noqa: E402
from gi.repository import Atspi  # noqa: E402

from waiting import TIMEOUT_S, Failure, wait_for  # noqa: E402

BUS_NAME = "org.brellwick.Pelvoro"
OBJECT_PATH = "/org/brellwick/Pelvoro"
INPUT_NAME = "請輸入字碼"
SAME_LIST = "同碼字"
# The longest text the window takes over the bus, in bytes.
MAX_TEXT_BYTES = 4_000_000


class Session:
    """The program, the display's selection tools and a peer's connection to the bus."""

    def __init__(self, program, folder, platform):
        self.program = program
        self.folder = folder
        self.platform = platform
        self.started = []
        self.config = tempfile.mkdtemp()
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def env(self, **changes):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   XDG_CONFIG_HOME=self.config)
        for name, value in changes.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def start(self, *args, **env):
        """A start of the program; what it writes on standard error goes to process.err."""
        err = tempfile.TemporaryFile()
        process = subprocess.Popen([self.program, *args], cwd=self.folder, env=self.env(**env),
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=err)
        process.err = err
        self.started.append(process)
        return process

    @staticmethod
    def written(process):
        process.err.seek(0)
        return process.err.read().decode(errors="replace")

    def run(self, *args, **env):
        """A later start: its exit status and what it wrote on standard error."""
        process = self.start(*args, **env)
        try:
            process.wait(timeout=TIMEOUT_S)
        except subprocess.TimeoutExpired:
            raise Failure(f"pelvoro {' '.join(args)} did not end (it opened a window of its own)")
        return process.returncode, self.written(process)

    def stop_all(self):
        for process in self.started:
            if process.poll() is None:
                os.kill(process.pid, signal.SIGCONT)
                process.terminate()
                try:
                    process.wait(timeout=TIMEOUT_S)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.started = []
        # The name is free again before the next case starts its window.
        wait_for("the window's name released", lambda: not self.owner())

    def owner(self):
        reply = self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", "NameHasOwner",
                                   GLib.Variant("(s)", (BUS_NAME,)), None,
                                   Gio.DBusCallFlags.NONE, -1, None)
        return reply.unpack()[0]

    # The desktop's selections, set by the desktop's own tools.
    def select(self, primary=None, clipboard=None):
        if self.platform == "x11":
            for selection, text in (("primary", primary), ("clipboard", clipboard)):
                self.x11_select(selection, text)
        else:
            for flag, text in (("--primary", primary), (None, clipboard)):
                command = ["wl-copy"] + ([flag] if flag else [])
                if text is None:
                    subprocess.run(command + ["--clear"], check=True)
                else:
                    subprocess.run(command + ["--type", "text/plain;charset=utf-8"], input=text,
                                   check=True, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)

    def x11_select(self, selection, data):
        # xclip keeps serving the selection from the background until another owner takes it;
        # an empty selection is taken by xclip serving nothing, then given up.
        if data is None:
            data = b""
        subprocess.run(["xclip", "-selection", selection, "-target", "UTF8_STRING", "-i"],
                       input=data, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    # A peer on the bus.
    def call(self, interface, method, args, timeout_ms=-1):
        """The reply's values, or the D-Bus error's name."""
        try:
            reply = self.bus.call_sync(BUS_NAME, OBJECT_PATH, interface, method, args, None,
                                       Gio.DBusCallFlags.NO_AUTO_START, timeout_ms, None)
            return reply.unpack()
        except GLib.Error as error:
            return Gio.DBusError.get_remote_error(error) or error.message

    def drain(self):
        """Returns once the window has carried out every request made before."""
        activate = ("org.freedesktop.Application", "Activate", GLib.Variant("(a{sv})", ({},)))
        first = self.call(*activate)
        if first != ():
            raise Failure(f"Activate answered {first!r}")
        # Refused while this caller's first call still waits: taken in order, so once the
        # second is accepted, all before it were carried out.
        wait_for("the window to take its requests",
                 lambda: self.call(*activate) == ())


class Window:
    """A running window, read through the accessibility registry."""

    def __init__(self, session, process):
        self.session = session
        self.process = process
        self.app = wait_for("the window on the accessibility bus", self.find_app,
                            [("the window", process)])

    def find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            # By process first: the application of a stopped window must not be asked.
            try:
                if app is not None and app.get_process_id() == self.process.pid and \
                        app.childCount > 0:
                    return app
            except Exception:
                continue
        return None

    def find(self, role, name):
        Atspi.Accessible.clear_cache(self.app)
        stack = [self.app]
        while stack:
            node = stack.pop()
            try:
                if node.getRole() == role and node.name == name:
                    return node
                stack.extend(c for c in node if c is not None)
            except Exception:
                continue
        return None

    def input(self):
        entry = self.find(pyatspi.ROLE_TEXT, INPUT_NAME)
        return entry.queryText().getText(0, -1) if entry else None

    def same_code(self):
        found = self.find(pyatspi.ROLE_LIST, SAME_LIST)
        return [item.name for item in found] if found else []

    def shows(self, code, item=None):
        """Waits until the input line holds code and, where given, 同碼字 lists item."""
        wait_for(f"the input {code!r}" + (f" and {item!r} in {SAME_LIST}" if item else ""),
                 lambda: self.input() == code and (item is None or item in self.same_code()),
                 [("the window", self.process)])

    def frames(self):
        return [c for c in self.app if c is not None and c.getRole() == pyatspi.ROLE_FRAME]


def first_window(session, *args):
    window = Window(session, session.start(*args))
    wait_for("the window's name on the bus", session.owner, [("the window", window.process)])
    return window


def handed_over(session, window, args, code, item=None):
    """A later start with args ends at once with 0, and the first window shows code."""
    status, err = session.run(*args)
    if status != 0:
        raise Failure(f"pelvoro {' '.join(args)} ended with {status}: {err}")
    if err:
        raise Failure(f"pelvoro {' '.join(args)} wrote {err!r}")
    window.shows(code, item)
    if window.process.poll() is not None or len(window.frames()) != 1:
        raise Failure("not one window left")


# Cases: (name, platforms, function). x11 is Xvfb under openbox; sway offers the primary
# selection, headless weston no selection of any kind.
def case_text_from_a_second_start(session):
    window = first_window(session)
    handed_over(session, window, ["倉"], "OIAR", "倉 OIAR 10 畫")
    # A character's code replaces the input; letters are typed after it, as a paste's are.
    handed_over(session, window, ["明"], "AB")
    handed_over(session, window, ["--", "-c"], "ABC")


def case_text_of_the_first_start(session):
    window = first_window(session, "倉")
    window.shows("OIAR", "倉 OIAR 10 畫")


def case_bare_second_start_only_raises(session):
    window = first_window(session, "ab")
    window.shows("AB")
    handed_over(session, window, [], "AB")


SELECTIONS = (
    # (name, primary, clipboard, code after "ab")
    ("the primary selection", "倉".encode(), "明".encode(), "OIAR"),
    ("no primary selection: the clipboard", None, "倉".encode(), "OIAR"),
    ("nothing selected: a paste of nothing", None, None, "AB"),
    ("a selection of 10 MB: its first character", "倉".encode() + "。".encode() * 3_400_000,
     None, "OIAR"),
    ("broken UTF-8, then a character", b"\xff\xfe\xc3" + "倉".encode(), None, "OIAR"),
    ("only control characters: a paste of nothing", b"\x01\x02\x1b\x7f\x08\r\n\t", None, "AB"),
    ("binary bytes with a NUL: their letters are typed", b"\x00\x89PNG\r\n" + "倉".encode(),
     None, "ABPNG"),
)


def case_selection(session, cases):
    window = first_window(session, "ab")
    window.shows("AB")
    for name, primary, clipboard, code in cases:
        session.select(primary=primary, clipboard=clipboard)
        status, err = session.run("--selection")
        if status != 0 or err:
            raise Failure(f"{name}: pelvoro --selection ended with {status}: {err!r}")
        session.drain()
        shown = window.input()
        if shown != code:
            raise Failure(f"{name}: the input is {shown!r}, not {code!r}")
        if window.process.poll() is not None or len(window.frames()) != 1:
            raise Failure(f"{name}: not one window left")
        # Back to AB for the next case: a character's code replaces the input.
        handed_over(session, window, ["明"], "AB")


def case_selection_x11(session):
    case_selection(session, SELECTIONS)


def case_selection_sway(session):
    # wl-copy offers text as it is given, binary bytes as well.
    case_selection(session, SELECTIONS[:3] + SELECTIONS[4:6])


def case_no_selection_on_weston(session):
    # No seat, hence no selection and no clipboard: nothing to look up, and no error.
    window = first_window(session, "ab")
    window.shows("AB")
    handed_over(session, window, ["--selection"], "AB")
    session.drain()
    window.shows("AB")


def x11_windows(pid):
    """The shown X11 windows of the process pid."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True)
    return found.stdout.split()


def case_no_session_bus(session):
    # Without the session bus the toolkit reads no window to a screen reader either: its
    # window is found on the X server.
    process = session.start("倉", DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/bus")
    wait_for("a window of its own", lambda: x11_windows(process.pid), [("the window", process)])
    if session.owner():
        raise Failure("a window without the session bus owns the name")
    process.terminate()
    process.wait(timeout=TIMEOUT_S)
    err = session.written(process)
    if err:
        raise Failure(f"a window without the session bus wrote {err!r}")


def case_stalled_first_window(session):
    first = first_window(session, "ab")
    first.shows("AB")
    os.kill(first.process.pid, signal.SIGSTOP)
    try:
        second = session.start("倉")
        # Its own window, once the stalled one has not answered within the bound.
        window = Window(session, second)
        window.shows("OIAR", "倉 OIAR 10 畫")
    finally:
        os.kill(first.process.pid, signal.SIGCONT)
    if second.poll() is not None:
        raise Failure(f"the second start ended with {second.returncode}")


def case_simultaneous_starts(session):
    starts = [session.start(text) for text in ("倉", "明", "日", "月")]
    running = wait_for("all but one start to end",
                       lambda: [p for p in starts if p.poll() is None]
                       if sum(p.poll() is None for p in starts) <= 1 else None)
    if len(running) != 1:
        raise Failure(f"{len(running)} windows run")
    ended = [p for p in starts if p not in running]
    statuses = [p.wait() for p in ended]
    if statuses != [0, 0, 0]:
        raise Failure(f"the later starts ended with {statuses}")
    window = Window(session, running[0])
    session.drain()
    if window.input() not in ("OIAR", "AB", "A", "B"):
        raise Failure(f"the window shows {window.input()!r}")
    # Every start's request reached the one window; none of them opened its own.
    if len(window.frames()) != 1:
        raise Failure("not one window")


def case_hostile_peer(session):
    window = first_window(session, "倉")
    window.shows("OIAR")
    app = "org.freedesktop.Application"
    own = "org.brellwick.Pelvoro"
    refusals = (
        ("a wrong type", own, "LookUp", GLib.Variant("(i)", (5,)),
         "org.freedesktop.DBus.Error.InvalidArgs"),
        ("a huge string", own, "LookUp",
         GLib.Variant("(sa{sv})", ("明" * (MAX_TEXT_BYTES // 3 + 1), {})),
         "org.freedesktop.DBus.Error.LimitsExceeded"),
        ("a huge token", app, "Activate",
         GLib.Variant("(a{sv})", ({"activation-token": GLib.Variant("s", "t" * 100_000)},)),
         "org.freedesktop.DBus.Error.LimitsExceeded"),
        ("an unknown action", app, "ActivateAction",
         GLib.Variant("(sava{sv})", ("quit", [], {})), "org.freedesktop.DBus.Error.InvalidArgs"),
        ("files to open", app, "Open", GLib.Variant("(asa{sv})", (["file:///etc/passwd"], {})),
         "org.freedesktop.DBus.Error.NotSupported"),
        ("an unknown method", own, "Quit", None, "org.freedesktop.DBus.Error.UnknownMethod"),
    )
    for name, interface, method, args, error in refusals:
        answer = session.call(interface, method, args)
        if answer != error:
            raise Failure(f"{name}: answered {answer!r}, not {error}")
        session.drain()
        if window.input() != "OIAR" or window.process.poll() is not None:
            raise Failure(f"{name} changed the window: {window.input()!r}")
    # A storm of calls that do not wait for their answers: each is answered, taken or refused
    # as busy, and the window goes on as before.
    storm(session, 3000)
    if window.process.poll() is not None:
        raise Failure("the storm ended the window")
    handed_over(session, window, ["倉"], "OIAR", "倉 OIAR 10 畫")


def storm(session, count):
    loop = GLib.MainLoop()
    answers = {}

    def answered(bus, result, index):
        try:
            bus.call_finish(result)
            answers[index] = "ok"
        except GLib.Error as error:
            answers[index] = Gio.DBusError.get_remote_error(error) or error.message
        if len(answers) == count:
            loop.quit()

    for i in range(count):
        session.bus.call(BUS_NAME, OBJECT_PATH, "org.brellwick.Pelvoro", "LookUp",
                         GLib.Variant("(sa{sv})", ("明", {})), None,
                         Gio.DBusCallFlags.NO_AUTO_START, -1, None, answered, i)
    GLib.timeout_add(int(TIMEOUT_S * 1000), loop.quit)
    loop.run()
    kinds = set(answers.values())
    if len(answers) != count or not kinds <= {"ok", "org.freedesktop.DBus.Error.LimitsExceeded"}:
        raise Failure(f"{len(answers)} of {count} calls answered: {sorted(kinds)}")


def case_activation_by_the_bus(session):
    """A launcher's ActivateAction starts the window by its D-Bus service file."""
    session.select(primary="倉".encode(), clipboard=None)
    try:
        session.bus.call_sync(BUS_NAME, OBJECT_PATH, "org.freedesktop.Application",
                              "ActivateAction",
                              GLib.Variant("(sava{sv})", ("look-up-selection", [], {})), None,
                              Gio.DBusCallFlags.NONE, int(TIMEOUT_S * 1000), None)
    except GLib.Error as error:
        raise Failure(f"the activation failed: {error.message}")
    pid = session.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                GLib.Variant("(s)", (BUS_NAME,)), None, Gio.DBusCallFlags.NONE,
                                -1, None).unpack()[0]

    class Started:
        def __init__(self, pid):
            self.pid = pid
            self.returncode = None

        def poll(self):
            try:
                os.kill(self.pid, 0)
                return None
            except ProcessLookupError:
                return 1

    window = Window(session, Started(pid))
    try:
        window.shows("OIAR", "倉 OIAR 10 畫")
    finally:
        os.kill(pid, signal.SIGTERM)


CASES = (
    ("a second start hands its text to the first window", {"x11", "weston", "sway"},
     case_text_from_a_second_start),
    ("the first start's own text", {"x11", "weston"}, case_text_of_the_first_start),
    ("a bare second start only brings the window forward", {"x11"},
     case_bare_second_start_only_raises),
    ("--selection on X11", {"x11"}, case_selection_x11),
    ("--selection with the primary selection", {"sway"}, case_selection_sway),
    ("--selection without any selection", {"weston"}, case_no_selection_on_weston),
    ("no session bus: a window of its own", {"x11"}, case_no_session_bus),
    ("a stalled first window: a window of its own", {"x11"}, case_stalled_first_window),
    ("four starts at once: one window", {"x11", "weston"}, case_simultaneous_starts),
    ("a hostile peer on the bus", {"x11"}, case_hostile_peer),
    ("started by the bus for a launcher's action", {"activation"}, case_activation_by_the_bus),
)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--platform", required=True,
                        choices=("x11", "weston", "sway", "activation"))
    args = parser.parse_args()
    session = Session(args.program, args.folder,
                      "x11" if args.platform == "activation" else args.platform)
    failed = 0
    for name, platforms, case in CASES:
        if args.platform not in platforms:
            continue
        try:
            case(session)
            print(f"ok {name}", flush=True)
        except Failure as failure:
            print(f"FAIL {name}: {failure}", flush=True)
            failed += 1
        finally:
            if args.platform != "activation":
                session.stop_all()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
