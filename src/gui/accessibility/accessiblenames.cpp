// SPDX-License-Identifier: MIT
#include "gui/accessibility/accessiblenames.h"

#include "gui/widgets/copymenu.h"

#include <QWidget>

#include <array>

namespace pelvoro
{

namespace
{

// Gives a window's widgets the names and descriptions that assistive technology reads, from tables
// fixed at compile time. NameControls walks the first table, matches each entry to a widget by
// object name and then labels every copy menu in the window, while PlaceholderDescription looks a
// shown text up in the second table. NameControls sees only the widgets that exist when it runs,
// so it has to come after they are made.
struct ControlName {
    const char* objectName;
    const char* name;
    const char* description;
};

// The window's own words as names, and what they do, in the same language, where the name
// alone is terse.
constexpr std::array Controls{
    ControlName{"CJmainscreen", "倉頡字碼查詢", "以倉頡字碼查字：同碼字、順碼字、近碼字"},
    ControlName{"edtInput", "請輸入字碼", "輸入一至五個字碼字母，A 至 Y"},
    ControlName{"tbStart", "筆畫由", "最少筆畫，1 至 48"},
    ControlName{"tbEnd", "筆畫至", "最多筆畫，1 至 48"},
    ControlName{"cbHeadOrder", "頭順", "只列出字碼以輸入開頭的字"},
    ControlName{"btnExactUp", "順碼字 上一頁", "順碼字的上一頁"},
    ControlName{"btnExactDown", "順碼字 下一頁", "順碼字的下一頁"},
    ControlName{"btnDisplayUp", "近碼字 上一頁", "近碼字的上一頁"},
    ControlName{"btnDisplayDown", "近碼字 下一頁", "近碼字的下一頁"},
    ControlName{"ShowSelectChar", "放大字", "放大的字；按下即收起"},
};

struct Placeholder {
    const char* text;
    const char* description;
};

constexpr std::array Placeholders{
    Placeholder{"最少一碼", "提示：最少輸入一個字碼字母"},
    Placeholder{"最少兩碼", "提示：最少輸入兩個字碼字母"},
};

} // namespace

void NameControls(QWidget* window)
{
    for (const ControlName& control : Controls) {
        // findChild searches below the window but never tests the window itself, so its own entry
        // is matched first.
        QWidget* widget = window->objectName() == QLatin1String(control.objectName)
                              ? window
                              : window->findChild<QWidget*>(QLatin1String(control.objectName));
        // An entry without a widget is skipped, and the rest are still named.
        if (!widget)
            continue;
        widget->setAccessibleName(QString::fromUtf8(control.name));
        widget->setAccessibleDescription(QString::fromUtf8(control.description));
    }
    for (CopyMenu* menu : window->findChildren<CopyMenu*>()) {
        menu->setAccessibleName(QStringLiteral("複製"));
        menu->setAccessibleDescription(QStringLiteral("複製字或字碼"));
    }
}

QString PlaceholderDescription(const QString& shownText)
{
    // The whole text must match: a longer text that merely contains a placeholder gets an empty
    // description.
    for (const Placeholder& placeholder : Placeholders)
        if (shownText == QString::fromUtf8(placeholder.text))
            return QString::fromUtf8(placeholder.description);
    return {};
}

} // namespace pelvoro
