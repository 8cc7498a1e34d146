// SPDX-License-Identifier: MIT
// The toolkit's floor for a window that shows Pelvoro's first frame: one plain 819 x 409
// window that draws only the strings visible on that frame, in the same faces, pixel sizes,
// colours and places, and nothing else (no controls, no picture, no table). Quits once it has
// drawn its first frame, like pelvoro-startup-floor.
#include "firstframe.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>

namespace
{

QFont Face(const char* family, int pixelHeight)
{
    QFont font;
    font.setFamilies({QString::fromLatin1(family)});
    font.setPixelSize(pixelHeight);
    return font;
}

struct Text {
    const QFont* font;
    QColor colour;
    QRect box;
    int flags;
    QString text;
};

class TextFloor : public QWidget
{
public:
    TextFloor()
        : kai32_(Face("AR PL UKai TW", 32)), ming27_(Face("AR PL UMing TW", 27)),
          ming16_(Face("AR PL UMing TW", 16)), ming15_(Face("AR PL UMing TW", 15)),
          ming12_(Face("AR PL UMing TW", 12)), sans11_(Face("Liberation Sans", 11))
    {
        setObjectName(QStringLiteral("TextFloor"));
        resize(819, 409);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor navy(0, 0, 128);
        const QColor blue(0, 0, 255);
        const QColor grey(128, 128, 128);
        const QColor text = palette().color(QPalette::WindowText);
        const int topLeft = Qt::AlignLeft | Qt::AlignTop;
        const int centred = Qt::AlignCenter;
        // Captions, page buttons, slider values, the head-order box, the credit, the footer and
        // the two placeholders, where the window shows them.
        const Text texts[] = {
            {&kai32_, navy, {305, 5, 96, 32}, topLeft, QStringLiteral("同碼字")},
            {&kai32_, navy, {5, 5, 160, 32}, topLeft, QStringLiteral("請輸入字碼")},
            {&kai32_, navy, {5, 47, 96, 32}, topLeft, QStringLiteral("順碼字")},
            {&kai32_, navy, {560, 47, 96, 32}, topLeft, QStringLiteral("近碼字")},
            {&ming16_, navy, {130, 55, 61, 21}, centred, QStringLiteral("上一頁")},
            {&ming16_, navy, {195, 55, 61, 21}, centred, QStringLiteral("下一頁")},
            {&ming16_, navy, {660, 55, 61, 21}, centred, QStringLiteral("上一頁")},
            {&ming16_, navy, {725, 55, 61, 21}, centred, QStringLiteral("下一頁")},
            {&sans11_, text, {780, 1, 30, 23}, centred, QStringLiteral("1")},
            {&sans11_, text, {780, 24, 30, 23}, centred, QStringLiteral("48")},
            {&ming16_, navy, {300, 55, 77, 17}, topLeft, QStringLiteral("頭順")},
            {&ming12_, grey, {61, 368, 120, 12}, topLeft, QStringLiteral("程式編寫：Brellwick")},
            {&ming15_,
             navy,
             {5, 386, 478, 15},
             topLeft,
             QStringLiteral("倉頡字碼查詢　Brellwick 編寫於 2026 年，歡迎複製作教學之用")},
            {&ming27_, blue, {2, 81, 120, 27}, topLeft, QStringLiteral("最少兩碼")},
            {&ming27_, blue, {271, 81, 120, 27}, topLeft, QStringLiteral("最少一碼")},
        };
        QPainter painter(this);
        for (const Text& t : texts) {
            painter.setFont(*t.font);
            painter.setPen(t.colour);
            painter.drawText(t.box, t.flags | Qt::TextSingleLine | Qt::TextDontClip, t.text);
        }
    }

private:
    QFont kai32_, ming27_, ming16_, ming15_, ming12_, sans11_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TextFloor window;
    new pelvoro::bench::QuitAfterFirstPaint(window.objectName());
    window.show();
    return QApplication::exec();
}
