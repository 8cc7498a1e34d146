// SPDX-License-Identifier: MIT
#include "gui/accessibility/accessiblenames.h"

#include "gui/widgets/copymenu.h"

#include <QWidget>

#include <array>

namespace pelvoro
{

namespace
{

struct ControlName {
    const char* objectName;
    const char* name;
    const char* description;
};

// The window's own words as names; what they do, in English, where the name alone is terse.
constexpr std::array Controls{
    ControlName{"CJmainscreen", "倉頡字碼查詢", "Cangjie code lookup"},
    ControlName{"edtInput", "請輸入字碼", "Cangjie code: type one to five code letters, A to Y"},
    ControlName{"tbStart", "筆畫由", "fewest strokes, 1 to 48"},
    ControlName{"tbEnd", "筆畫至", "most strokes, 1 to 48"},
    ControlName{"cbHeadOrder", "頭順", "list only codes that begin with the input"},
    ControlName{"btnExactUp", "順碼字 上一頁", "previous page of the ordered-code characters"},
    ControlName{"btnExactDown", "順碼字 下一頁", "next page of the ordered-code characters"},
    ControlName{"btnDisplayUp", "近碼字 上一頁", "previous page of the near-code characters"},
    ControlName{"btnDisplayDown", "近碼字 下一頁", "next page of the near-code characters"},
    ControlName{"ShowSelectChar", "放大字", "the character enlarged; press it to put it away"},
};

struct Placeholder {
    const char* text;
    const char* description;
};

constexpr std::array Placeholders{
    Placeholder{"最少一碼", "placeholder: type at least one code letter"},
    Placeholder{"最少兩碼", "placeholder: type at least two code letters"},
};

} // namespace

void NameControls(QWidget* window)
{
    for (const ControlName& control : Controls) {
        QWidget* widget = window->objectName() == QLatin1String(control.objectName)
                              ? window
                              : window->findChild<QWidget*>(QLatin1String(control.objectName));
        if (!widget)
            continue;
        widget->setAccessibleName(QString::fromUtf8(control.name));
        widget->setAccessibleDescription(QString::fromUtf8(control.description));
    }
    for (CopyMenu* menu : window->findChildren<CopyMenu*>()) {
        menu->setAccessibleName(QStringLiteral("複製"));
        menu->setAccessibleDescription(QStringLiteral("copy the character or its code"));
    }
}

QString PlaceholderDescription(const QString& shownText)
{
    for (const Placeholder& placeholder : Placeholders)
        if (shownText == QString::fromUtf8(placeholder.text))
            return QString::fromUtf8(placeholder.description);
    return {};
}

} // namespace pelvoro
