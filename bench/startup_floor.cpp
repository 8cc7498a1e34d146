// SPDX-License-Identifier: MIT
// The toolkit's floors for start-up, built like pelvoro-startup-bench and timed beside it:
//   pelvoro-startup-floor window   a bare 819 x 434 window
//   pelvoro-startup-floor labels   the same with 245 plain QLabels in the window's three faces,
//                                  an edit box, two sliders and a check box, made the naive way
// Each quits once its window has drawn its first frame.
#include "firstframe.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QWidget>

#include <cstdio>
#include <string_view>

namespace
{

QFont Face(const char* family, int pixelHeight)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelHeight);
    return font;
}

void AddLabel(QWidget* parent, const QFont& font, int left, int top, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->move(left, top);
    label->adjustSize();
}

// The same counts, faces, sizes and places as the window's result labels.
void AddControls(QWidget& window)
{
    const QFont ming = Face("AR PL UMing TW", 27);
    const QFont kai = Face("AR PL UKai TW", 32);
    const QFont sans12 = Face("Liberation Sans", 12);
    const QFont sans15 = Face("Liberation Sans", 15);
    const QFont sans16 = Face("Liberation Sans", 16);

    auto* left = new QWidget(&window);
    left->setGeometry(2, 81, 269, 299);
    auto* right = new QWidget(&window);
    right->setGeometry(271, 81, 539, 299);
    for (int i = 0; i < 30; ++i) {
        AddLabel(left, ming, 90 * (i % 3), 30 * (i / 3),
                 i == 0 ? QStringLiteral("最少兩碼") : QString());
        AddLabel(left, sans16, 90 * (i % 3) + 28, 30 * (i / 3) + 6);
    }
    for (int i = 0; i < 60; ++i) {
        AddLabel(right, ming, 90 * (i % 6), 30 * (i / 6),
                 i == 0 ? QStringLiteral("最少一碼") : QString());
        AddLabel(right, sans12, 90 * (i % 6) + 28, 30 * (i / 6));
        AddLabel(right, sans15, 90 * (i % 6) + 28, 30 * (i / 6) + 12);
    }
    for (int i = 1; i <= 5; ++i)
        AddLabel(&window, kai, 40 * i + 380, 7);

    auto* edit = new QLineEdit(&window);
    edit->setGeometry(175, 37, 22, 3);
    auto* start = new QSlider(Qt::Horizontal, &window);
    start->setRange(1, 48);
    start->setGeometry(565, 1, 216, 23);
    auto* end = new QSlider(Qt::Horizontal, &window);
    end->setRange(1, 48);
    end->setValue(48);
    end->setGeometry(565, 24, 216, 23);
    auto* box = new QCheckBox(QStringLiteral("頭順"), &window);
    box->setGeometry(280, 55, 97, 17);
    edit->setFocus();
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode != "window" && mode != "labels") {
        std::fprintf(stderr, "usage: pelvoro-startup-floor window|labels\n");
        return 2;
    }
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("FloorWindow"));
    window.resize(819, 434);
    if (mode == "labels")
        AddControls(window);
    new pelvoro::bench::QuitAfterFirstPaint(window.objectName());
    window.show();
    return QApplication::exec();
}
