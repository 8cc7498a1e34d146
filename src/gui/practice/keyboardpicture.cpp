// SPDX-License-Identifier: MIT
#include "gui/practice/keyboardpicture.h"

#include "core/base/radicals.h"
#include "gui/widgets/fonts.h"

#include <QPainter>

#include <array>
#include <string_view>

namespace pelvoro
{
namespace
{

// Draws the letter keys in three staggered rows and colours each by two strings the widget keeps:
// the letters typed and the code being shown. The rows, sizes and indents here are the one source
// of the layout, which the painting follows through keyRect. A setter ignores an unchanged value;
// otherwise it stores it, rebuilds the accessible description and asks for a repaint, so that the
// picture and its description stay in step.
constexpr std::array<std::string_view, 3> Rows = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr double KeySize = 46;
constexpr double Gap = 4;
// Each row starts a little further right, as on a keyboard.
constexpr std::array<double, 3> RowIndent = {0, KeySize * 0.3, KeySize * 0.8};

QString Radical(QChar letter)
{
    const std::string_view name = RadicalName(static_cast<char>(letter.unicode()));
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

KeyboardPicture::KeyboardPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("keyboard"));
    setAccessibleName(QStringLiteral("倉頡鍵盤"));
    // Neither Tab nor a click gives it the focus, so key presses stay with the widget that has it.
    setFocusPolicy(Qt::NoFocus);
    describe();
}

QColor KeyboardPicture::plainColour()
{
    return QColor(0xff, 0xfb, 0xf0);
}

QColor KeyboardPicture::typedColour()
{
    return QColor(0xb8, 0xd8, 0xf8);
}

QColor KeyboardPicture::shownColour()
{
    return QColor(0xff, 0xd0, 0x80);
}

void KeyboardPicture::setTyped(const QString& letters)
{
    if (letters == typed_)
        return;
    typed_ = letters;
    describe();
    update();
}

void KeyboardPicture::setShown(const QString& code)
{
    if (code == shown_)
        return;
    shown_ = code;
    describe();
    update();
}

// The left edge is the gap, the row's indent and 50 for each key before it: S, second in the
// second row, lies at 4 + 13.8 + 50 = 67.8 across and 54 down. A lower-case letter is in no row.
QRectF KeyboardPicture::keyRect(QChar letter) const
{
    for (std::size_t row = 0; row < Rows.size(); ++row) {
        const std::size_t at = Rows[row].find(static_cast<char>(letter.unicode()));
        // The cast to char drops the high bits, so U+0141 would be found as A; the test for ASCII
        // turns it away.
        if (letter.unicode() < 128 && at != std::string_view::npos)
            return {Gap + RowIndent[row] + static_cast<double>(at) * (KeySize + Gap),
                    Gap + static_cast<double>(row) * (KeySize + Gap), KeySize, KeySize};
    }
    return {};
}

QSize KeyboardPicture::sizeHint() const
{
    // The first row alone sets the width, 4 + 10 * 50 = 504: the indented second row ends sooner,
    // at 4 + 13.8 + 9 * 50 = 467.8.
    const double width = Gap + Rows[0].size() * (KeySize + Gap);
    const double height = Gap + Rows.size() * (KeySize + Gap);
    return {static_cast<int>(width), static_cast<int>(height)};
}

void KeyboardPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont letterFont = FaceFont(ArialFace, 12);
    const QFont radicalFont = FaceFont(KaiFace, 22);
    const QColor ink(0x00, 0x00, 0x80);
    for (const std::string_view row : Rows) {
        for (const char c : row) {
            const QChar letter = QLatin1Char(c);
            const QRectF key = keyRect(letter);
            const qsizetype shownAt = shown_.indexOf(letter);
            QColor fill = plainColour();
            // A letter both typed and shown takes the shown colour.
            if (shownAt >= 0)
                fill = shownColour();
            else if (typed_.contains(letter))
                fill = typedColour();
            painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
            painter.setBrush(fill);
            // Half a pixel in on each side keeps the outline, which is centred on its path, inside
            // the key.
            painter.drawRoundedRect(key.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
            painter.setPen(ink);
            painter.setFont(letterFont);
            painter.drawText(key.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop, letter);
            if (shownAt >= 0) {
                // Every place of the letter in the code: a letter may come twice.
                QString places;
                // Places count from 1: for the code ABA the A key gets 13 and the B key 2.
                for (qsizetype k = 0; k < shown_.size(); ++k)
                    if (shown_.at(k) == letter)
                        places += QString::number(k + 1);
                painter.drawText(key.adjusted(4, 2, -4, -2), Qt::AlignRight | Qt::AlignTop, places);
            }
            const QString radical = Radical(letter);
            painter.setPen(radical.isEmpty() ? QColor(0xa0, 0xa0, 0xa0) : ink);
            painter.setFont(radicalFont);
            painter.drawText(key.adjusted(0, 12, 0, 0), Qt::AlignCenter, radical);
        }
    }
}

void KeyboardPicture::describe()
{
    QString text = QStringLiteral("字母鍵與字根：日 A，月 B，金 C……");
    if (!typed_.isEmpty())
        text += QStringLiteral("；已打 %1").arg(typed_);
    if (!shown_.isEmpty())
        text += QStringLiteral("；正確的鍵依次是 %1").arg(shown_);
    setAccessibleDescription(text);
}

} // namespace pelvoro
