// SPDX-License-Identifier: MIT
#pragma once

#include <QMenu>
#include <QString>

class QAction;
class QPoint;

namespace pelvoro
{

// The context menu of a shown character: "複製" puts the character on the clipboard as Unicode
// text, "複製字碼" its code. A window keeps one and offers it for one text at a time.
class CopyMenu : public QMenu
{
    Q_OBJECT

public:
    explicit CopyMenu(QWidget* parent);

    // Pops the menu up at globalPos for text and its code and returns at once; an empty text
    // offers nothing, an empty code no "複製字碼". Opened by the menu key, "複製" is chosen
    // already, so that Enter copies.
    void Offer(const QString& text, const QString& code, const QPoint& globalPos,
               bool byKey = false);

private:
    QAction* copy_ = nullptr;
    QAction* copyCode_ = nullptr;
    QString text_;
    QString code_;
    bool iconLookedUp_ = false;
};

} // namespace pelvoro
