// SPDX-License-Identifier: MIT
#include "gui/mainwindow/ufShowSelectChar.h"
#include "gui/widgets/glyphs.h"

#include "core/base/codeletters.h"
#include "core/table/codepage.h"
#include "gui/mainwindow/charhint.h"
#include "gui/mainwindow/uCJmainscreen.h"
#include "gui/mainwindow/windowdata.h"
#include "gui/widgets/clicklabel.h"
#include "gui/widgets/copymenu.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/palette.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace pelvoro
{

bool CanPlaceTopLevelWindows()
{
    // Qt has no capability for this: its window-management capability stays on under
    // Wayland, so the platform plugin in use is asked by name ("wayland", "wayland-egl", ...).
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

TShowSelectChar::TShowSelectChar(TCJmainscreen* owner)
    : QWidget(owner, CanPlaceTopLevelWindows()
                         ? Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                         : Qt::Widget),
      Owner_(owner)
{
    setObjectName(QStringLiteral("ShowSelectChar"));
    // Typing goes on in the main window's input line while the character is shown.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // A child widget is shown with its parent unless hidden explicitly.
    if (!isWindow())
        hide();
    setGeometry(188, 122, 804, 578);
    // The main window's fixed light colours: as a top-level window the view would otherwise take
    // the desktop's theme, and a dark one would draw the character light on dark.
    QPalette background = LightPalette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);
    setAutoFillBackground(true);

    txt_ = new ClickLabel(this);
    txt_->setObjectName(QStringLiteral("txt"));
    txt_->setGeometry(0, 0, 200, 200);
    txt_->setAlignment(Qt::AlignCenter);
    txt_->setFont(FaceFont(FangzhengKaiFace, 200));
    txt_->setTextColour(palette().color(QPalette::WindowText));
    txt_->setText(QStringLiteral("天"));
    connect(txt_, &ClickLabel::clicked, this, &TShowSelectChar::txtClick);
    pmCopy_ = new CopyMenu(this);
    connect(pmCopy_, &CopyMenu::copied, owner, &TCJmainscreen::Copy);
    connect(pmCopy_, &CopyMenu::detailsAsked, owner, &TCJmainscreen::ShowDetails);

    owner->SetShowSelectChar(this);
}

void TShowSelectChar::Present()
{
    show();
    // The window manager, not Qt, keeps an owned tool window in front: raise it every time.
    // As a child it must stand above the panes, which are its siblings.
    raise();
    // Not activated: the keyboard stays with the main window. The text is set here, and again
    // by any activation the window manager gives it all the same.
    FormActivate();
}

void TShowSelectChar::FormActivate()
{
    txt_->setText(pubWideCaption.isEmpty() ? QString::fromStdString(ToUtf8(pubCaption))
                                           : pubWideCaption);
    txt_->setDrawnText(DrawnInstead(txt_->text()));
    txt_->setGeometry(rect());
}

void TShowSelectChar::txtClick()
{
    hide();
}

void TShowSelectChar::txtContextPopup(const QPoint& MousePos, bool byKey)
{
    pmCopy_->Offer(txt_->text(), ShownCode(), MousePos, byKey);
}

QString TShowSelectChar::ShownHint()
{
    return HintOfText(Owner_->Data(), txt_->text(), Owner_->ActiveVersion()).Rich;
}

QString TShowSelectChar::ShownText() const
{
    return isVisible() ? txt_->text() : QString();
}

QString TShowSelectChar::ShownCode()
{
    // The shipped table holds each character once; where a table holds one under several
    // codes, the first is copied, as the hint lists it first.
    return firstCodeText(Owner_->Data(), txt_->text(), Owner_->ActiveVersion());
}

void TShowSelectChar::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click on the label comes up from it; the menu key comes here, as the window
    // has no control that takes the keyboard focus.
    txtContextPopup(event->globalPos(), event->reason() == QContextMenuEvent::Keyboard);
    event->accept();
}

bool TShowSelectChar::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
        // A window system that activates it all the same: the keyboard goes back to the main
        // window, where the typing goes on.
        if (isWindow())
            Owner_->activateWindow();
    }
    // The label leaves its hint to the window, so that the details are read only when a hint
    // is asked for.
    if (event->type() == QEvent::ToolTip) {
        const QString hint = ShownHint();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), hint, this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace pelvoro
