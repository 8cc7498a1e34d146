// SPDX-License-Identifier: MIT
#pragma once

#include <QMenu>
#include <QString>

class QAction;
class QPoint;

namespace pelvoro
{

// The context menu of a shown character, with the one entry "複製", which puts the character
// on the clipboard as Unicode text. A window keeps one and offers it for one text at a time.
class CopyMenu : public QMenu
{
    Q_OBJECT

public:
    explicit CopyMenu(QWidget* parent);

    // Pops the menu up at globalPos for text and returns at once; an empty text offers nothing.
    // Opened by the menu key, the entry is chosen already, so that Enter copies.
    void Offer(const QString& text, const QPoint& globalPos, bool byKey = false);

private:
    QAction* copy_ = nullptr;
    QString text_;
    bool iconLookedUp_ = false;
};

} // namespace pelvoro
