#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The window as a screen reader reads it, through the AT-SPI registry.

Started by atspi-test.sh on a private X server and session bus. Starts the window in the
folder of its table, then runs each check in order; a check reads the tree again until what
it expects is there or its time is up, so that no check depends on the machine's speed.
"""
import argparse
import os
import subprocess
import sys

import pyatspi
from gi.repository import Atspi

from waiting import Failure, end, wait_for

# (role, name, description that the control carries, value) of the controls at start.
CONTROLS = (
    (pyatspi.ROLE_FRAME, "倉頡字碼查詢", "以倉頡字碼查字：同碼字、順碼字、近碼字", None),
    (pyatspi.ROLE_TEXT, "請輸入字碼", "輸入一至五個字碼字母，A 至 Y", None),
    (pyatspi.ROLE_SLIDER, "筆畫由", "最少筆畫，1 至 48", 1),
    (pyatspi.ROLE_SLIDER, "筆畫至", "最多筆畫，1 至 48", 48),
    (pyatspi.ROLE_CHECK_BOX, "頭順", "只列出字碼以輸入開頭的字", None),
    (pyatspi.ROLE_CHECK_BOX, "倉頡五代", "勾選：以倉頡五代字碼查詢；不勾選：以倉頡三代字碼查詢", None),
    (pyatspi.ROLE_CHECK_BOX, "香港字",
     "勾選：加入香港增補字符集的字（香港字）；不勾選：只查 Big5 的字。右鍵（或選單鍵）：全部中文字、標點符號",
     None),
    (pyatspi.ROLE_PUSH_BUTTON, "順碼字 上一頁", "順碼字的上一頁", None),
    (pyatspi.ROLE_PUSH_BUTTON, "順碼字 下一頁", "順碼字的下一頁", None),
    (pyatspi.ROLE_PUSH_BUTTON, "近碼字 上一頁", "近碼字的上一頁", None),
    (pyatspi.ROLE_PUSH_BUTTON, "近碼字 下一頁", "近碼字的下一頁", None),
)

# (name, description) of the placeholders the panes show before any letter is typed.
PLACEHOLDERS = (
    ("最少一碼", "提示：最少輸入一個字碼字母"),
    ("最少兩碼", "提示：最少輸入兩個字碼字母"),
)

# The code typed, letter by letter, and a character that it lists: 倉 has the code OIAR, and
# its results are named with the character, its code and its strokes.
TYPED = "OIAR"
TYPED_CHARACTER = "倉"
TYPED_ITEM = "倉 OIAR 10 畫"

# (list name, an item it holds after TYPED) for the result lists that are put in named lists.
RESULT_LISTS = (
    ("同碼字", TYPED_ITEM),
    ("順碼字", TYPED_ITEM),
    ("近碼字", TYPED_ITEM),
)
# What the window announces once for the lists after TYPED, beginning with the same-code count.
ANNOUNCED_START = "同碼字 1 個，順碼字 "

# The X key symbol of Tab, which takes the focus from the input line to the same-code list.
TAB_KEYSYM = 0xFF09
RESULT_LIST_NAMES = ("同碼字", "順碼字", "近碼字")

ENLARGED_VIEW = "放大字"

# The check box the setting boxes follow in the tab order, and the boxes, in that order.
HEAD_ORDER_BOX = "頭順"
SETTING_BOXES = ("倉頡五代", "香港字")


class Window:
    """The running program and its accessible application."""

    def __init__(self, program, folder):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   QT_QPA_PLATFORM="xcb")
        self.process = subprocess.Popen([program], cwd=folder, env=env,
                                        stdin=subprocess.DEVNULL)
        self.app = self.wait_for("the application on the accessibility bus", self.find_app)

    def stop(self):
        end(self.process)

    def find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "Pelvoro" and app.childCount > 0:
                return app
        return None

    def wait_for(self, what, probe):
        return wait_for(what, probe, [("the window", self.process)])

    def nodes(self):
        """Every object of the application, read afresh."""
        Atspi.Accessible.clear_cache(self.app)
        stack = [self.app]
        while stack:
            node = stack.pop()
            try:
                children = list(node)
            except Exception:
                continue
            yield node
            stack.extend(c for c in reversed(children) if c is not None)

    def find(self, role=None, name=None, showing=False):
        for node in self.nodes():
            try:
                if role is not None and node.getRole() != role:
                    continue
                if name is not None and node.name != name:
                    continue
                if showing and not node.getState().contains(pyatspi.STATE_SHOWING):
                    continue
                return node
            except Exception:
                continue
        return None


def describe(node):
    return f"{node.getRoleName()} {node.name!r}"


def check_controls(window):
    for role, name, description, value in CONTROLS:
        node = window.wait_for(f"{Atspi.role_get_name(role)} named {name!r}",
                               lambda: window.find(role, name))
        if node.description != description:
            raise Failure(f"{describe(node)} is described {node.description!r}, "
                          f"not {description!r}")
        if value is not None and node.queryValue().currentValue != value:
            raise Failure(f"{describe(node)} has the value {node.queryValue().currentValue}, "
                          f"not {value}")


def check_placeholders(window):
    for name, description in PLACEHOLDERS:
        node = window.wait_for(f"placeholder {name!r}", lambda: window.find(name=name))
        if node.description != description:
            raise Failure(f"{describe(node)} is described {node.description!r}, "
                          f"not {description!r}")


def check_typing(window):
    entry = window.find(pyatspi.ROLE_TEXT, "請輸入字碼")
    text = entry.queryEditableText()
    for i in range(1, len(TYPED) + 1):
        if not text.setTextContents(TYPED[:i]):
            raise Failure(f"the input line refused {TYPED[:i]!r}")
    shown = window.wait_for(f"the code {TYPED!r} in the input line",
                            lambda: entry.queryText().getText(0, -1) == TYPED)
    window.wait_for(f"a character {TYPED_ITEM!r} listed after {TYPED!r}",
                    lambda: window.find(name=TYPED_ITEM, showing=True))
    return shown


def check_list_items(found, list_name):
    items = [child for child in found]
    for item in items:
        if item.getRole() != pyatspi.ROLE_LIST_ITEM or not item.name:
            raise Failure(f"{describe(item)} in list {list_name!r} is no named list item")
    return [item.name for item in items]


def check_result_lists(window):
    for list_name, item_name in RESULT_LISTS:
        # Each pane is filled a moment after the typing: read again until it is.
        def holding():
            found = window.find(pyatspi.ROLE_LIST, list_name)
            return found is not None and item_name in check_list_items(found, list_name)
        window.wait_for(f"list {list_name!r} holding {item_name!r}", holding)
    # Whatever else is read as a list must be one of the result lists too.
    for node in window.nodes():
        if node.getRole() == pyatspi.ROLE_LIST:
            if node.name not in RESULT_LIST_NAMES:
                raise Failure(f"{describe(node)} is no result list")
            check_list_items(node, node.name)


def check_announced_counts(window):
    def announced():
        node = window.find(pyatspi.ROLE_NOTIFICATION)
        return node is not None and node.name.startswith(ANNOUNCED_START) and node.name
    window.wait_for(f"an announcement beginning {ANNOUNCED_START!r}", announced)


def check_focus_follows_keys(window):
    """Tab from the input line is reported as the focus of the same-code result."""
    entry = window.find(pyatspi.ROLE_TEXT, "請輸入字碼")
    window.wait_for("the focus on the input line",
                    lambda: entry.getState().contains(pyatspi.STATE_FOCUSED))
    Atspi.generate_keyboard_event(TAB_KEYSYM, None, Atspi.KeySynthType.SYM)

    def focused_item():
        same = window.find(pyatspi.ROLE_LIST, "同碼字")
        if same is None:
            return None
        for item in same:
            if item.name == TYPED_ITEM and item.getState().contains(pyatspi.STATE_FOCUSED):
                return item
        return None

    window.wait_for(f"the focus on {TYPED_ITEM!r} in 同碼字 after Tab", focused_item)


def pressable(node, names=("Press",)):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return None
    for i in range(action.nActions):
        if action.getName(i) in names:
            return action, i
    return None


def check_press_enlarges(window):
    def target():
        for node in window.nodes():
            try:
                if node.name == TYPED_ITEM and pressable(node):
                    return node
            except Exception:
                continue
        return None

    item = window.wait_for(f"a pressable {TYPED_CHARACTER!r}", target)
    action, index = pressable(item)
    if not action.doAction(index):
        raise Failure(f"{describe(item)} refused its press")

    def enlarged():
        view = window.find(name=ENLARGED_VIEW, showing=True)
        if view is None:
            return None
        for node in [view] + [c for c in view]:
            if node.name == TYPED_CHARACTER or any(c.name == TYPED_CHARACTER for c in node):
                return view
        return None

    window.wait_for(f"the enlarged view showing {TYPED_CHARACTER!r}", enlarged)


def has_state(node, state):
    return node.getState().contains(state)


def check_setting_boxes(window):
    """The setting boxes come after 頭順 by Tab, and tick and clear by their own action."""
    head = window.find(pyatspi.ROLE_CHECK_BOX, HEAD_ORDER_BOX)
    boxes = [window.find(pyatspi.ROLE_CHECK_BOX, name) for name in SETTING_BOXES]
    if not head.queryComponent().grabFocus():
        raise Failure(f"{describe(head)} refused the focus")
    window.wait_for(f"the focus on {describe(head)}",
                    lambda: has_state(head, pyatspi.STATE_FOCUSED))
    for box in boxes:
        for state in (pyatspi.STATE_ENABLED, pyatspi.STATE_SENSITIVE, pyatspi.STATE_FOCUSABLE):
            if not has_state(box, state):
                raise Failure(f"{describe(box)} is not {pyatspi.stateToString(state)}")
        Atspi.generate_keyboard_event(TAB_KEYSYM, None, Atspi.KeySynthType.SYM)
        window.wait_for(f"the focus on {describe(box)} after Tab",
                        lambda: has_state(box, pyatspi.STATE_FOCUSED))
    for box in boxes:
        toggle = pressable(box, ("Toggle", "Press"))
        if toggle is None:
            raise Failure(f"{describe(box)} has no action that ticks it")
        action, index = toggle
        for ticked in (True, False):
            if not action.doAction(index):
                raise Failure(f"{describe(box)} refused its action")
            window.wait_for(f"{describe(box)} {'ticked' if ticked else 'cleared'}",
                            lambda: has_state(box, pyatspi.STATE_CHECKED) == ticked)


def check_nothing_unnamed_shown(window):
    """After the typing, every button and text shown to a screen reader has a name, and the
    codes and stroke counts beside the listed characters, which their items already say, are
    not shown again on their own."""
    for node in window.nodes():
        try:
            role = node.getRole()
            showing = node.getState().contains(pyatspi.STATE_SHOWING)
            name = node.name
        except Exception:
            continue
        if not showing or role not in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LABEL,
                                       pyatspi.ROLE_STATIC):
            continue
        if not name:
            raise Failure(f"{describe(node)} is shown without a name")
        if name == TYPED:
            raise Failure(f"{describe(node)} repeats the code of {TYPED_ITEM!r} on its own")


CHECKS = (
    check_controls,
    check_placeholders,
    check_typing,
    check_result_lists,
    check_nothing_unnamed_shown,
    check_announced_counts,
    check_focus_follows_keys,
    check_press_enlarges,
    check_setting_boxes,
)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--folder", required=True)
    args = parser.parse_args()
    window = Window(args.program, args.folder)
    try:
        for check in CHECKS:
            check(window)
            print(f"ok {check.__name__}", flush=True)
    except Failure as failure:
        print(f"FAIL {check.__name__}: {failure}", flush=True)
        return 1
    finally:
        window.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
