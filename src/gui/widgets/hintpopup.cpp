// SPDX-License-Identifier: MIT
#include "gui/widgets/hintpopup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace pelvoro
{

// The owner must not be null, since eventFilter asks it for its window.
HintPopup::HintPopup(QWidget* owner) : QLabel(owner, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
{
    setObjectName(QStringLiteral("hintPopup"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setWordWrap(false);
    expiry_.setSingleShot(true);
    connect(&expiry_, &QTimer::timeout, this, &QWidget::hide);
}

void HintPopup::showText(const QPoint& globalPos, const QString& text)
{
    setText(text);
    // Sized before it is placed, because the limits below use the width and height of the new
    // text.
    adjustSize();
    QPoint at = globalPos;
    // On the screen, as a tool tip is placed.
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // In an area 1920 pixels wide from 0, a 300-pixel hint starts at 1619 at most. The inner
        // max keeps the upper limit from falling below the lower, as std::clamp requires: a hint
        // wider than the area starts at its left edge.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(at);
    // The hint does not take the focus, so the keys and clicks that end it are seen by watching
    // the whole application.
    if (!isVisible())
        qApp->installEventFilter(this);
    show();
    raise();
    // As long as a tool tip of that length stays up.
    expiry_.start(10000 + 40 * static_cast<int>(text.size()));
}

bool HintPopup::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A modifier alone, pressed on the way to the next command, leaves it up.
        if (key < Qt::Key_Shift || key > Qt::Key_ScrollLock)
            hide();
        break;
    }
    case QEvent::MouseButtonPress:
        hide();
        break;
    case QEvent::WindowDeactivate:
        if (watched == parentWidget()->window())
            hide();
        break;
    default:
        break;
    }
    // Passed on, so that the key or click that hides the hint still does its own work.
    return false;
}

void HintPopup::hideEvent(QHideEvent* event)
{
    // Keys, clicks, deactivation and the timeout all hide the hint, so the watching ends here for
    // each.
    qApp->removeEventFilter(this);
    expiry_.stop();
    QLabel::hideEvent(event);
}

} // namespace pelvoro
