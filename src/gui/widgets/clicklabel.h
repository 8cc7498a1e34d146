// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace pelvoro
{

// A plain-text label that reports clicks and, when asked, takes the size of its text. Not a
// QLabel: results are shown by rewriting hundreds of these, so it keeps to a text and a paint.
// With the keyboard focus it draws a mark inside its own rectangle; without, nothing more.
class ClickLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ClickLabel(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // Drawn in place of the text, which stays what text() gives (copied, read out), until the
    // next setText: a character no face has a glyph for is drawn as its code point, shrunk to
    // fit the label.
    void setDrawnText(const QString& drawn);

    // Sized to text: the label's size follows its text and font from now on. With fitNow
    // false the size stays as it is until the next text or font, or fitToText().
    void setAutoSize(bool on, bool fitNow = true);
    bool autoSize() const { return autoSize_; }
    // Takes the size of the text now.
    void fitToText();

    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return alignment_; }

    void setTextColour(const QColor& colour);
    QColor textColour() const;

    // Paints the background in the given colour instead of letting the parent show through.
    void setOpaque(const QColor& background);
    bool isOpaque() const { return autoFillBackground(); }

    QSize sizeHint() const override;

    // Whether a click does something: what assistive technology is told of the label.
    bool isClickable() const;
    // Does what a click does.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void announceTextChange(bool wasEmpty);

    QString text_;
    QString drawn_;
    QColor colour_; // the palette's text colour while not valid
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    bool autoSize_ = false;
    bool pressed_ = false;
};

} // namespace pelvoro
