# SPDX-License-Identifier: MIT
"""What Orca's debug log says, read as it grows: the keys Orca handled, what it spoke, and how
many of the window's events wait in its queue."""
import re

# An utterance, followed by its voice: {...}, or [{...}] for text spoken in parts.
SPEECH_LINE = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:\{.*\}|\[.*\])?\s*$")
# Orca logs these when it has handled a key; a press after the key's own echo. A key that
# the window takes as a shortcut (Ctrl+P) is not passed on to Orca, only its release.
KEY_EVENT = re.compile(
    r"^\^\^\^\^\^ PROCESS ATSPI_KEY_(PRESSED|RELEASED)_EVENT: '(.*)' \(\d+\) \^\^\^\^\^$")
# Orca handles keys at once but the window's events in a queue, which can lag behind: these
# lines put an event in the queue and take one out.
QUEUED = re.compile(r" - EVENT MANAGER: (Queueing|Dequeued) ")
# The registry's word that an application, such as a window that was stopped, has gone.
REMOVED = re.compile(r" - EVENT MANAGER: object:children-changed:remove for \[desktop frame ")
CUSTOMIZED = re.compile(r"SETTINGS MANAGER: Attempt to load orca-customizations .* succeeded\.")


class OrcaLog:
    """What Orca's debug log says, read as it grows: key presses and utterances, in order."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = b""
        self.entries = []  # ("PRESSED" or "RELEASED", key name) or ("speech", text)
        self.lines = 0
        # Events in Orca's queue: those it has been told about and not yet handled.
        self.queued = 0
        self.removed = 0
        self.customized = False

    def read(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self.offset)
                data = log.read()
        except FileNotFoundError:
            return
        self.offset += len(data)
        data = self.partial + data
        *complete, self.partial = data.split(b"\n")
        for raw in complete:
            self.lines += 1
            line = raw.decode("utf-8", errors="replace")
            key = KEY_EVENT.match(line)
            if key:
                self.entries.append(key.groups())
                continue
            queued = QUEUED.search(line)
            if queued:
                self.queued += 1 if queued.group(1) == "Queueing" else -1
                continue
            if REMOVED.search(line):
                self.removed += 1
                continue
            if CUSTOMIZED.search(line):
                self.customized = True
            speech = SPEECH_LINE.search(line)
            if speech:
                self.entries.append(("speech", speech.group(1).strip()))

    def speech(self, start, end=None):
        return [text for kind, text in self.entries[start:end] if kind == "speech"]

    def keys_after(self, start, kind):
        return [i for i in range(start, len(self.entries)) if self.entries[i][0] == kind]


def says(utterance, text):
    """Whether `text` is said within `utterance` as whole words: 17 is not heard in 170."""
    return re.search(r"(?<!\w)" + re.escape(text) + r"(?!\w)", utterance) is not None


def heard_in_order(expected, utterances):
    """The first of `expected` not said, in order, each within one utterance; None if all."""
    at = 0
    for text in expected:
        while at < len(utterances) and not says(utterances[at], text):
            at += 1
        if at == len(utterances):
            return text
        at += 1
    return None
