# SPDX-License-Identifier: MIT
"""What Orca must say as the window is used from the keyboard: the cases of orca_test.py.

Each scene starts the window afresh (default settings, no practice progress) and runs its cases
in order, each from where the one before left the focus. A case is a sentence that says what
the keys do and what is heard, the keys, and what must be heard after the last key's own echo
("tab", "escape": Orca repeats each key). A failing case prints everything heard after its last
key and ends its scene; the next scene runs all the same. To write a new case, listen first:
orca-test.sh PELVORO FOLDER LOGS --listen 'h q i' Tab prints what Orca says after each group
of keys. Orca's words around the window's ("List with 17 items.", "check box not checked")
are those of Debian 12's Orca 43 in English.
"""
from dataclasses import dataclass


@dataclass(frozen=True)
class Case:
    name: str
    # xdotool key arguments, sent one at a time: "h", "Tab", "ctrl+p", "shift+F10".
    keys: tuple
    # Texts that must be heard after the last key's own echo, in this order, each as whole
    # words within one utterance (Orca adds roles such as "check box" and a full stop).
    heard: tuple
    # Texts of `heard` that must be heard exactly once after the last key.
    once: tuple = ()
    # (list, its first item) pairs that the keys make the window show, read through the
    # accessibility bus. It fills 順碼字 and 近碼字 a moment after the typing: the case waits
    # for them before it counts `once` texts and before the next case's keys (a Tab sent sooner
    # finds the old lists).
    shows: tuple = ()


@dataclass(frozen=True)
class Scene:
    """Cases run in order in one window, started afresh with default settings."""
    name: str
    cases: tuple


# What is heard when the window opens, before a scene's first case.
OPENED = ("倉頡字碼查詢 frame",)

INPUT_BAR = "請輸入字碼 text"
HQI_COUNTS = "同碼字 1 個，順碼字 17 個，近碼字 50 個"
HQI_SHOWS = (("順碼字", "我 HQI 7 畫"), ("近碼字", "牟 IHQ 6 畫"))
OIAR_COUNTS = "同碼字 1 個，順碼字 1 個，近碼字 1 個"


def typed(letters, counts, shows=()):
    """The case of typing `letters` one by one, after which `counts` is announced once."""
    return Case(f"Typing {letters.upper()} announces the counts of the three lists once",
                tuple(letters), (counts,), once=(counts,), shows=shows)


SCENES = (
    Scene("Typing a code and reading the lists", (
        Case("Typing H announces the counts of the three lists once", ("h",),
             ("同碼字 1 個，順碼字 最少兩碼，近碼字 3358 個",),
             once=("同碼字 1 個，順碼字 最少兩碼，近碼字 3358 個",)),
        Case("Typing Q after H announces the new counts once", ("q",),
             ("同碼字 1 個，順碼字 179 個，近碼字 345 個",),
             once=("同碼字 1 個，順碼字 179 個，近碼字 345 個",)),
        Case("Typing I after HQ announces the new counts once", ("i",), (HQI_COUNTS,),
             once=(HQI_COUNTS,), shows=HQI_SHOWS),
        Case("Tab reads the same-code list with its size and its character with code and strokes",
             ("Tab",), ("同碼字", "List with 1 item", "我 HQI 7 畫")),
        Case("Tab reads the ordered-code list with its size and its first character", ("Tab",),
             ("順碼字", "List with 17 items", "我 HQI 7 畫")),
        Case("Right reads the next character", ("Right",), ("俄 OHQI 9 畫",)),
        Case("Down reads the character a row below", ("Down",), ("峨 UHQI 10 畫",)),
        Case("Left reads the character before", ("Left",), ("娥 VHQI 10 畫",)),
        Case("Up reads the character a row above", ("Up",), ("我 HQI 7 畫",)),
        Case("Where Am I reads the character's place in its list", ("KP_Enter",),
             ("list item", "我 HQI 7 畫", "1 of 17")),
        Case("Tab reads the near-code list with its size and its first character", ("Tab",),
             ("近碼字", "List with 50 items", "牟 IHQ 6 畫")),
        Case("Tab reads the fewest-strokes slider with its value", ("Tab",),
             ("筆畫由 slider 1", "fewest strokes, 1 to 48")),
        Case("Tab reads the most-strokes slider with its value", ("Tab",),
             ("筆畫至 slider 48", "most strokes, 1 to 48")),
        Case("Tab reads 頭順 as a check box with its state", ("Tab",),
             ("頭順 check box not checked", "list only codes that begin with the input")),
        Case("Tab reads 倉頡五代 as a check box with its state", ("Tab",),
             ("倉頡五代 check box not checked", "勾選：以倉頡五代字碼查詢；不勾選：以倉頡三代字碼查詢")),
        Case("Tab reads 香港字 as a check box with its state", ("Tab",),
             ("香港字 check box not checked", "勾選：加入香港增補字符集的字（香港字）；不勾選：只查 Big5 的字")),
        Case("Tab after the last check box comes back to the input bar", ("Tab",), (INPUT_BAR,)),
        Case("Shift+Tab from the input bar goes back to 香港字", ("shift+Tab",),
             ("香港字 check box not checked",)),
    )),
    Scene("Pages and the enlarged character", (
        typed("hq", "同碼字 1 個，順碼字 179 個，近碼字 345 個",
              (("順碼字", "毛 HQU 4 畫"), ("近碼字", "毛 HQU 4 畫"))),
        Case("Tab twice reaches the first character of the ordered-code list", ("Tab", "Tab"),
             ("順碼字", "毛 HQU 4 畫")),
        Case("Page Down moves the focus to the next page, as Where Am I tells",
             ("Page_Down", "KP_Enter"), ("list item", "特 HQGDI 10 畫")),
        Case("Left from the first character of a page reads the last one of the page before",
             ("Left",), ("挈 QHQ 10 畫",)),
        Case("Right from the last character of a page reads the first one of the next page",
             ("Right",), ("特 HQGDI 10 畫",)),
        Case("Page Up moves the focus back to the first page, as Where Am I tells",
             ("Page_Up", "KP_Enter"), ("list item", "毛 HQU 4 畫")),
        Case("Enter shows the character large and leaves the focus on it, as Where Am I tells",
             ("Return", "KP_Enter"), ("list item", "毛 HQU 4 畫")),
        Case("Escape puts the large character away and returns to the input bar", ("Escape",),
             (INPUT_BAR,)),
        Case("Down from the input bar goes into the results", ("Down",),
             ("同碼字", "牛 HQ 4 畫")),
        Case("A letter typed in a list goes to the input bar and its counts are announced",
             ("u",), ("同碼字 1 個，順碼字 35 個，近碼字 61 個",)),
    )),
    Scene("The copy menu and the clipboard", (
        typed("oiar", OIAR_COUNTS),
        Case("Tab reads the same-code character", ("Tab",), ("同碼字", "倉 OIAR 10 畫")),
        Case("Menu opens the copy menu, whose first item Down reads", ("Menu", "Down"),
             ("複製",)),
        Case("Escape closes the copy menu and the focus comes back to the character",
             ("Escape",), ("倉 OIAR 10 畫",)),
        Case("Ctrl+C copies the character and Escape returns to the input bar",
             ("ctrl+c", "Escape"), (INPUT_BAR,)),
        Case("Backspace takes the last letter away and the counts are announced once",
             ("BackSpace",), ("同碼字 0 個，順碼字 8 個，近碼字 24 個",),
             once=("同碼字 0 個，順碼字 8 個，近碼字 24 個",)),
        Case("Backspace again announces the counts of OI once", ("BackSpace",),
             ("同碼字 1 個，順碼字 243 個，近碼字 437 個",),
             once=("同碼字 1 個，順碼字 243 個，近碼字 437 個",)),
        Case("Backspace down to no letters announces the placeholders' counts",
             ("BackSpace", "BackSpace"), ("同碼字 0 個，順碼字 最少兩碼，近碼字 最少一碼",)),
        Case("The copied character pasted into the input bar is looked up as OIAR",
             ("h", "ctrl+v"), (OIAR_COUNTS,)),
        Case("Tab and Ctrl+Shift+C copy the character's code", ("Tab", "ctrl+shift+c",
             "Escape"), (INPUT_BAR,)),
        Case("The copied code pasted after H is typed after it",
             ("BackSpace", "BackSpace", "BackSpace", "BackSpace", "h", "ctrl+v"),
             ("同碼字 0 個，順碼字 0 個，近碼字 0 個",)),
        Case("Backspace takes the pasted code away again", ("BackSpace", "BackSpace",
             "BackSpace", "BackSpace"), ("同碼字 1 個，順碼字 最少兩碼，近碼字 3358 個",)),
        Case("Tab, Menu, Down and Enter copy the character with the menu, and the focus comes "
             "back to it", ("Tab", "Menu", "Down", "Return"), ("竹 H 6 畫",)),
        Case("The character the menu copied, pasted after HQ, is looked up as H",
             ("Escape", "q", "ctrl+v"), ("同碼字 1 個，順碼字 最少兩碼，近碼字 3358 個",)),
        # Last: the menu's opening announces the main window, after which Orca takes the focus
        # from the window at the next key press, racing the window's own handling of that key.
        Case("Shift+F10 opens the copy menu", ("Tab", "shift+F10"), ("複製",)),
    )),
    Scene("A check box by keyboard", (
        typed("hqi", HQI_COUNTS, HQI_SHOWS),
        Case("Shift+Tab three times reaches 頭順", ("shift+Tab", "shift+Tab", "shift+Tab"),
             ("頭順 check box not checked",)),
        Case("Space on 頭順 narrows the lists to codes that begin with HQI and announces the "
             "counts once", ("space",), ("同碼字 1 個，順碼字 3 個，近碼字 3 個",),
             once=("同碼字 1 個，順碼字 3 個，近碼字 3 個",)),
    )),
    Scene("A stroke slider by keyboard", (
        typed("hqi", HQI_COUNTS, HQI_SHOWS),
        Case("Tab four times reaches the fewest-strokes slider", ("Tab", "Tab", "Tab", "Tab"),
             ("筆畫由 slider 1",)),
        Case("End on the slider speaks its new value and announces the counts of the emptied "
             "lists", ("End",), ("48", "同碼字 0 個，順碼字 0 個，近碼字 0 個")),
    )),
    Scene("Practice", (
        Case("Ctrl+P opens practice and reads its code box", ("ctrl+p",),
             ("Pelvoro 練習", "的倉頡碼 text", "打 A 至 Y 的字母")),
        Case("Backspace in the code box speaks the letter it takes back", ("y", "BackSpace"),
             ("Y",)),
        Case("Tab reads the hint button", ("Tab",), ("提示 push button", "每按一次多顯示一個字根")),
        Case("Tab reads the range box", ("Tab",), ("練習範圍(L)：",)),
        Case("Tab reads the box for a pasted text", ("Tab",), ("文字(X)： text",)),
        Case("Tab reads the button that practises the pasted text", ("Tab",),
             ("練習這段文字 push button",)),
        Case("Tab reads the button that types a passage", ("Tab",),
             ("打一段文字 push button",)),
        Case("Tab reads the worksheet button", ("Tab",), ("工作紙 push button",)),
        Case("Tab comes back to the code box", ("Tab",), ("的倉頡碼 text",)),
        Case("Alt+L goes to the range box", ("alt+l",), ("練習範圍(L)：",)),
        Case("Escape closes practice and the main window's input bar has the focus again",
             ("Escape",), ("倉頡字碼查詢 frame", INPUT_BAR)),
        Case("Typing after practice goes to the input bar", ("h",),
             ("同碼字 1 個，順碼字 最少兩碼，近碼字 3358 個",)),
        Case("Ctrl+P from a list opens practice", ("Tab", "ctrl+p"), ("Pelvoro 練習",)),
        Case("Escape from practice comes back to the main window", ("Escape",),
             ("倉頡字碼查詢 frame",)),
    )),
) + (
    # Practice by ear: the prompt, the letters typed, the verdicts, hints, the round's figures,
    # the range box and the passage window, each heard as it appears. A pasted text (日月明,
    # typed into the box as characters' own keys) fixes what is asked.
    Scene("Practice by ear", (
        Case("Ctrl+P opens practice as a window, and its code box is read with the character "
             "to type", ("ctrl+p",), ("Pelvoro 練習 frame", "的倉頡碼 text")),
        Case("A text practised from the box announces its first character",
             ("alt+x", "U65E5", "U6708", "U660E", "alt+t"),
             ("打出「日」的倉頡碼 text", "貼上的文字：打出「日」的倉頡碼")),
        Case("A letter typed announces the letters with their radicals", ("o",), ("O：人",),
             once=("O：人",)),
        Case("A right answer announces the code with its radicals and the next character",
             ("BackSpace", "a", "Return"), ("答對：日 A 日。打出「月」的倉頡碼",),
             once=("答對：日 A 日。打出「月」的倉頡碼",)),
        Case("A wrong answer announces the right code with its radicals and how to go on",
             ("a", "Return"),
             ("答錯：你打的 A，第 1 個字母起不對；正確的是 B 月。按 Enter 繼續",)),
        Case("Flat review reads the verdict on its line", ("KP_Up", "KP_Page_Up", "KP_Page_Up",
             "KP_Page_Up"), ("答錯：你打的 A，第 1 個字母起不對；正確的是 B 月",)),
        Case("Enter after a mistake announces the next character", ("Return",),
             ("打出「明」的倉頡碼",)),
        Case("Where Am I reads the character to type", ("KP_Enter",),
             ("打出「明」的倉頡碼 text",)),
        Case("The blank announces one more radical of the hint", ("space",), ("提示：日 A…",)),
        Case("Tab twice reaches the range box, read with its choice", ("Tab", "Tab"),
             ("練習範圍(L)： combo box", "貼上的文字")),
        Case("Up chooses the review of missed characters, announced with its first one",
             ("Up",), ("溫習常錯字：打出「月」的倉頡碼",)),
        Case("Alt+P opens the passage window, which announces the text and the first character",
             ("Down", "alt+p"),
             ("要打 3 個字", "Pelvoro 打一段文字 frame")),
        Case("Where Am I in the passage reads the line with the character to type",
             ("KP_Enter",), ("第 1 行，共 1 行：日月明；下一個：「日」",)),
        Case("A code typed in the passage announces its candidates", ("a",), ("1 日",)),
        Case("The blank commits the first candidate and announces the next character",
             ("space",), ("對。下一個：「月」",)),
        Case("Escape ends the passage and announces its figures in one utterance", ("Escape",),
             ("中途結束：每分鐘",)),
        Case("A second Escape closes the passage and practice has the focus again", ("Escape",),
             ("Pelvoro 練習 frame",)),
    )),
    Scene("A round of practice by ear", (
        Case("A one-character text is practised", ("ctrl+p", "alt+x", "U65E5", "alt+t"),
             ("貼上的文字：打出「日」的倉頡碼",)),
        Case("The twentieth answer announces the round's figures",
             ("a", "Return") * 19 + ("b", "Return"),
             ("這一輪完了：答了 20 個，準確率 95%",), once=("這一輪完了：答了 20 個，準確率 95%",)),
    )),
)
