// SPDX-License-Identifier: MIT
// The two setting boxes on their own: their states, what the user's changes signal, their tool
// tips and names, their look, the keyboard and the state without a details file.
#include "gui/mainwindow/modecontrols.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace pelvoro;

// Drives a ModeControls object and its two check boxes through setters, mouse clicks, key presses
// and menu actions, then reads the result back from its getters, the boxes' properties and a
// QSignalSpy on changed. The test functions build their own Harness, so a setting made for one
// data row can't reach the next. Rows carry the starting input and the expected state, and the
// test bodies hold the order of steps. The metatype declarations let the two enums be used as
// columns of those data tables.
Q_DECLARE_METATYPE(pelvoro::CodeVersion)
Q_DECLARE_METATYPE(pelvoro::CharacterSet)

namespace
{

// A parent window with a box standing in for the head-order box, styled as the window styles
// it, and the two setting boxes beside it.
struct Harness {
    Harness()
    {
        window.resize(600, 100);
        headOrder = new QCheckBox(QStringLiteral("頭順"), &window);
        headOrder->setGeometry(280, 55, 97, 17);
        QFont font(QStringLiteral("AR PL UMing TW"));
        font.setPixelSize(16);
        headOrder->setFont(font);
        QPalette p = headOrder->palette();
        p.setColor(QPalette::Window, QColor(172, 255, 172));
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        headOrder->setPalette(p);
        headOrder->setBackgroundRole(QPalette::Window);
        headOrder->setAutoFillBackground(true);
        modes = std::make_unique<ModeControls>(&window, headOrder);
        modes->placeInTabOrderAfter(headOrder);
    }
    // A name other than "version" gives the set box, so a misspelt name in a data row would
    // quietly test the wrong box rather than fail.
    QCheckBox* box(const QString& which) const
    {
        return which == "version" ? modes->versionBox() : modes->charsetBox();
    }

    // Members are destroyed in reverse order, so modes goes first, while the window it was built
    // on still exists. Keep window declared ahead of modes.
    QWidget window;
    // Owned by window through the Qt parent given in the constructor, so it isn't deleted here.
    QCheckBox* headOrder;
    std::unique_ptr<ModeControls> modes;
};

// The rows of a case that holds for each box alike.
void EachBox()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("the version box") << "version";
    QTest::newRow("the set box") << "charset";
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row; a
// slot without such a partner runs once.
class TestModeControls : public QObject
{
    Q_OBJECT

private slots:
    void startWithTheDefaults()
    {
        Harness h;
        QCOMPARE(h.modes->codeVersion(), CodeVersion::Cangjie3);
        QCOMPARE(h.modes->characterSet(), CharacterSet::Big5);
        QVERIFY(!h.modes->versionBox()->isChecked());
        QVERIFY(!h.modes->charsetBox()->isChecked());
        QVERIFY(h.modes->isAvailable());
        QCOMPARE(h.modes->versionBox()->geometry(), ModeControls::VersionRect);
        QCOMPARE(h.modes->charsetBox()->geometry(), ModeControls::CharsetRect);
    }

    void settersShowTheSettingWithoutSignalling_data()
    {
        // The four rows are the full two-by-two combination of versions and sets, so a setter that
        // disturbed the other box would show up in one of them.
        QTest::addColumn<CodeVersion>("version");
        QTest::addColumn<CharacterSet>("set");
        QTest::addColumn<bool>("versionTicked");
        QTest::addColumn<bool>("setTicked");
        QTest::newRow("Cangjie 3 with Big5 ticks neither box")
            << CodeVersion::Cangjie3 << CharacterSet::Big5 << false << false;
        QTest::newRow("Cangjie 5 with Big5 ticks the version box")
            << CodeVersion::Cangjie5 << CharacterSet::Big5 << true << false;
        QTest::newRow("Cangjie 3 with Hong Kong characters ticks the set box")
            << CodeVersion::Cangjie3 << CharacterSet::Hkscs << false << true;
        QTest::newRow("Cangjie 5 with Hong Kong characters ticks both")
            << CodeVersion::Cangjie5 << CharacterSet::Hkscs << true << true;
    }
    void settersShowTheSettingWithoutSignalling()
    {
        QFETCH(CodeVersion, version);
        QFETCH(CharacterSet, set);
        QFETCH(bool, versionTicked);
        QFETCH(bool, setTicked);
        Harness h;
        // From the other state, so that every setter call changes something.
        h.modes->setCodeVersion(versionTicked ? CodeVersion::Cangjie3 : CodeVersion::Cangjie5);
        // For the row Cangjie 5 with Big5, for example, the start is Cangjie 3 with Hong Kong
        // characters, and both setters below then have real work to do.
        h.modes->setCharacterSet(setTicked ? CharacterSet::Big5 : CharacterSet::Hkscs);
        // The spy starts after the preparation, so its count covers just the two setter calls
        // under test.
        QSignalSpy spy(h.modes.get(), &ModeControls::changed);
        h.modes->setCodeVersion(version);
        h.modes->setCharacterSet(set);
        QCOMPARE(h.modes->codeVersion(), version);
        QCOMPARE(h.modes->characterSet(), set);
        QCOMPARE(h.modes->versionBox()->isChecked(), versionTicked);
        QCOMPARE(h.modes->charsetBox()->isChecked(), setTicked);
        QCOMPARE(spy.count(), 0);
    }

    void userChangesSignalOnce_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("how");
        // Both settings are expected in each row, although one box is operated, to prove that the
        // other setting stays as it was.
        QTest::addColumn<CodeVersion>("version");
        QTest::addColumn<CharacterSet>("set");
        QTest::newRow("a click on 倉頡五代 turns Cangjie 5 on")
            << "version"
            << "click" << CodeVersion::Cangjie5 << CharacterSet::Big5;
        QTest::newRow("Space on 倉頡五代 turns Cangjie 5 on")
            << "version"
            << "space" << CodeVersion::Cangjie5 << CharacterSet::Big5;
        QTest::newRow("a click on 香港字 adds the Hong Kong characters")
            << "charset"
            << "click" << CodeVersion::Cangjie3 << CharacterSet::Hkscs;
        QTest::newRow("Space on 香港字 adds the Hong Kong characters")
            << "charset"
            << "space" << CodeVersion::Cangjie3 << CharacterSet::Hkscs;
    }
    void userChangesSignalOnce()
    {
        QFETCH(QString, which);
        QFETCH(QString, how);
        QFETCH(CodeVersion, version);
        QFETCH(CharacterSet, set);
        Harness h;
        h.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        QSignalSpy spy(h.modes.get(), &ModeControls::changed);
        QCheckBox* box = h.box(which);
        if (how == "click") {
            QTest::mouseClick(box, Qt::LeftButton);
        } else {
            // The click path needs no focus, but the key press is given to a box that has been
            // focused first, as it would be for a user.
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
        }
        QCOMPARE(spy.count(), 1);
        QCOMPARE(h.modes->codeVersion(), version);
        QCOMPARE(h.modes->characterSet(), set);
        // And back to the defaults, signalled again.
        QTest::mouseClick(box, Qt::LeftButton);
        // The spy keeps counting from the first change, so two here means one signal for each of
        // the two changes. This second change is a mouse click in the Space rows too.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(h.modes->codeVersion(), CodeVersion::Cangjie3);
        QCOMPARE(h.modes->characterSet(), CharacterSet::Big5);
    }

    // The set box's menu, reached by keyboard as a context menu: each set, then the box.
    void setMenuChoosesEverySet_data()
    {
        // An index into setActions(): 1 and 2 choose a character set, 3 switches the punctuation.
        QTest::addColumn<int>("action");
        QTest::addColumn<CharacterSet>("set");
        QTest::addColumn<bool>("punctuation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("全部中文字 ticks the box, which then reads 全部字")
            << 2 << CharacterSet::All << false << "全部字" << true;
        QTest::newRow("香港字 from the menu is the box's own set")
            << 1 << CharacterSet::Hkscs << false << "香港字" << true;
        QTest::newRow("標點符號 adds the punctuation to Big5, the box unticked")
            << 3 << CharacterSet::Big5 << true << "香港字" << false;
    }
    void setMenuChoosesEverySet()
    {
        QFETCH(int, action);
        QFETCH(CharacterSet, set);
        QFETCH(bool, punctuation);
        QFETCH(QString, text);
        QFETCH(bool, ticked);
        Harness h;
        QCheckBox* box = h.box("charset");
        // With this policy Qt builds the context menu from the widget's own actions, so no menu
        // code is needed to open it. The test triggers the actions directly and never shows the
        // window.
        QCOMPARE(box->contextMenuPolicy(), Qt::ActionsContextMenu);
        QSignalSpy spy(h.modes.get(), &ModeControls::changed);
        h.modes->setActions()[static_cast<std::size_t>(action)]->trigger();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(h.modes->characterSet(), set);
        QCOMPARE(h.modes->punctuation(), punctuation);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->accessibleName(), text);
        QCOMPARE(box->isChecked(), ticked);
        // The enum value serves as the index here, so CharacterSet must be numbered in the order
        // of the set actions. Reordering either one breaks this check.
        QVERIFY(h.modes->setActions()[static_cast<std::size_t>(set)]->isChecked());
        // The same choice again changes nothing.
        h.modes->setActions()[static_cast<std::size_t>(action)]->trigger();
        // Choosing a set already chosen sends no signal, which leaves the count at 1. Action 3 is
        // a switch, so its second trigger changes the punctuation back and the count reaches 2;
        // the setter call below then restores the row's state before the box is tried.
        QCOMPARE(spy.count(), action == 3 ? 2 : 1);
        // Unticking the box goes back to Big5 and keeps the punctuation as chosen; ticking it
        // again takes the larger set last chosen.
        h.modes->setCharacterSet(set, punctuation);
        // setChecked emits toggled but not clicked, so this also requires the controls to follow
        // the ticked state and not just mouse clicks. In the punctuation row the box is already
        // unticked and this call changes nothing.
        box->setChecked(false);
        QCOMPARE(h.modes->characterSet(), CharacterSet::Big5);
        QCOMPARE(h.modes->punctuation(), punctuation);
        box->setChecked(true);
        // From All the path is All, Big5, All. In the punctuation row no larger set was ever
        // chosen, so ticking falls back to Hkscs.
        QCOMPARE(h.modes->characterSet(), set == CharacterSet::Big5 ? CharacterSet::Hkscs : set);
    }

    void tipsAndNamesSayWhatEachBoxDoes_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("tipWords");
        QTest::newRow("the version box names both versions")
            << "version"
            << "倉頡五代" << QStringList{"倉頡五代", "倉頡三代"};
        QTest::newRow("the set box names the Hong Kong characters and Big5")
            << "charset"
            << "香港字" << QStringList{"香港", "Big5"};
    }
    void tipsAndNamesSayWhatEachBoxDoes()
    {
        QFETCH(QString, which);
        QFETCH(QString, name);
        QFETCH(QStringList, tipWords);
        Harness h;
        QCheckBox* box = h.box(which);
        QCOMPARE(box->text(), name);
        QCOMPARE(box->accessibleName(), name);
        for (const QString& word : tipWords)
            QVERIFY2(box->toolTip().contains(word), qPrintable(box->toolTip()));
        QCOMPARE(box->accessibleDescription(), box->toolTip());
        // Qt's accessibility cache owns the returned interface, so the test doesn't delete it.
        // Asking through it checks what a screen reader would receive, beyond the widget
        // properties compared above.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::CheckBox);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void boxesLookLikeTheHeadOrderBox_data() { EachBox(); }
    void boxesLookLikeTheHeadOrderBox()
    {
        QFETCH(QString, which);
        Harness h;
        QCheckBox* box = h.box(which);
        QCOMPARE(box->font(), h.headOrder->font());
        QCOMPARE(box->palette().color(QPalette::Window), QColor(172, 255, 172));
        QCOMPARE(box->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QCOMPARE(box->backgroundRole(), QPalette::Window);
        QVERIFY(box->autoFillBackground());
        // A differing focus policy would make Tab treat the boxes differently from the head-order
        // box.
        QCOMPARE(box->focusPolicy(), h.headOrder->focusPolicy());
    }

    void tabGoesFromTheHeadOrderBoxToBothBoxes()
    {
        Harness h;
        h.window.show();
        // focusWidget() is null until a window of the application is active, so being exposed is
        // not enough for this test.
        QVERIFY(QTest::qWaitForWindowActive(&h.window));
        h.headOrder->setFocus();
        QTest::keyClick(h.headOrder, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), h.modes->versionBox());
        // keyClick delivers to the widget it is given, not to the focused one, so each press names
        // the box that the previous comparison showed to have focus.
        QTest::keyClick(h.modes->versionBox(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), h.modes->charsetBox());
        QTest::keyClick(h.modes->charsetBox(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), h.modes->versionBox());
    }

    void withoutDetailsBothBoxesAreDisabledAndNameTheFile_data() { EachBox(); }
    void withoutDetailsBothBoxesAreDisabledAndNameTheFile()
    {
        QFETCH(QString, which);
        Harness h;
        h.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        QCheckBox* box = h.box(which);
        // Taken before the boxes are disabled, for comparison once they are enabled again.
        const QString tip = box->toolTip();
        h.modes->setAvailable(false, QStringLiteral("characters.tsv"));
        QVERIFY(!h.modes->isAvailable());
        QVERIFY(!box->isEnabled());
        // The Disabled group is named explicitly, so the grey is read from the colours meant for
        // that state whatever group the palette has current.
        QCOMPARE(box->palette().color(QPalette::Disabled, QPalette::WindowText),
                 QColor(128, 128, 128));
        QVERIFY2(box->toolTip().contains("characters.tsv"), qPrintable(box->toolTip()));
        QCOMPARE(box->accessibleDescription(), box->toolTip());
        // Created after setAvailable, so the count concerns the click alone: a disabled box must
        // neither signal nor alter the settings.
        QSignalSpy spy(h.modes.get(), &ModeControls::changed);
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(h.modes->codeVersion(), CodeVersion::Cangjie3);
        QCOMPARE(h.modes->characterSet(), CharacterSet::Big5);
        // Found after all: enabled, with its own tip again.
        h.modes->setAvailable(true, QStringLiteral("characters.tsv"));
        QVERIFY(box->isEnabled());
        QCOMPARE(box->toolTip(), tip);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestModeControls)
#include "modecontrols_test.moc"
