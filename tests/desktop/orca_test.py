#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The window heard through the Orca screen reader.

Started by orca-test.sh on a private X server and session bus. Starts speech-dispatcher (speech
into libao's null output) and Orca with its debug log, then runs each scene of orca_cases.py in
a window of its own: sends each case's keys with xdotool and reads from Orca's log what Orca
spoke after the echo of the last key ("SPEECH OUTPUT" lines), until everything the case must
hear is there or the time is up. Nothing waits for a fixed time: a key is sent once Orca has
handled the key before it and every event the window told it of, and a case passes as soon as
it has heard its texts; a failing one prints what was heard and ends its scene.

    orca_test.py --program PELVORO --folder FOLDER --logs DIR
    orca_test.py ... --listen KEYS...

Orca's log (orca.log), the keys sent with the time they were sent (keys.log, to compare with
the times in Orca's log) and the output of each process (NAME.out) are written to DIR.

--listen runs no cases: in one window, it sends each KEYS (xdotool key names separated by
spaces) and prints every utterance after its last key once Orca has logged nothing for a
moment, to see what a new case should expect. It is a tool for writing cases, not a check.
"""
import argparse
import datetime
import os
import re
import shutil
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi

from orca_cases import OPENED, SCENES
from orcalog import OrcaLog, heard_in_order, says
from waiting import POLL_S, Failure, end, wait_for
# --listen only: how long Orca must have logged nothing before a group's speech counts as said.
QUIET_S = 1.5

# Read by Orca at start. Its debug log is block-buffered: line buffering shows each line as it
# is written. With more than 50 events waiting in its queue (a flood), Orca skips those of
# objects without the focus, the window's announcements among them, and with more than 100 (a
# deluge) it ignores some as they come: how far behind Orca falls depends on the machine's
# speed, so this Orca handles every event.
ORCA_CUSTOMIZATIONS = """\
import orca.debug
import orca.event_manager

orca.debug.debugFile.reconfigure(line_buffering=True)
orca.event_manager.EventManager._inFlood = lambda self: False
orca.event_manager.EventManager._inDeluge = lambda self: False
"""


# Orca's names of keys whose xdotool names differ, and the keys that are only modifiers.
KEY_NAMES = {"KP_Enter": "Return", "shift": "Shift_L", "ctrl": "Control_L", "alt": "Alt_L"}
MODIFIERS = ("shift", "ctrl", "alt")


class Session:
    """speech-dispatcher, Orca and the window, each stopped by its own process id."""

    def __init__(self, program, folder, logs):
        self.program = os.path.abspath(program)
        self.folder = folder
        self.logs = logs
        # Settings and sockets, in the private runtime folder that orca-test.sh made.
        self.state = os.environ["XDG_RUNTIME_DIR"]
        self.servers = []
        self.window = None
        self.windows = 0
        self.opened = 0
        # The last key sent, when Orca had logged its press but not yet its release.
        self.unreleased = None
        self.log = OrcaLog(os.path.join(logs, "orca.log"))

    def spawn(self, name, argv, **kwargs):
        with open(os.path.join(self.logs, f"{name}.out"), "wb") as out:
            return subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=subprocess.STDOUT, **kwargs)

    def stop(self):
        if self.window:
            end(self.window)
        for name, process in reversed(self.servers):
            # Orca ignores SIGTERM while it is idle.
            end(process, signal.SIGKILL if name == "orca" else signal.SIGTERM)

    def wait_for(self, what, probe):
        """wait_for, reading Orca's log before each probe, while the servers and the window
        run."""
        def read_and_probe():
            self.log.read()
            return probe()

        running = self.servers + ([("the window", self.window)] if self.window else [])
        return wait_for(what, read_and_probe, running)

    def start_speech(self):
        """speech-dispatcher with espeak-ng only, playing into libao's null driver."""
        config = os.path.join(self.state, "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"), exist_ok=True)
        speechd_logs = os.path.join(self.logs, "speech-dispatcher")
        os.makedirs(speechd_logs, exist_ok=True)
        shutil.copy("/etc/speech-dispatcher/modules/espeak-ng.conf",
                    os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write('AudioOutputMethod "libao"\n'
                       'DefaultModule espeak-ng\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n')
        # libao reads its driver from ~/.libao.
        with open(os.path.join(os.environ["HOME"], ".libao"), "w") as ao:
            ao.write("default_driver=null\n")
        socket = os.path.join(config, "speechd.sock")
        self.servers.append(("speech-dispatcher", self.spawn(
            "speech-dispatcher",
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
             "--log-dir", speechd_logs, "--socket-path", socket])))
        self.wait_for("socket of speech-dispatcher", lambda: os.path.exists(socket))
        return socket

    def start_orca(self, socket):
        prefs = os.path.join(self.state, "orca")
        os.makedirs(prefs, exist_ok=True)
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as custom:
            custom.write(ORCA_CUSTOMIZATIONS)
        # Orca refuses to start while another process named orca runs as the same user (it asks
        # pgrep), such as the user's own screen reader or another run of this test: a pgrep that
        # finds nothing lets this private one start.
        shim = os.path.join(self.state, "bin")
        os.makedirs(shim, exist_ok=True)
        pgrep = os.path.join(shim, "pgrep")
        with open(pgrep, "w") as script:
            script.write("#!/bin/sh\nexit 1\n")
        os.chmod(pgrep, 0o755)
        env = dict(os.environ, PATH=shim + os.pathsep + os.environ["PATH"],
                   SPEECHD_ADDRESS=f"unix_socket:{socket}")
        self.servers.append(("orca", self.spawn(
            "orca", ["orca", "--user-prefs", prefs, f"--debug-file={self.log.path}"], env=env)))
        self.wait_for("first utterance from Orca", lambda: self.log.speech(0))
        if not self.log.customized:
            raise Failure("Orca did not load orca-customizations.py; its log says why")

    def open_window(self, heard):
        """Starts the window with fresh settings and progress, and waits until `heard`."""
        for folder in (os.environ["XDG_CONFIG_HOME"], os.environ["XDG_DATA_HOME"]):
            for name in ("brellwick", "Pelvoro"):
                shutil.rmtree(os.path.join(folder, name), ignore_errors=True)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   QT_QPA_PLATFORM="xcb")
        start = self.opened = len(self.log.entries)
        self.windows += 1
        self.window = self.spawn(f"window{self.windows}", [self.program], cwd=self.folder,
                                 env=env)
        self.hear(heard, start, "the window opened")

    def first_item(self, list_name):
        """The name of the first item of the window's list named `list_name`, read through the
        accessibility bus; None while there is no such list."""
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is None or app.get_process_id() != self.window.pid:
                    continue
                Atspi.Accessible.clear_cache(app)
                found = pyatspi.findDescendant(
                    app, lambda n: n.getRole() == pyatspi.ROLE_LIST and n.name == list_name)
                return found[0].name if found is not None and found.childCount else None
            except Exception:
                continue
        return None

    def wait_until_shown(self, shows):
        """Waits until each list of `shows` begins with its item: the window fills some lists
        a moment after the typing, and keys sent before then find the old ones."""
        for list_name, item in shows:
            self.wait_for(f"{item!r} first in list {list_name!r}",
                          lambda: self.first_item(list_name) == item)

    def close_window(self):
        """Stops the window and waits until Orca has spoken all it will of it, so that the
        next window's cases hear nothing of this one."""
        removed = self.log.removed
        end(self.window)
        self.window = None
        # The registry tells Orca that the window has gone after every event of the window.
        self.wait_for("the window's removal in Orca's log", lambda: self.log.removed > removed)
        self.wait_for("empty event queue in Orca", lambda: self.log.queued <= 0)

    def settle(self):
        """Waits until the window has handled the keys sent before and Orca every event the
        window told it of. A key sent sooner changes what Orca makes of those events: it drops
        a focus event for an object no longer focused, and at a key press with a window as its
        focus, it takes the window's focused object for its focus silently."""
        self.wait_for("empty event queue in Orca", lambda: self.log.queued <= 0)
        # The window passes a key on to Orca once it has handled the keys before it, whose
        # events then are in Orca's queue; Shift alone does nothing in the window.
        self.press("shift")
        self.wait_for("empty event queue in Orca", lambda: self.log.queued <= 0)

    def send(self, keys):
        """Sends one xdotool key argument once Orca is settled; see press."""
        self.settle()
        return self.press(keys)

    def press(self, keys):
        """Sends one xdotool key argument and waits until Orca has handled its last key:
        pressed, or released where the window took the press as a shortcut (Ctrl+P); returns
        the place in the log after the echo of the last press."""
        start = len(self.log.entries)
        final = keys.split("+")[-1]
        names = {final.lower(), KEY_NAMES.get(final, final).lower()}
        # A character's own key (U65E5), which Orca names by the character (日).
        if re.fullmatch(r"U[0-9A-Fa-f]{4,6}", final):
            names.add(chr(int(final[1:], 16)))
        kinds = ("PRESSED",) if final in MODIFIERS else ("PRESSED", "RELEASED")
        stale = self.unreleased
        with open(os.path.join(self.logs, "keys.log"), "a") as sent:
            sent.write(f"{datetime.datetime.now():%H:%M:%S.%f} {keys}\n")
        subprocess.run(["xdotool", "key", keys], check=True)

        def handled():
            logged = [i for i in range(start, len(self.log.entries))
                      if self.log.entries[i][0] != "speech"]
            # The release of the key before, logged after that key was done.
            if stale and logged and self.log.entries[logged[0]] == ("RELEASED", stale):
                logged = logged[1:]
            for i in logged:
                kind, name = self.log.entries[i]
                if kind in kinds and name.lower() in names:
                    return i
            return None

        found = self.wait_for(f"key {keys!r} in Orca's log", handled)
        kind, name = self.log.entries[found]
        # Its release may come later, or never, as when the key closes the window that had it.
        self.unreleased = name if kind == "PRESSED" else None
        presses = [i for i in self.log.keys_after(start, "PRESSED") if i <= found]
        return presses[-1] + 1 if presses else start

    def hear(self, expected, start, after):
        """Waits until `expected` has been spoken after `start`; Failure otherwise."""
        try:
            self.wait_for("speech", lambda: heard_in_order(expected, self.log.speech(start))
                          is None)
        except Failure as failure:
            heard = self.log.speech(start)
            missing = heard_in_order(expected, heard)
            raise Failure(f"{failure}: {missing!r} was not heard after {after}; "
                          f"heard {heard}") from None

    def run(self, case):
        start = len(self.log.entries)
        for keys in case.keys:
            start = self.send(keys)
        self.hear(case.heard, start, case.keys[-1])
        self.wait_until_shown(case.shows)
        if case.once:
            self.settle()
            heard = self.log.speech(start)
            for text in case.once:
                count = sum(says(utterance, text) for utterance in heard)
                if count != 1:
                    raise Failure(f"{text!r} heard {count} times after {case.keys[-1]}; "
                                  f"heard {heard}")

    def listen(self, groups):
        def quiet():
            lines = self.log.lines
            deadline = time.monotonic() + QUIET_S
            while time.monotonic() < deadline:
                time.sleep(POLL_S)
                self.log.read()
                if self.log.lines != lines:
                    lines = self.log.lines
                    deadline = time.monotonic() + QUIET_S

        quiet()
        print(f"(opening): {self.log.speech(self.opened)}", flush=True)
        for group in groups:
            start = len(self.log.entries)
            for keys in group.split():
                start = self.send(keys)
            quiet()
            print(f"{group}: {self.log.speech(start)}", flush=True)


def run_scenes(session):
    """Runs every scene, each in a window of its own; returns the number of failed cases."""
    failures = 0
    for scene in SCENES:
        current = f"{scene.name}: the window opening"
        try:
            session.open_window(OPENED)
            for case in scene.cases:
                current = f"{scene.name}: {case.name}"
                session.run(case)
                print(f"ok {current}", flush=True)
            current = f"{scene.name}: the window closing"
            session.close_window()
        except Failure as failure:
            failures += 1
            print(f"FAIL {current}: {failure}", flush=True)
            if session.window:
                try:
                    session.close_window()
                except Failure as closing:
                    print(f"FAIL {scene.name}: the window closing: {closing}", flush=True)
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--logs", required=True, help="an empty folder for the logs")
    parser.add_argument("--listen", nargs="+", metavar="KEYS")
    args = parser.parse_args()
    session = Session(args.program, args.folder, args.logs)
    try:
        session.start_orca(session.start_speech())
        if args.listen:
            session.open_window(OPENED)
            session.listen(args.listen)
            return 0
        failures = run_scenes(session)
    except Failure as failure:
        print(f"FAIL starting the screen reader: {failure}", flush=True)
        return 1
    finally:
        session.stop()
    if failures:
        print(f"{failures} of {len(SCENES)} scenes failed; Orca's log: {session.log.path}",
              flush=True)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
