// SPDX-License-Identifier: MIT
#pragma once

#include "core/search/search.h"
#include "core/table/codepage.h"
#include "gui/mainwindow/uCJmainscreen.h"
#include "gui/mainwindow/ufShowSelectChar.h"
#include "gui/mainwindow/windowdata.h"
#include "gui/widgets/clicklabel.h"
#include "gui/widgets/hintpopup.h"
#include "gui/widgets/oneshottimer.h"
#include "support/tablefixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pelvoro::test
{

// One table line for a character written in UTF-8.
inline std::string Entry(std::string_view character, int strokes, std::string_view code)
{
    return Line(Utf8ToAnsi(character), strokes, code);
}

// A small table whose lists can be worked out by hand. Codes need not be the real ones.
inline std::string SmallTable()
{
    return Entry("日", 4, "A") +      // 1
           Entry("明", 8, "AB") +     // 2
           Entry("昌", 8, "AA") +     // 3
           Entry("晶", 12, "AAA") +   // 4
           Entry("月", 4, "B") +      // 5
           Entry("朋", 8, "BB") +     // 6
           Entry("旦", 5, "AM") +     // 7
           Entry("朝", 9, "BAM") +    // 8
           Entry("暝", 14, "ABCDE") + // 9
           Entry("晴", 12, "AQMB") +  // 10
           Entry("我", 7, "HQI") +    // 11
           Entry("甲", 5, "WL") +     // 12
           Entry("由", 5, "LW");      // 13
}

// count entries with distinct four-letter codes that all begin with AB, in table order.
inline std::string CodeForEntry(int i)
{
    const std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    return std::string("AB") + letters[static_cast<std::size_t>(i / 25)] +
           letters[static_cast<std::size_t>(i % 25)];
}
inline std::string LongTable(int count)
{
    std::string table;
    for (int i = 0; i < count; ++i)
        table += Entry("日", 4, CodeForEntry(i));
    return table;
}

// Answers the error box that a failed load shows while the window is being created.
class ErrorBoxAnswerer
{
public:
    ErrorBoxAnswerer()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        timer_.start();
    }

    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;

private:
    QTimer timer_;
};

// The two windows as the program creates them, started in a folder that holds the given
// table ("SupportFile_CJ3.txt"), or no table at all.
class Windows
{
public:
    explicit Windows(std::optional<std::string> table)
    {
        if (table)
            folder_.Write(DefaultTableName, *table);
        Start(QString::fromStdString(folder_.Path().string()));
    }
    // Started in a folder of the caller's, with the installed data folder dataDir if given.
    explicit Windows(const QString& folder, const std::string& dataDir = {})
    {
        Start(folder, dataDir);
    }
    // Started in a folder that holds table (or none), with an installed data folder that holds
    // installed (or none).
    Windows(std::optional<std::string> table, std::optional<std::string> installed)
    {
        if (table)
            folder_.Write(DefaultTableName, *table);
        if (installed)
            dataDir_.Write(DefaultTableName, *installed);
        Start(QString::fromStdString(folder_.Path().string()), dataDir_.Path().string());
    }

    TCJmainscreen& Main() { return *main_; }
    TShowSelectChar& Enlarged() { return *enlarged_; }
    // The hint shown at the input line (a paste's), empty while none is shown.
    QString Hint() { return Find<HintPopup>(QStringLiteral("hintPopup"))->shownText(); }

    template <typename T = QWidget> T* Find(const QString& name)
    {
        return main_->findChild<T*>(name);
    }
    ClickLabel* Label(const QString& name) { return Find<ClickLabel>(name); }
    ClickLabel* Label(const char* array, int i)
    {
        return Label(QStringLiteral("%1[%2]").arg(QLatin1String(array)).arg(i));
    }
    QLineEdit* Input() { return Find<QLineEdit>(QStringLiteral("edtInput")); }
    OneShotTimer* Timer(const char* name)
    {
        return main_->findChild<OneShotTimer*>(QLatin1String(name));
    }

    bool Show()
    {
        main_->show();
        return QTest::qWaitForWindowExposed(main_.get(), 30000);
    }
    void Type(const QString& keys) { QTest::keyClicks(Input(), keys); }
    // Fires both refreshes now instead of waiting for them.
    void Refresh()
    {
        main_->TimerSimiliarTimer();
        main_->TimerExactTimer();
    }

    // The texts of the labels array[1..count], empty ones left out.
    QStringList Texts(const char* array, int count)
    {
        QStringList texts;
        for (int i = 1; i <= count; ++i)
            if (const QString t = Label(array, i)->text(); !t.isEmpty())
                texts << t;
        return texts;
    }

    // The code of each entry of the near-code list of the current length.
    QStringList LevelCodes(int level)
    {
        QStringList codes;
        const TSearchLists& lists = main_->Lists();
        for (int j = 1; j <= lists.ChoiceLen[level]; ++j)
            codes << QString::fromStdString(
                std::string(main_->Table().Raw[lists.Choice[level][j].Idx].Code.View()));
        return codes;
    }

    ErrorBoxAnswerer& ErrorBox() { return errorBox_; }

private:
    void Start(const QString& folder, const std::string& dataDir = {})
    {
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder);
        data_ = OpenWindowData(dataDir);
        main_ = std::make_unique<TCJmainscreen>(*data_);
        enlarged_ = new TShowSelectChar(main_.get());
        QDir::setCurrent(previous);
    }

    TempDir folder_;
    TempDir dataDir_;
    ErrorBoxAnswerer errorBox_;
    std::unique_ptr<CharacterData> data_;
    std::unique_ptr<TCJmainscreen> main_;
    TShowSelectChar* enlarged_ = nullptr;
};

#ifdef PELVORO_DATA_DIR
// The shipped table's bytes, empty where it is not there.
inline std::string ShippedTable()
{
    QFile file(QStringLiteral(PELVORO_DATA_DIR "/SupportFile_CJ3.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

// The windows over the shipped table, with the shipped details file beside it, or with none.
inline std::unique_ptr<Windows> Shipped(bool withDetails)
{
    return withDetails ? std::make_unique<Windows>(QStringLiteral(PELVORO_DATA_DIR))
                       : std::make_unique<Windows>(ShippedTable());
}
#endif

// Ticks or clears the window's two setting boxes as a click would: the lists follow them.
inline void SetModes(Windows& w, CodeVersion version, CharacterSet set)
{
    w.Find<QCheckBox>(QStringLiteral("cbCodeVersion"))
        ->setChecked(version == CodeVersion::Cangjie5);
    w.Find<QCheckBox>(QStringLiteral("cbCharacterSet"))->setChecked(set == CharacterSet::Hkscs);
}
// The same for a table's columns: version 3 or 5, and whether 香港字 is ticked.
inline void SetModes(Windows& w, int version, bool hkscs)
{
    SetModes(w, version == 5 ? CodeVersion::Cangjie5 : CodeVersion::Cangjie3,
             hkscs ? CharacterSet::Hkscs : CharacterSet::Big5);
}

// The first of the labels array[1..count] that shows text, or nullptr.
inline ClickLabel* LabelShowing(Windows& w, const char* array, int count, const QString& text)
{
    for (int i = 1; i <= count; ++i)
        if (ClickLabel* label = w.Label(array, i); label && label->text() == text)
            return label;
    return nullptr;
}

// What the core computes for input s typed letter by letter: the oracle for the window's
// lists.
struct Expected {
    QList<int> level;
    QList<int> exact;
    QList<int> same;
};
inline Expected Replayed(const TCodeTable& table, std::string_view s,
                         const SearchSettings& settings = {})
{
    const auto lists = std::make_unique<TSearchLists>();
    const CodeText input(s);
    const std::int32_t same = ReplayInput(table, *lists, input, settings);
    Expected e;
    if (input.Empty())
        return e;
    for (int j = 1; j <= lists->ChoiceLen[input.Length()]; ++j)
        e.level.push_back(lists->Choice[input.Length()][j].Idx);
    for (int j = 1; j <= lists->ExactLen; ++j)
        e.exact.push_back(lists->Exact[j].Idx);
    for (int n = 1; n <= same; ++n)
        e.same.push_back(lists->Same[n]);
    return e;
}
inline Expected Current(const TCJmainscreen& w, int length)
{
    const TSearchLists& lists = w.Lists();
    Expected e;
    if (length == 0)
        return e;
    for (int j = 1; j <= lists.ChoiceLen[length]; ++j)
        e.level.push_back(lists.Choice[length][j].Idx);
    for (int j = 1; j <= lists.ExactLen; ++j)
        e.exact.push_back(lists.Exact[j].Idx);
    for (int n = 1; n <= lists.SameLen; ++n)
        e.same.push_back(lists.Same[n]);
    return e;
}

} // namespace pelvoro::test
