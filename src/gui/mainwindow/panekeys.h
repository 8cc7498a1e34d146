// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QKeyEvent;
class QWidget;

namespace pelvoro
{

class ClickLabel;
class ItemList;

// One list of results that the keyboard walks: its items in slot order, laid out in rows of
// Columns, and, where it has pages, what turns them: Page(step) turns and refills at once and
// tells whether the page changed.
struct KeyPane {
    ItemList* List = nullptr;
    int Columns = 1;
    std::function<bool(int step)> Page;
};

// What the keys do with a focused result, beside moving: the code its slot shows (empty for a
// slot that shows no entry; asked for every step, so cheap), the code Ctrl+Shift+C copies, its
// copy menu, the put-away of the enlarged view, and the copy itself.
struct PaneKeyActions {
    std::function<QString(const ClickLabel*)> CodeOf;
    std::function<QString(const ClickLabel*)> CopiedCodeOf;
    std::function<void(ClickLabel*)> Menu;
    std::function<void()> PutAway;
    // Puts a character (code false) or a code on the clipboard, and says so.
    std::function<void(const QString& text, bool code)> Copy;
    // Shows and reads the details of a result.
    std::function<void(ClickLabel*)> Details;
    // A page turned by a key, with the result that has the focus now; moved false where the
    // focus stayed on the same slot, whose new entry a screen reader is not told of otherwise.
    std::function<void(ClickLabel* focused, bool moved)> Turned;
    // The keyboard came into a list from outside it, onto focused.
    std::function<void(ClickLabel* focused)> Entered;
};

// The keyboard path through the result lists. The input line comes first, then the lists in
// the order they are added, then the controls from afterPanes on. In a list: arrows move
// between results and turn the page at its edges, Page Up and Page Down turn it, Enter and
// Space enlarge, Ctrl+C copies the character and Ctrl+Shift+C its code, the Menu key and
// Shift+F10 open the copy menu, Ctrl+I shows and reads its details, Escape puts the enlarged view
// away and goes back to the input, and a typed key goes to the input as typed there. The results
// take the focus only from these keys: a click leaves it where it is.
class PaneKeys : public QObject
{
    Q_OBJECT

public:
    PaneKeys(QWidget* input, QWidget* afterPanes, PaneKeyActions actions, QObject* parent);

    void addPane(const KeyPane& pane);

    // Tab (next) or Shift+Tab from from: true where it moved the focus.
    bool tab(QWidget* from, bool next);
    // Into the first list that shows a result; false where none does.
    bool enterFirst();
    // After a refill: a focused slot that shows nothing gives the focus to the last result of
    // its list, or to the input line.
    void settle();

    // The enlarged view's keys, wherever the focus is.
    void putAway();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool key(ClickLabel* item, int pane, QKeyEvent* event);
    bool move(int pane, int index, int step);
    bool turn(int pane, int index, int step);
    bool enter(int pane, bool last);
    bool focusAt(int pane, int index, bool fromEnd);
    bool shows(const ClickLabel* item) const;
    int paneOf(const QWidget* w, int* index = nullptr) const;
    void toInput(QKeyEvent* typed);

    QWidget* input_;
    QWidget* afterPanes_;
    PaneKeyActions actions_;
    QList<KeyPane> panes_;
    QList<QList<ClickLabel*>> items_;
};

} // namespace pelvoro
