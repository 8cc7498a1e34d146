# SPDX-License-Identifier: MIT
"""Waiting for the programs that the desktop tests start, within generous bounds."""
import signal
import subprocess
import time

# Generous: the sanitizer builds start slowly on a busy machine. Nothing waits this long
# unless it fails.
TIMEOUT_S = 60.0
POLL_S = 0.05


class Failure(Exception):
    pass


def wait_for(what, probe, running=()):
    """Calls probe until it returns something true, and returns that; Failure when one of
    `running`, (name, process) pairs, ends meanwhile, or after TIMEOUT_S."""
    deadline = time.monotonic() + TIMEOUT_S
    while True:
        for name, process in running:
            if process.poll() is not None:
                raise Failure(f"{name} ended (status {process.returncode}) "
                              f"while waiting for {what}")
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure(f"no {what} after {TIMEOUT_S:.0f} s")
        time.sleep(POLL_S)


def end(process, sig=signal.SIGTERM):
    """Stops `process` with `sig`, and kills it if it has not ended after TIMEOUT_S."""
    if process.poll() is None:
        process.send_signal(sig)
        try:
            process.wait(timeout=TIMEOUT_S)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
