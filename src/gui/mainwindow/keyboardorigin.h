// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace pelvoro
{

// Tells whether a control's change came from the keyboard: the control has the focus and the
// last input it took was a key. A click, a wheel or a change made by the program is not one:
// after those the window gives the keyboard back to the input line, while a change made from
// the keyboard leaves the focus where the user put it.
class KeyboardOrigin : public QObject
{
    Q_OBJECT

public:
    explicit KeyboardOrigin(QObject* parent) : QObject(parent) {}

    void watch(QWidget* control);
    bool byKeyboard(const QWidget* control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> keyed_;
};

} // namespace pelvoro
