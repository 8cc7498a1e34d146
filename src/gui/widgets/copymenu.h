// SPDX-License-Identifier: MIT
#pragma once

#include <QMenu>
#include <QPoint>
#include <QString>

class QAction;

namespace pelvoro
{

// The context menu of a shown character: "複製" asks for the character to be copied, "複製字碼"
// its code (copied, which its window connects to the copy that says so), "字元資料" its details
// (detailsAsked). A window keeps one and offers it for one text at a time.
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

signals:
    // text to go on the clipboard as Unicode text: the character, or its code where code.
    void copied(const QString& text, bool code);
    // "字元資料": the details of text asked for, to be shown at globalPos and read aloud.
    void detailsAsked(const QString& text, const QPoint& globalPos);

private:
    QAction* copy_ = nullptr;
    QAction* copyCode_ = nullptr;
    QAction* details_ = nullptr;
    QString text_;
    QPoint at_;
    QString code_;
    bool iconLookedUp_ = false;
};

} // namespace pelvoro
