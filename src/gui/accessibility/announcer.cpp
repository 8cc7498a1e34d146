// SPDX-License-Identifier: MIT
#include "gui/accessibility/announcer.h"

#include <QTimer>

namespace pelvoro
{

Announcer::Announcer(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("announcer"));
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Hidden until it has something to tell: shown with its window, it would be told empty.
    hide();
}

void Announcer::announce(const QString& text)
{
    pending_ = text;
    if (scheduled_)
        return;
    scheduled_ = true;
    QTimer::singleShot(0, this, &Announcer::tell);
}

// A notification is spoken when it comes to show: hidden and shown again, with its new name.
void Announcer::tell()
{
    scheduled_ = false;
    hide();
    setAccessibleName(pending_);
    show();
}

} // namespace pelvoro
