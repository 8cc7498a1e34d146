// SPDX-License-Identifier: MIT
#include "gui/copymenu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QPoint>

namespace pelvoro
{

CopyMenu::CopyMenu(QWidget* parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("CopyMenu"));
    copy_ = addAction(QIcon::fromTheme(QStringLiteral("edit-copy")), QStringLiteral("複製"));
    connect(copy_, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(text_); });
}

void CopyMenu::Offer(const QString& text, const QPoint& globalPos, bool byKey)
{
    if (text.isEmpty())
        return;
    text_ = text;
    // Not exec(): no nested event loop runs the window's timers inside a handler.
    popup(globalPos);
    if (byKey)
        setActiveAction(copy_);
}

} // namespace pelvoro
