// SPDX-License-Identifier: MIT
// Whether a user can see a window's controls: on the screen, in the part of the window that
// its shown scroll bars leave, at some position of those bars.
#pragma once

#include "gui/mainwindow/mainlayout.h"

#include <QApplication>
#include <QList>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace pelvoro::test
{

// Every named control of the main window: the layout's rows, the mode boxes and each label of
// the result panes and of the input bar.
inline QStringList NamedControls()
{
    QStringList names;
    for (const LayoutRow& row : MainLayout())
        names << QLatin1String(row.Name);
    names << QStringLiteral("cbCodeVersion") << QStringLiteral("cbCharacterSet");
    const auto labels = [&names](const SlotLabelRow& row, int count) {
        if (!row.Array)
            return;
        for (int i = 1; i <= count; ++i)
            names << QStringLiteral("%1[%2]").arg(QLatin1String(row.Array)).arg(i);
    };
    for (const auto& [grid, count] :
         {std::pair(&ExactGrid(), 30), std::pair(&SimiliarGrid(), 60)}) {
        labels(grid->Character, count);
        labels(grid->Strokes, count);
        labels(grid->Code, count);
    }
    labels(SameLabels(), 5);
    return names;
}

inline QList<QScrollBar*> ShownBars(const QWidget& window)
{
    QList<QScrollBar*> bars;
    for (QScrollBar* bar : window.findChildren<QScrollBar*>())
        if (bar->isVisibleTo(&window) && bar->window() == &window)
            bars << bar;
    return bars;
}

inline QRect InWindow(const QWidget& window, const QWidget& w)
{
    return {w.mapTo(&window, QPoint(0, 0)), w.size()};
}

// The part of the window a user sees, in the window's coordinates: its client area on the
// screen (screen: the screen's available area in the window's coordinates), less the bars.
inline QRect SeenPart(const QWidget& window, const QRect& screen)
{
    QRect seen = window.rect() & screen;
    for (const QScrollBar* bar : ShownBars(window)) {
        const QRect r = InWindow(window, *bar);
        if (bar->orientation() == Qt::Horizontal)
            seen.setBottom(std::min(seen.bottom(), r.top() - 1));
        else
            seen.setRight(std::min(seen.right(), r.left() - 1));
    }
    return seen;
}

// Whether some position of the window's shown bars puts place (in control's coordinates)
// wholly in the part the user sees; the bars are left where they were. Each bar is tried at
// its ends and where it would bring place's edges to the edges of that part, as a bar that
// moves the view by its value does.
inline bool CanBeSeen(const QWidget& window, const QWidget& control, const QRect& place,
                      const QRect& screen)
{
    const QList<QScrollBar*> bars = ShownBars(window);
    const QRect part = SeenPart(window, screen);
    const QRect now(control.mapTo(&window, place.topLeft()), place.size());
    QList<int> before;
    QList<QList<int>> stops;
    for (QScrollBar* bar : bars) {
        const int v = bar->value();
        before << v;
        const bool across = bar->orientation() == Qt::Horizontal;
        const int start = across ? now.left() - part.left() : now.top() - part.top();
        const int end = across ? now.right() - part.right() : now.bottom() - part.bottom();
        QList<int> values{bar->minimum(), bar->maximum()};
        for (const int to : {v + start, v + end})
            values << std::clamp(to, bar->minimum(), bar->maximum());
        stops << values;
    }
    bool seen = false;
    // Every combination of the stops, as a counter over the bars.
    QList<int> at(bars.size(), 0);
    for (;;) {
        for (int b = 0; b < bars.size(); ++b)
            bars[b]->setValue(stops[b][at[b]]);
        const QRect r(control.mapTo(&window, place.topLeft()), place.size());
        if (SeenPart(window, screen).contains(r)) {
            seen = true;
            break;
        }
        int b = 0;
        while (b < bars.size() && ++at[b] == stops[b].size())
            at[b++] = 0;
        if (b == bars.size())
            break;
    }
    for (int b = 0; b < bars.size(); ++b)
        bars[b]->setValue(before[b]);
    return seen;
}

// What of control no position of the bars shows: empty when it can be seen whole, or, when
// it is larger than the part seen, each of its corners can.
inline QString Unreachable(const QWidget& window, const QWidget& control, const QRect& screen)
{
    const QSize room = SeenPart(window, screen).size();
    const QRect whole = control.rect();
    if (whole.width() <= room.width() && whole.height() <= room.height())
        return CanBeSeen(window, control, whole, screen) ? QString() : QStringLiteral("whole");
    QStringList corners;
    for (const QPoint& corner :
         {whole.topLeft(), whole.topRight(), whole.bottomLeft(), whole.bottomRight()})
        if (!CanBeSeen(window, control, QRect(corner, QSize(1, 1)), screen))
            corners << QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y());
    return corners.isEmpty() ? QString() : QStringLiteral("corners ") + corners.join(' ');
}

// The named controls that a user cannot bring into sight, with what of each is out of it.
inline QStringList UnreachableControls(const QWidget& window, const QRect& screen)
{
    QStringList out;
    for (const QString& name : NamedControls()) {
        const QWidget* control = window.findChild<QWidget*>(name);
        if (!control) {
            out << name + QStringLiteral(": missing");
            continue;
        }
        if (!control->isVisibleTo(&window))
            continue;
        if (const QString what = Unreachable(window, *control, screen); !what.isEmpty())
            out << name + QStringLiteral(": ") + what;
    }
    // A bar the user cannot reach is no way to the rest.
    for (const QScrollBar* bar : ShownBars(window))
        if (!screen.contains(InWindow(window, *bar)))
            out << QStringLiteral("a scroll bar off the screen");
    return out;
}

// Where the focused control stands in what the user sees: empty where it is in sight.
inline QString FocusOutOfSight(const QWidget& window, const QRect& screen)
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("no focus");
    const QRect place = InWindow(window, *focus);
    if (SeenPart(window, screen).contains(place))
        return {};
    return QStringLiteral("%1 at %2,%3 %4x%5 is out of sight")
        .arg(focus->objectName())
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height());
}

// The two walks below as rows of a test's data, in its column "forward".
inline void AddFocusWalkRows()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("Tab round the path, the arrows over the near-code page") << true;
    QTest::newRow("Shift+Tab round the path back") << false;
}

// Tab (forward) or Shift+Tab round the window's keyboard path from the focused control back to
// it, with the arrows over the whole near-code page on the way forward: the first control the
// focus is out of sight on, or what is wrong with the path; empty where all is well.
inline QString FocusWalkOutOfSight(const QWidget& window, bool forward, const QRect& screen)
{
    const QWidget* start = QApplication::focusWidget();
    if (!start)
        return QStringLiteral("no focus to start from");
    QStringList visited;
    for (int step = 0; step < 20; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        if (const QString out = FocusOutOfSight(window, screen); !out.isEmpty())
            return out;
        const QWidget* focus = QApplication::focusWidget();
        visited << focus->objectName();
        if (focus == start)
            break;
        if (forward && focus->objectName() == QLatin1String("txtSimiliar[1]")) {
            for (int i = 2; i <= 60; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
                if (const QString out = FocusOutOfSight(window, screen); !out.isEmpty())
                    return out;
            }
            if (QApplication::focusWidget()->objectName() != QLatin1String("txtSimiliar[60]"))
                return QStringLiteral("the arrows did not reach the end of the near-code page");
        }
    }
    // Round the whole path, through the results and the controls at the right.
    if (QApplication::focusWidget() != start)
        return QStringLiteral("the path did not come back: ") + visited.join(' ');
    for (const char* name : {"txtSame[1]", "txtSimiliar[1]", "tbStart", "tbEnd", "cbHeadOrder"})
        if (!visited.contains(QLatin1String(name)))
            return QStringLiteral("the path missed %1: ").arg(QLatin1String(name)) +
                   visited.join(' ');
    return {};
}

} // namespace pelvoro::test
