// SPDX-License-Identifier: MIT
#include "gui/widgets/copymenu.h"

#include <QIcon>

namespace pelvoro
{

CopyMenu::CopyMenu(QWidget* parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("CopyMenu"));
    copy_ = addAction(QStringLiteral("複製"));
    connect(copy_, &QAction::triggered, this, [this] { emit copied(text_, false); });
    copyCode_ = addAction(QStringLiteral("複製字碼"));
    connect(copyCode_, &QAction::triggered, this, [this] { emit copied(code_, true); });
    details_ = addAction(QStringLiteral("字元資料"));
    connect(details_, &QAction::triggered, this, [this] { emit detailsAsked(text_, at_); });
}

void CopyMenu::Offer(const QString& text, const QString& code, const QPoint& globalPos, bool byKey)
{
    if (text.isEmpty())
        return;
    text_ = text;
    code_ = code;
    at_ = globalPos;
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
