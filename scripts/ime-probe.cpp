// SPDX-License-Identifier: MIT
// Three boxes for the input-method check of scripts/ime-check.sh: a plain QLineEdit, one with
// input methods switched off by attribute and Latin hints, and the window's own CodeEdit.
// Each change is printed as "name=text", so the script can see what typed letters became.
#include "gui/widgets/codeedit.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("ime-probe"));
    window.setGeometry(0, 0, 600, 200);

    auto* plain = new QLineEdit(&window);
    auto* hinted = new QLineEdit(&window);
    hinted->setAttribute(Qt::WA_InputMethodEnabled, false);
    hinted->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhUppercaseOnly);
    auto* code = new pelvoro::CodeEdit(&window);
    int top = 10;
    for (auto [box, name] : {std::pair<QLineEdit*, const char*>{plain, "plain"},
                             {hinted, "hinted"},
                             {code, "codeedit"}}) {
        box->setGeometry(10, top, 580, 40);
        top += 60;
        QObject::connect(box, &QLineEdit::textChanged, [name](const QString& text) {
            std::printf("%s=%s\n", name, text.toUtf8().constData());
            std::fflush(stdout);
        });
    }
    window.show();
    return QApplication::exec();
}
