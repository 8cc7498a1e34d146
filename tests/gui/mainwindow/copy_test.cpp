// SPDX-License-Identifier: MIT
// Copying a shown character from its context menu, by a right click or by the menu key, with
// the left clicks left as they were.
#include "gui/accessibility/announcer.h"
#include "gui/windowfixture.h"
#include "support/stderrcapture.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWindow>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

const QString Untouched = QStringLiteral("untouched");

// "txt" is the enlarged window's label, every other name one of the main window's.
QWidget* Target(Windows& w, const QString& name)
{
    if (name == QLatin1String("txt"))
        return w.Enlarged().findChild<ClickLabel*>(name);
    return w.Label(name);
}

// As the window system gives it: a press and release on the window, which Qt turns into a
// context-menu event for the widget under the mouse.
void RightClick(QWidget* target)
{
    QWidget* window = target->window();
    const QPoint at = target->mapTo(window, QPoint(target->width() / 2, target->height() / 2));
    QTest::mousePress(window->windowHandle(), Qt::RightButton, {}, at);
    QTest::mouseRelease(window->windowHandle(), Qt::RightButton, {}, at);
}

// The menu key reaches the window first, which hands it to its focus widget, if any.
// The menu key's event as the window of target receives it. The enlarged view never has the
// keyboard, so the event goes to it, not through the window system to the focused widget.
void MenuKey(QWidget* target)
{
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QCoreApplication::sendEvent(target->window(), &event);
}

QMenu* OpenMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The texts of the entries a menu shows.
QStringList Entries(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (action->isVisible())
            texts << action->text();
    return texts;
}

// Starts with the table, types (both panes redrawn at each "|" and at the end), and left-clicks
// shownBy (if any) to show the enlarged window.
bool Prepare(Windows& w, const QString& typed, const QString& shownBy)
{
    if (!w.Show())
        return false;
    for (const QString& part : typed.split(QLatin1Char('|'))) {
        w.Type(part);
        w.Refresh();
    }
    if (shownBy.isEmpty())
        return true;
    QTest::mouseClick(w.Label(shownBy), Qt::LeftButton);
    // On the screen; the keyboard stays with the main window, where the typing goes on.
    return w.Enlarged().isVisible() && QTest::qWaitForWindowExposed(&w.Enlarged());
}

} // namespace

class TestCopy : public QObject
{
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->setText(Untouched); }

    void copiesTheShownCharacter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownBy");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("code");
        QTest::newRow("a character of the ordered-code pane") << "ab"
                                                              << ""
                                                              << "txtExact[2]" << false << "暝"
                                                              << "ABCDE";
        QTest::newRow("a character of the near-code pane") << "a"
                                                           << ""
                                                           << "txtSimiliar[2]" << false << "明"
                                                           << "AB";
        QTest::newRow("a same-code character") << "ab"
                                               << ""
                                               << "txtSame[1]" << false << "明"
                                               << "AB";
        QTest::newRow("the enlarged character") << "a"
                                                << "txtSimiliar[3]"
                                                << "txt" << false << "昌"
                                                << "AA";
        QTest::newRow("the enlarged character, by the menu key") << "a"
                                                                 << "txtSimiliar[3]"
                                                                 << "txt" << true << "昌"
                                                                 << "AA";
        // A code is no character: there is no code of it to copy.
        QTest::newRow("an enlarged code") << "ab"
                                          << "tailExact[2]"
                                          << "txt" << false << "AB"
                                          << "";
    }
    void copiesTheShownCharacter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shownBy);
        QFETCH(QString, target);
        QFETCH(bool, byKey);
        QFETCH(QString, copied);
        QFETCH(QString, code);
        Windows w(SmallTable());
        QVERIFY(Prepare(w, typed, shownBy));
        QWidget* label = Target(w, target);
        QVERIFY(label);

        byKey ? MenuKey(label) : RightClick(label);
        QMenu* menu = OpenMenu();
        QVERIFY(menu);
        QCOMPARE(Entries(menu), code.isEmpty() ? (QStringList{"複製", "字元資料"})
                                               : (QStringList{"複製", "複製字碼", "字元資料"}));
        QAction* copy = menu->actions().first();
        // By key the entry is chosen already: Enter copies.
        if (byKey)
            QTest::keyClick(menu, Qt::Key_Return);
        else
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
        QVERIFY(!OpenMenu());
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        // And the copy is heard.
        QTRY_COMPARE(w.Find<Announcer>(QStringLiteral("announcer"))->announced(),
                     QStringLiteral("已複製 ") + copied);

        // The right click was no click: nothing shown, and a shown enlarged window stays.
        QCOMPARE(w.Enlarged().isVisible(), !shownBy.isEmpty());
        if (!shownBy.isEmpty())
            QCOMPARE(w.Enlarged().findChild<ClickLabel*>("txt")->text(), copied);
    }

    void offersNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownBy");
        QTest::addColumn<QString>("target");
        QTest::newRow("an empty character label") << "ab"
                                                  << ""
                                                  << "txtExact[3]";
        QTest::newRow("an empty same-code label") << "ab"
                                                  << ""
                                                  << "txtSame[2]";
        QTest::newRow("the placeholder 最少一碼") << ""
                                                  << ""
                                                  << "txtSimiliar[1]";
        QTest::newRow("the placeholder 最少兩碼") << "a"
                                                  << ""
                                                  << "txtExact[1]";
        QTest::newRow("the placeholder 最少兩碼 where a character stood") << "ab|\b"
                                                                          << ""
                                                                          << "txtExact[1]";
        QTest::newRow("the placeholder 最少一碼 where a character stood") << "a|\b"
                                                                          << ""
                                                                          << "txtSimiliar[1]";
        QTest::newRow("an empty slot where a character stood") << "a|b"
                                                               << ""
                                                               << "txtSimiliar[6]";
        QTest::newRow("a code of the ordered-code pane") << "ab"
                                                         << ""
                                                         << "tailExact[2]";
        QTest::newRow("a code of the near-code pane") << "a"
                                                      << ""
                                                      << "tailSimiliar[1]";
        QTest::newRow("a stroke count") << "a"
                                        << ""
                                        << "nbrSimiliar[1]";
        QTest::newRow("the enlarged window with no text") << "ab"
                                                          << "txtExact[3]"
                                                          << "txt";
    }
    void offersNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shownBy);
        QFETCH(QString, target);
        Windows w(SmallTable());
        QVERIFY(Prepare(w, typed, shownBy));
        QWidget* label = Target(w, target);
        QVERIFY(label);
        RightClick(label);
        QVERIFY(!OpenMenu());
        QCOMPARE(QGuiApplication::clipboard()->text(), Untouched);
        QCOMPARE(w.Enlarged().isVisible(), !shownBy.isEmpty());
    }

    void leftClicksAfterAMenu()
    {
        Windows w(SmallTable());
        QVERIFY(Prepare(w, "a", ""));
        RightClick(w.Label("txtSimiliar", 1));
        QVERIFY(OpenMenu());
        QTest::keyClick(OpenMenu(), Qt::Key_Escape);
        QVERIFY(!OpenMenu());
        QTest::mouseClick(w.Label("txtSimiliar", 2), Qt::LeftButton);
        QVERIFY(w.Enlarged().isVisible());
        ClickLabel* txt = w.Enlarged().findChild<ClickLabel*>("txt");
        QCOMPARE(txt->text(), "明");

        RightClick(txt);
        QVERIFY(OpenMenu());
        QTest::keyClick(OpenMenu(), Qt::Key_Escape);
        QVERIFY(w.Enlarged().isVisible());
        QTest::mouseClick(txt, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w.Enlarged().isHidden());
        QCOMPARE(QGuiApplication::clipboard()->text(), Untouched);
    }

    // "複製字碼" puts the table's code of the shown character on the clipboard.
    void copiesTheCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownBy");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("code");
        QTest::newRow("of a character of the ordered-code pane") << "ab"
                                                                 << ""
                                                                 << "txtExact[2]"
                                                                 << "ABCDE";
        QTest::newRow("of a character of the near-code pane") << "hq"
                                                              << ""
                                                              << "txtSimiliar[1]"
                                                              << "HQI";
        QTest::newRow("of the enlarged character") << "a"
                                                   << "txtSimiliar[2]"
                                                   << "txt"
                                                   << "AB";
        QTest::newRow("of the enlarged placeholder's character, which the table lacks")
            << ""
            << "txtSimiliar[1]"
            << "txt"
            << "";
    }
    void copiesTheActiveVersionsCode_data();
    void copiesTheActiveVersionsCode();

    // A table's code that is not letters A to Y is shown in one form wherever the window shows
    // or copies it: its printable bytes, and U+FFFD for every other byte.
    void aDamagedCodeHasOneShownForm_data()
    {
        QTest::addColumn<QByteArray>("code"); // the code column's five bytes
        QTest::addColumn<QString>("shown");
        const QString r = QStringLiteral("\uFFFD");
        QTest::newRow("an escape sequence") << QByteArray("AB\x1b[3") << "AB" + r + "[3";
        QTest::newRow("a NUL") << QByteArray("AB\0C", 4) << "AB" + r + "C";
        QTest::newRow("bytes from 0x80") << QByteArray("AB\xFF\xFE\x80") << "AB" + r + r + r;
    }
    void aDamagedCodeHasOneShownForm()
    {
        QFETCH(QByteArray, code);
        QFETCH(QString, shown);
        StderrCapture err;
        Windows w(Entry("日", 4, "A") + Entry("明", 8, code.toStdString()));
        QVERIFY(Prepare(w, "ab", ""));
        const QString said = err.text();
        QVERIFY2(said.endsWith(": line 2: the code '" + shown + "' is not letters A to Y\n"),
                 qPrintable(said));
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
        // Both panes' code labels, and what a screen reader hears of the character.
        QCOMPARE(w.Label("txtExact", 1)->text(), "明");
        QCOMPARE(w.Label("tailExact", 1)->text(), shown);
        QCOMPARE(w.Label("txtSimiliar", 1)->text(), "明");
        QCOMPARE(w.Label("tailSimiliar", 1)->text(), shown);
        QCOMPARE(w.Label("txtSimiliar", 1)->accessibleName(), "明 " + shown + " 8 畫");
        QCOMPARE(w.Label("txtExact", 1)->accessibleName(), "明 " + shown + " 8 畫");
        // Copied by the menu of either pane and by the key.
        for (const char* pane : {"txtExact", "txtSimiliar"}) {
            QGuiApplication::clipboard()->setText(Untouched);
            RightClick(w.Label(pane, 1));
            QMenu* menu = OpenMenu();
            QVERIFY(menu);
            QAction* copyCode = menu->actions().at(1);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copyCode).center());
            QCOMPARE(QGuiApplication::clipboard()->text(), shown);
        }
        QGuiApplication::clipboard()->setText(Untouched);
        w.Label("txtSimiliar", 1)->setFocus();
        QTest::keyClick(w.Label("txtSimiliar", 1), Qt::Key_C,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), shown);
        // The enlarged character's hint and its copy.
        QTest::mouseClick(w.Label("txtSimiliar", 1), Qt::LeftButton);
        QVERIFY(w.Enlarged().ShownHint().contains(shown));
        QCOMPARE(w.Enlarged().ShownCode(), shown);
    }

    void copiesTheCode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shownBy);
        QFETCH(QString, target);
        QFETCH(QString, code);
        Windows w(SmallTable());
        QVERIFY(Prepare(w, typed, shownBy));
        QWidget* label = Target(w, target);
        QVERIFY(label);
        RightClick(label);
        QMenu* menu = OpenMenu();
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 3);
        QAction* copyCode = actions[1];
        QCOMPARE(copyCode->text(), "複製字碼");
        QCOMPARE(copyCode->isVisible(), !code.isEmpty());
        if (code.isEmpty())
            return;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copyCode).center());
        QVERIFY(!OpenMenu());
        QCOMPARE(QGuiApplication::clipboard()->text(), code);
    }
};

// "複製字碼" copies the active version's first code of the character, whichever of its codes
// the list shows it at: 作 is OHS (the table's) and OOS in Cangjie 3 and OOS in Cangjie 5; the
// Hong Kong character 嘅 is RAIU and RHPU in both.
void TestCopy::copiesTheActiveVersionsCode_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("hkscs");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("code");
    const struct {
        const char* name;
        int version;
        bool hkscs;
        const char* typed;
        const char* character;
        const char* code;
    } cases[] = {
        {"作 in Cangjie 3 is the table's code", 3, false, "ohs", "作", "OHS"},
        {"作 found at OOS in Cangjie 3 with 香港字 is still OHS", 3, true, "oos", "作", "OHS"},
        {"作 in Cangjie 5 is OOS", 5, false, "oos", "作", "OOS"},
        {"作 in Cangjie 5 with 香港字 is OOS", 5, true, "oos", "作", "OOS"},
        {"嘅 found at RHPU in Cangjie 3 is RAIU", 3, true, "rhpu", "嘅", "RAIU"},
        {"嘅 found at RHPU in Cangjie 5 is RAIU", 5, true, "rhpu", "嘅", "RAIU"},
    };
    for (const char* way : {"from a near-code label's menu", "from a same-code label by key",
                            "from the enlarged character's menu"})
        for (const auto& c : cases)
            QTest::addRow("%s, %s", c.name, way)
                << c.version << c.hkscs << c.typed << c.character << way << c.code;
}

void TestCopy::copiesTheActiveVersionsCode()
{
    QFETCH(int, version);
    QFETCH(bool, hkscs);
    QFETCH(QString, typed);
    QFETCH(QString, character);
    QFETCH(QString, way);
    QFETCH(QString, code);
    const auto w = Shipped(true);
    SetModes(*w, version, hkscs);
    QVERIFY(Prepare(*w, typed, ""));
    ClickLabel* same = LabelShowing(*w, "txtSame", SameLabelCount, character);
    QVERIFY(same);
    if (way.contains(QLatin1String("by key"))) {
        same->setFocus();
        QTest::keyClick(same, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), code);
        QTRY_COMPARE(w->Find<Announcer>(QStringLiteral("announcer"))->announced(),
                     QStringLiteral("已複製字碼 ") + code);
        return;
    }
    QWidget* target = LabelShowing(*w, "txtSimiliar", SimiliarPageSize, character);
    if (way.contains(QLatin1String("enlarged"))) {
        QTest::mouseClick(same, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(&w->Enlarged()));
        target = Target(*w, QStringLiteral("txt"));
    }
    QVERIFY(target);
    RightClick(target);
    QMenu* menu = OpenMenu();
    QVERIFY(menu);
    QCOMPARE(Entries(menu), (QStringList{"複製", "複製字碼", "字元資料"}));
    QAction* copyCode = menu->actions().at(1);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copyCode).center());
    QCOMPARE(QGuiApplication::clipboard()->text(), code);
}

QTEST_MAIN(TestCopy)
#include "copy_test.moc"
