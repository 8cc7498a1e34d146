// SPDX-License-Identifier: MIT
#include "gui/widgets/copymenu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QPoint>

namespace pelvoro
{

CopyMenu::CopyMenu(QWidget* parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("CopyMenu"));
    copy_ = addAction(QStringLiteral("複製"));
    connect(copy_, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(text_); });
    copyCode_ = addAction(QStringLiteral("複製字碼"));
    connect(copyCode_, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(code_); });
}

void CopyMenu::Offer(const QString& text, const QString& code, const QPoint& globalPos, bool byKey)
{
    if (text.isEmpty())
        return;
    text_ = text;
    code_ = code;
    copyCode_->setVisible(!code.isEmpty());
    // Looked up in the icon theme only when first needed: the lookup searches the theme's
    // folders, which would slow every start-up.
    if (!iconLookedUp_) {
        copy_->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
        iconLookedUp_ = true;
    }
    // Not exec(): no nested event loop runs the window's timers inside a handler.
    popup(globalPos);
    if (byKey)
        setActiveAction(copy_);
}

} // namespace pelvoro
