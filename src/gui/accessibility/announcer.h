// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

namespace pelvoro
{

// Tells assistive technology a text once, as a notification: a screen reader speaks it
// whatever has the focus. It is an empty widget of no size, so that it draws nothing. Of the
// texts announced within one turn of the event loop, only the last is told.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget* window);

    void announce(const QString& text);
    // What was last told; empty before the first.
    QString announced() const { return accessibleName(); }

private:
    void tell();

    QString pending_;
    bool scheduled_ = false;
};

} // namespace pelvoro
