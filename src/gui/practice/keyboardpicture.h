// SPDX-License-Identifier: MIT
#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>

namespace pelvoro
{

// The keyboard's letter keys drawn in their rows, each with its letter and its radical (日 on
// A, 月 on B, ...). The keys of the letters typed are lit; the keys of a code being shown (a
// hint, a mistake's right code) are marked in another colour with their place in the code.
class KeyboardPicture : public QWidget
{
    Q_OBJECT

public:
    explicit KeyboardPicture(QWidget* parent = nullptr);

    void setTyped(const QString& letters);
    void setShown(const QString& code);
    QString typed() const { return typed_; }
    QString shown() const { return shown_; }

    // Where the key of letter (A to Z) is drawn; empty for any other character.
    QRectF keyRect(QChar letter) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The colours a key is filled with.
    static QColor plainColour();
    static QColor typedColour();
    static QColor shownColour();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();

    QString typed_;
    QString shown_;
};

} // namespace pelvoro
