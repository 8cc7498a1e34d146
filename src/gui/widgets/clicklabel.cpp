// SPDX-License-Identifier: MIT
#include "gui/widgets/clicklabel.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace pelvoro
{

namespace
{

// Dark orange: 5 : 1 against the cream panes, 4.6 : 1 against the light-grey face, and
// apart from the blue and navy of the texts it rings.
const QColor FocusMarkColour(204, 51, 0);
constexpr int FocusMarkWidth = 2;

} // namespace

ClickLabel::ClickLabel(QWidget* parent) : QWidget(parent) {}

void ClickLabel::setText(const QString& text)
{
    if (text == text_)
        return;
    const bool wasEmpty = text_.isEmpty();
    text_ = text;
    drawn_.clear();
    if (autoSize_)
        fitToText();
    update();
    if (QAccessible::isActive())
        announceTextChange(wasEmpty);
}

// A list lists only the labels that show something: one that fills or empties comes or goes.
void ClickLabel::announceTextChange(bool wasEmpty)
{
    if (wasEmpty != text_.isEmpty()) {
        QAccessibleEvent event(this, wasEmpty ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&event);
    }
    if (accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

bool ClickLabel::isClickable() const
{
    static const QMetaMethod clickedSignal = QMetaMethod::fromSignal(&ClickLabel::clicked);
    return isSignalConnected(clickedSignal);
}

void ClickLabel::setAutoSize(bool on, bool fitNow)
{
    autoSize_ = on;
    if (on && fitNow)
        fitToText();
    else if (on)
        // Its size made explicit as it stands: a child never sized is measured by the toolkit
        // itself when it is first shown.
        resize(size());
}

void ClickLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

// Kept beside the palette rather than in it: a palette of its own is copied, changed and
// resolved against the parent's for each of the window's hundreds of labels.
void ClickLabel::setDrawnText(const QString& drawn)
{
    if (drawn == drawn_)
        return;
    drawn_ = drawn;
    update();
}

void ClickLabel::setTextColour(const QColor& colour)
{
    colour_ = colour;
    update();
}

QColor ClickLabel::textColour() const
{
    return colour_.isValid() ? colour_ : palette().color(QPalette::WindowText);
}

void ClickLabel::setOpaque(const QColor& background)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    setPalette(p);
    setAutoFillBackground(true);
}

QSize ClickLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // An empty label keeps the height of a line and the width of a blank, so that it can
    // still be seen and clicked. The blank is measured as one character: the same advance
    // as the one-character string, without shaping it (most labels are empty at start-up).
    const int width = text_.isEmpty() ? metrics.horizontalAdvance(QLatin1Char(' '))
                                      : metrics.horizontalAdvance(text_);
    return {width, metrics.height()};
}

void ClickLabel::fitToText()
{
    const QSize size = sizeHint();
    if (size != this->size())
        resize(size);
}

void ClickLabel::paintEvent(QPaintEvent*)
{
    const bool focusMark = hasFocus();
    if (text_.isEmpty() && !focusMark)
        return;
    QPainter painter(this);
    painter.setPen(textColour());
    if (drawn_.isEmpty()) {
        painter.drawText(rect(), static_cast<int>(alignment_) | Qt::TextSingleLine, text_);
    } else {
        QFont small = font();
        const int advance = QFontMetrics(small).horizontalAdvance(drawn_);
        if (advance > width() && advance > 0)
            small.setPixelSize(std::max(6, QFontInfo(small).pixelSize() * width() / advance));
        painter.setFont(small);
        painter.drawText(rect(), static_cast<int>(alignment_) | Qt::TextSingleLine, drawn_);
    }
    if (focusMark) {
        // Inside the label's own rectangle, so that the focus never moves or resizes anything.
        const int w = FocusMarkWidth;
        painter.fillRect(0, 0, width(), w, FocusMarkColour);
        painter.fillRect(0, height() - w, width(), w, FocusMarkColour);
        painter.fillRect(0, 0, w, height(), FocusMarkColour);
        painter.fillRect(width() - w, 0, w, height(), FocusMarkColour);
    }
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click is a left press and release on the label, as with a button.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

void ClickLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange && autoSize_)
        fitToText();
    QWidget::changeEvent(event);
}

} // namespace pelvoro
