// SPDX-License-Identifier: MIT
// Start-up: the window as laid out, its set-up, the credit that goes after five seconds, and
// a start with a missing or damaged table.
#include "gui/mainwindow/layoutarea.h"
#include "gui/widgets/drawnrect.h"
#include "gui/widgets/fonts.h"
#include "gui/windowfixture.h"
#include "support/fifo.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>

// Builds the real window over a table written for the test, then compares its widgets, timers and
// error box with fixed expected values. A Windows object loads the table while it is constructed,
// so layout and load results can be read before Show; tests of focus, real visibility or the
// position on the screen call Show first. Type enters codes, and Refresh brings the grids up to
// date. Each test or row makes its own window, so nothing carries over. The declaration lets an
// optional table be a test column, where no value means no file.
Q_DECLARE_METATYPE(std::optional<std::string>)

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

// These are compared as exact colours, so a change to the window's palette has to be made here
// too.
const QColor LightGreen(172, 255, 172);
const QColor SeaBlue(0, 128, 192);
const QColor DeepBlue(0, 64, 128);
const QColor Cream(255, 251, 240);
const QColor Navy(0, 0, 128);
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Grey(128, 128, 128);

// The tests compare these with QFontInfo, which names the font actually found and not the one
// asked for. They pass only where these three fonts are installed.
const QString Kai = QStringLiteral("AR PL UKai TW");
const QString Ming = QStringLiteral("AR PL UMing TW");
const QString Sans = QStringLiteral("Liberation Sans");

// Gives the names of the labels made in numbered arrays, counted from 1: 30 x 2 for the
// ordered-code grid, 60 x 3 for the near-code grid and 5 for the same code, 245 in all.
QStringList AllBuiltLabels()
{
    QStringList names;
    for (int i = 1; i <= 30; ++i)
        names << QStringLiteral("txtExact[%1]").arg(i) << QStringLiteral("tailExact[%1]").arg(i);
    for (int i = 1; i <= 60; ++i)
        names << QStringLiteral("txtSimiliar[%1]").arg(i)
              << QStringLiteral("nbrSimiliar[%1]").arg(i)
              << QStringLiteral("tailSimiliar[%1]").arg(i);
    for (int i = 1; i <= 5; ++i)
        names << QStringLiteral("txtSame[%1]").arg(i);
    return names;
}

// Built labels and their placeholders: every other one is empty.
void VerifyEmptyGrids(Windows& w)
{
    for (const QString& name : AllBuiltLabels()) {
        const ClickLabel* label = w.Label(name);
        // A failed check returns from this helper only. The calling test is marked as failed but
        // goes on with its next line.
        QVERIFY2(label, qPrintable(name));
        // The hint for a grid stands in its first label: at least one code for the near-code grid,
        // at least two for the ordered-code grid.
        const QString expected = name == "txtSimiliar[1]" ? QStringLiteral("最少一碼")
                                 : name == "txtExact[1]"  ? QStringLiteral("最少兩碼")
                                                          : QString();
        QCOMPARE(label->text(), expected);
    }
}

// Where w, or the list or pane of w that lies beside sibling, stands among sibling's siblings.
int StackIndex(const QWidget* w, const QWidget* sibling)
{
    // Climbs from w until it reaches a widget with the same parent as sibling, because positions
    // can only be compared within one parent. For a label inside a pane, that can be the list
    // holding it. The sibling's parent must be somewhere above w. When w and sibling are the same
    // widget the loop does not run, and the result is its own position.
    while (w->parentWidget() && w->parentWidget() != sibling->parentWidget())
        w = w->parentWidget();
    // Qt keeps child widgets in stacking order, so a higher index lies in front. The cast is
    // needed only because indexOf takes a pointer to a non-const object.
    return static_cast<int>(w->parentWidget()->children().indexOf(const_cast<QWidget*>(w)));
}

// The nearest widget around w named name.
const QWidget* Around(const QWidget* w, const QString& name)
{
    // The search starts at the parent, so w never matches itself, and it ends with null when
    // nothing around it has that name.
    for (w = w->parentWidget(); w && w->objectName() != name; w = w->parentWidget()) {
    }
    return w;
}

} // namespace

// The order follows a start: the state after set-up, the fixed layout, the labels built in arrays,
// the behaviour on showing and resizing, and last the ways in which the table can be found,
// missing or damaged.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initialState()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        TCJmainscreen& main = w.Main();
        // The number in the caption is fixed text. It says 13051 although the table loaded here
        // has 13 entries, as the check of CJcount below shows.
        QCOMPARE(main.windowTitle(),
                 QStringLiteral("Brellwick──Pelvoro (收錄標準倉頡字碼13051個)"));
        QVERIFY(main.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!main.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!main.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(main.Table().CJcount, 13);
        QVERIFY(!w.ErrorBox().seen);

        VerifyEmptyGrids(w);
        QCOMPARE(w.Find<QSlider>("tbStart")->value(), 1);
        QCOMPARE(w.Find<QSlider>("tbEnd")->value(), 48);
        QCOMPARE(w.Label("txtStart")->text(), "1");
        QCOMPARE(w.Label("txtEnd")->text(), "48");
        QVERIFY(!w.Find<QCheckBox>("cbHeadOrder")->isChecked());
        QCOMPARE(w.Input()->text(), QString());
        QCOMPARE(w.Label("edtInputChar")->text(), QString());
        QCOMPARE(main.ChoiceIdx(), 0);
        QCOMPARE(main.ExactIdx(), 0);

        // Typing goes straight into the input line.
        QTRY_COMPARE(QApplication::focusWidget(), w.Input());
        QTest::keyClicks(QApplication::focusWidget(), "a");
        // A small letter is typed and a capital is shown: the input line holds codes in upper
        // case.
        QCOMPARE(w.Input()->text(), "A");
    }

    // The two search timers are idle because nothing has been typed. timHide is already running
    // without a call to Show, since it starts with the opening of the table.
    void timers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("pending");
        QTest::newRow("TimerSimiliar: 200 ms, idle") << "TimerSimiliar" << 200 << false;
        QTest::newRow("TimerExact: 300 ms, idle") << "TimerExact" << 300 << false;
        QTest::newRow("timHide: 5 s, running once the file is open") << "timHide" << 5000 << true;
    }
    void timers()
    {
        QFETCH(QString, name);
        QFETCH(int, interval);
        QFETCH(bool, pending);
        Windows w(SmallTable());
        // The fixture takes a plain C string, and the temporary made by qPrintable lives until the
        // end of this statement.
        const OneShotTimer* timer = w.Timer(qPrintable(name));
        QVERIFY(timer);
        QCOMPARE(timer->interval(), interval);
        QCOMPARE(timer->isPending(), pending);
    }

    // The rectangles are in pixels at 96 dots per inch and relative to each control's parent.
    // Neighbouring frames share a line one pixel wide: titleExact starts at 0 and is 271 wide, so
    // its last column is 270, where titleDisplay begins. A change to one width therefore moves the
    // neighbour too.
    void fixedControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("titleExact") << "titleExact" << QRect(0, 47, 271, 34);
        QTest::newRow("titleDisplay") << "titleDisplay" << QRect(270, 47, 541, 34);
        QTest::newRow("InputBox") << "InputBox" << QRect(170, 0, 641, 48);
        QTest::newRow("Shape1") << "Shape1" << QRect(0, 0, 171, 48);
        QTest::newRow("btnExactUp") << "btnExactUp" << QRect(130, 55, 61, 21);
        QTest::newRow("btnExactDown") << "btnExactDown" << QRect(195, 55, 61, 21);
        QTest::newRow("btnDisplayUp") << "btnDisplayUp" << QRect(660, 55, 61, 21);
        QTest::newRow("btnDisplayDown") << "btnDisplayDown" << QRect(725, 55, 61, 21);
        QTest::newRow("boxExact") << "boxExact" << QRect(0, 80, 271, 301);
        QTest::newRow("boxDisplay") << "boxDisplay" << QRect(270, 80, 541, 301);
        QTest::newRow("txtStart") << "txtStart" << QRect(780, 1, 30, 23);
        QTest::newRow("txtEnd") << "txtEnd" << QRect(780, 24, 30, 23);
        QTest::newRow("edtInput, the caret bar") << "edtInput" << QRect(175, 37, 22, 3);
        QTest::newRow("paneExact") << "paneExact" << QRect(2, 81, 269, 299);
        QTest::newRow("imgLogo") << "imgLogo" << QRect(2, 233, 56, 66);
        QTest::newRow("paneSimiliar") << "paneSimiliar" << QRect(271, 81, 539, 299);
        QTest::newRow("tbStart") << "tbStart" << QRect(565, 1, 216, 23);
        QTest::newRow("tbEnd") << "tbEnd" << QRect(565, 24, 216, 23);
        QTest::newRow("cbHeadOrder") << "cbHeadOrder" << QRect(280, 55, 97, 17);
    }
    void fixedControls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        Windows w(SmallTable());
        const QWidget* control = w.Find(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
    }

    // The last column says whether a label takes the size of its text. Those that do not, such as
    // the page buttons, keep the rectangle given in the table of fixed controls.
    void labels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("sizedToText");
        QTest::newRow("Label2") << "Label2" << QPoint(305, 5) << "同碼字"
                                << "編碼與輸入完全一樣" << Kai << 32 << Navy << true;
        QTest::newRow("Label1") << "Label1" << QPoint(5, 5) << "請輸入字碼"
                                << "" << Kai << 32 << Navy << true;
        QTest::newRow("edtInputChar") << "edtInputChar" << QPoint(175, 5) << ""
                                      << "" << Sans << 32 << Navy << true;
        QTest::newRow("labelExact") << "labelExact" << QPoint(5, 47) << "順碼字"
                                    << "當中有編碼與輸入字碼次序一致" << Kai << 32 << Navy << true;
        QTest::newRow("txtDisplay")
            << "txtDisplay" << QPoint(560, 47) << "近碼字"
            << "不考慮次序，顯示當中有輸入的字碼" << Kai << 32 << Navy << true;
        QTest::newRow("btnExactUp") << "btnExactUp" << QPoint(130, 55) << "上一頁"
                                    << "" << Ming << 16 << Navy << false;
        QTest::newRow("btnDisplayDown") << "btnDisplayDown" << QPoint(725, 55) << "下一頁"
                                        << "" << Ming << 16 << Navy << false;
        // The colour comes from the application's palette while the row is built, which works
        // because the application object exists before the data functions run.
        QTest::newRow("txtStart, in the window's default font")
            << "txtStart" << QPoint(780, 1) << "1"
            << "" << Sans << 11 << QApplication::palette().color(QPalette::WindowText) << false;
        QTest::newRow("txtProgrammer, naming the author")
            << "txtProgrammer" << QPoint(59, 287) << "程式編寫：Brellwick"
            << "" << Ming << 12 << Grey << true;
    }
    void labels()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, at);
        QFETCH(QString, text);
        QFETCH(QString, hint);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(QColor, colour);
        QFETCH(bool, sizedToText);
        Windows w(SmallTable());
        const ClickLabel* label = w.Label(name);
        QVERIFY(label);
        QCOMPARE(label->pos(), at);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->toolTip(), hint);
        // The family is that of the font really in use, while the pixel size is the one requested.
        // A missing font shows up here and not in the size.
        QCOMPARE(QFontInfo(label->font()).family(), family);
        QCOMPARE(label->font().pixelSize(), pixels);
        QCOMPARE(label->textColour(), colour);
        QCOMPARE(label->autoSize(), sizedToText);
        // The size follows from the font and the text, so it is checked against the hint and not
        // against fixed numbers.
        if (sizedToText)
            QCOMPARE(label->size(), label->sizeHint());
    }

    // The position is relative to Panel1, so it holds wherever the panel moves when the window is
    // resized. Only parts of the text are checked, so its wording may change around them.
    void footer()
    {
        Windows w(SmallTable());
        const ClickLabel* footer = w.Label("txtFooter");
        QVERIFY(footer);
        QCOMPARE(footer->parentWidget()->objectName(), "Panel1");
        QCOMPARE(footer->pos(), QPoint(5, 2));
        QCOMPARE(QFontInfo(footer->font()).family(), Ming);
        QCOMPARE(footer->font().pixelSize(), 15);
        QVERIFY(footer->text().contains("Brellwick"));
        QVERIFY(footer->text().contains("2026"));
        QVERIFY(footer->text().contains("教學"));
        // The footer paints its own background, in contrast to the labels built in arrays, which
        // must let what lies below show through.
        QVERIFY(footer->isOpaque());
    }

    void rectanglesAndPanes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("outline");
        QTest::addColumn<QColor>("fill"); // invalid: no fill
        QTest::newRow("titleExact") << "titleExact" << SeaBlue << LightGreen;
        QTest::newRow("titleDisplay") << "titleDisplay" << DeepBlue << LightGreen;
        QTest::newRow("InputBox") << "InputBox" << Red << Cream;
        QTest::newRow("Shape1") << "Shape1" << Red << LightGreen;
        // An invalid QColor stands for a rectangle with only an outline.
        QTest::newRow("boxExact") << "boxExact" << SeaBlue << QColor();
        QTest::newRow("boxDisplay") << "boxDisplay" << DeepBlue << QColor();
    }
    void rectanglesAndPanes()
    {
        QFETCH(QString, name);
        QFETCH(QColor, outline);
        QFETCH(QColor, fill);
        Windows w(SmallTable());
        const auto* rect = w.Find<DrawnRect>(name);
        QVERIFY(rect);
        QCOMPARE(rect->outline(), outline);
        // A missing fill becomes an invalid colour here, so that it can be compared with the one
        // in the table.
        QCOMPARE(rect->fill().value_or(QColor()), fill);
        // From here on the checks do not depend on the row and are simply repeated with each one.
        for (const char* pane : {"paneExact", "paneSimiliar"}) {
            const QWidget* p = w.Find(pane);
            QVERIFY(p->autoFillBackground());
            QCOMPARE(p->palette().color(QPalette::Window), Cream);
        }
        const QWidget* edit = w.Input();
        QCOMPARE(edit->palette().color(QPalette::Base), Red);
        QCOMPARE(QFontInfo(edit->font()).family(), Sans);
        QCOMPARE(edit->font().pixelSize(), 32);
        const auto* box = w.Find<QCheckBox>("cbHeadOrder");
        QCOMPARE(box->text(), "頭順");
        // A widget can paint its background with different palette roles, so the role is asked for
        // and not assumed. The green matches the fill of titleDisplay, on which the box stands.
        QCOMPARE(box->palette().color(box->backgroundRole()), LightGreen);
        QCOMPARE(QFontInfo(box->font()).family(), Ming);
    }

    // First, last and row-end labels are enough to fix the grids. The ordered-code grid has 3
    // columns and the near-code grid 6, both with steps of 90 across and 30 down. For
    // tailExact[30], index 29 is column 2 of row 9, so 180 + 28 = 208 and 270 + 6 = 276.
    void builtLabels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("txtExact[1]") << "txtExact[1]"
                                     << "paneExact" << QPoint(0, 0) << Ming << 27 << Blue;
        QTest::newRow("txtExact[3], end of the first row")
            << "txtExact[3]"
            << "paneExact" << QPoint(180, 0) << Ming << 27 << Blue;
        QTest::newRow("txtExact[4], second row")
            << "txtExact[4]"
            << "paneExact" << QPoint(0, 30) << Ming << 27 << Blue;
        QTest::newRow("tailExact[1]") << "tailExact[1]"
                                      << "paneExact" << QPoint(28, 6) << Sans << 16 << Navy;
        QTest::newRow("tailExact[30]") << "tailExact[30]"
                                       << "paneExact" << QPoint(208, 276) << Sans << 16 << Navy;
        QTest::newRow("txtSimiliar[6], end of the first row")
            << "txtSimiliar[6]"
            << "paneSimiliar" << QPoint(450, 0) << Ming << 27 << Blue;
        QTest::newRow("txtSimiliar[7], second row")
            << "txtSimiliar[7]"
            << "paneSimiliar" << QPoint(0, 30) << Ming << 27 << Blue;
        QTest::newRow("nbrSimiliar[1]") << "nbrSimiliar[1]"
                                        << "paneSimiliar" << QPoint(28, 0) << Sans << 12 << Navy;
        QTest::newRow("nbrSimiliar[60]")
            << "nbrSimiliar[60]"
            << "paneSimiliar" << QPoint(478, 270) << Sans << 12 << Navy;
        QTest::newRow("tailSimiliar[1]") << "tailSimiliar[1]"
                                         << "paneSimiliar" << QPoint(28, 12) << Sans << 15 << Navy;
        QTest::newRow("tailSimiliar[60]")
            << "tailSimiliar[60]"
            << "paneSimiliar" << QPoint(478, 282) << Sans << 15 << Navy;
        // The same-code labels lie directly on the window, 40 pixels apart: the fifth is at 420 +
        // 4 x 40 = 580.
        QTest::newRow("txtSame[1]") << "txtSame[1]"
                                    << "CJmainscreen" << QPoint(420, 7) << Kai << 32 << Red;
        QTest::newRow("txtSame[5]") << "txtSame[5]"
                                    << "CJmainscreen" << QPoint(580, 7) << Kai << 32 << Red;
    }
    void builtLabels()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QPoint, at);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(QColor, colour);
        Windows w(SmallTable());
        const ClickLabel* label = w.Label(name);
        QVERIFY(label);
        const QWidget* around = Around(label, parent);
        QVERIFY(around);
        // A label may sit in a list inside its pane, so its own pos() need not be relative to the
        // pane. mapTo gives the position in the named widget however deep the label is nested.
        QCOMPARE(label->mapTo(around, QPoint(0, 0)), at);
        QCOMPARE(QFontInfo(label->font()).family(), family);
        QCOMPARE(label->font().pixelSize(), pixels);
        QCOMPARE(label->textColour(), colour);
        QVERIFY(label->autoSize());
        QVERIFY(!label->isOpaque());
        // The window is not shown in this test, so isVisible would be false. This asks whether the
        // label would be visible if the window were.
        QVERIFY(label->isVisibleTo(&w.Main()));
    }

    void stackingOrder()
    {
        Windows w(SmallTable());
        const QWidget* logo = w.Find("imgLogo");
        const QWidget* credit = w.Find("txtProgrammer");
        // The lower rows of the ordered-code grid lie over the logo and the credit.
        for (const int i : {28, 30}) {
            // Labels 28 and 30 are the ends of the tenth row, which starts at 9 x 30 = 270 and so
            // reaches into the height of the logo, from 233 to 299. Passing the same widget twice
            // gives its own index to compare with.
            QVERIFY(StackIndex(w.Label("txtExact", i), logo) > StackIndex(logo, logo));
            QVERIFY(StackIndex(w.Label("tailExact", i), credit) > StackIndex(credit, credit));
        }
        // Same-code labels: over the drawn input bar, under the controls that are windows.
        const QWidget* same = w.Label("txtSame", 1);
        for (const char* drawn : {"InputBox", "Label2"})
            QVERIFY2(StackIndex(same, w.Find(drawn)) > StackIndex(w.Find(drawn), w.Find(drawn)),
                     drawn);
        for (const char* control : {"edtInput", "tbStart", "tbEnd", "cbHeadOrder", "paneExact"})
            QVERIFY2(StackIndex(same, w.Find(control)) <
                         StackIndex(w.Find(control), w.Find(control)),
                     control);
        // At x = 600 the fifth same-code label, which starts at 580, and the slider, which starts
        // at 565, share the place, and the slider must get the click. At x = 430 no slider is in
        // the way and the label is hit.
        QCOMPARE(w.Main().childAt(600, 20), w.Find("tbStart"));
        QCOMPARE(w.Main().childAt(430, 20), same);
    }

    // The clicks are sent straight to the labels, before anything is typed, so even an empty label
    // must open the enlarged window.
    void builtLabelsAreBoundAsTheLayoutSays()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        // Every character label and ordered-code code label shows the enlarged window...
        for (const auto& [array, count] : {std::pair("txtExact", 30), std::pair("tailExact", 30),
                                           std::pair("txtSimiliar", 60), std::pair("txtSame", 4)}) {
            // Four of the five same-code labels are clicked. The fifth lies beneath the slider
            // tbStart.
            for (int i = 1; i <= count; ++i) {
                // Hidden before each click, so the window can only be visible because of that
                // click and not because of the one before.
                w.Enlarged().hide();
                QTest::mouseClick(w.Label(array, i), Qt::LeftButton);
                QVERIFY2(w.Enlarged().isVisible(), qPrintable(w.Label(array, i)->objectName()));
            }
        }
        // ...the stroke counts and codes of the near-code pane do not.
        w.Enlarged().hide();
        // The window is hidden once and then 120 labels are clicked. It is enough to look at the
        // end, since nothing in between hides it again.
        for (const char* array : {"nbrSimiliar", "tailSimiliar"})
            for (int i = 1; i <= 60; ++i)
                QTest::mouseClick(w.Label(array, i), Qt::LeftButton);
        QVERIFY(!w.Enlarged().isVisible());
    }

    void outerWidthAndCentring()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        const QRect frame = w.Main().frameGeometry();
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        // Centred; a screen narrower than the window holds it whole, its left edge on the
        // screen (where (800 - 819) / 2 would put it at -9), and it is taller by the scroll bar
        // its layout then needs.
        const bool fits = screen.width() >= 819;
        // On a screen 1024 wide the left edge is (1024 - 819) / 2 = 102, the half pixel being
        // dropped.
        QCOMPARE(frame.width(), fits ? 819 : screen.width());
        QCOMPARE(frame.left(), fits ? (screen.width() - 819) / 2 : 0);
        // The window stands two pixels above the exact middle. The frame's own height is used, so
        // the formula also holds when the scroll bar makes the window taller.
        QCOMPARE(frame.top(), (screen.height() - frame.height()) / 2 - 2);
        const QScrollBar* bar = w.Main().findChild<LayoutArea*>()->horizontalBar();
        QCOMPARE(bar->isVisible(), !fits);
        // Without the scroll bar the height is 409: the footer starts at 384 and is 25 high. The
        // bar adds its height below and does not cover the layout.
        QCOMPARE(w.Main().height(), fits ? 409 : 409 + bar->height());
    }

    void footerFollowsTheWindow()
    {
        Windows w(SmallTable());
        const QWidget* panel = w.Find("Panel1");
        // Checked before and after Show, because showing the window can resize it and the footer
        // has to keep to its lower edge and full width.
        QCOMPARE(panel->geometry(), QRect(0, 384, w.Main().width(), 25));
        QVERIFY(w.Show());
        QCOMPARE(panel->geometry(), QRect(0, 384, w.Main().width(), 25));
        w.Main().resize(900, 500);
        // Resizing may take effect only after events are handled, hence the retry. The new top is
        // 500 - 25 = 475.
        QTRY_COMPARE(panel->geometry(), QRect(0, 475, 900, 25));
    }

    void creditGoesAfterItsTimer()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        const QWidget* logo = w.Find("imgLogo");
        const QWidget* credit = w.Find("txtProgrammer");
        QVERIFY(logo->isVisible());
        QVERIFY(credit->isVisible());
        QVERIFY(!static_cast<const QLabel*>(logo)->pixmap().isNull());
        // The logo keeps its proportions within 56 x 66: 66 x 580 / 689 is 55.6, cut to 55 pixels.
        QCOMPARE(static_cast<const QLabel*>(logo)->pixmap().size(), QSize(55, 66));
        QVERIFY(!logo->toolTip().isEmpty());
        // The timer's handler is called directly, which spares the test the five seconds. It must
        // also end the timer, or the handler would run a second time later.
        w.Main().timHideTimer();
        QVERIFY(!logo->isVisible());
        QVERIFY(!credit->isVisible());
        QVERIFY(!w.Timer("timHide")->isPending());
    }

    // A missing file and a damaged one differ in two ways. A damaged table was opened, so the
    // credit's timer runs, and the entries before the bad line are kept.
    void failedLoad_data()
    {
        QTest::addColumn<std::optional<std::string>>("table");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("creditTimer");
        QTest::newRow("missing file")
            << std::optional<std::string>() << "The specified file was not found." << 0 << false;
        // The stroke field is two characters wide, so "4A" is read where a number belongs. The
        // count is 3 and not 2, since the line that fails is already counted.
        QTest::newRow("stroke field 4 followed by a code letter on line 3")
            << std::optional(Entry("日", 4, "A") + Entry("明", 8, "AB") + Utf8ToAnsi("晶") +
                             "4AAA\r\n" + Entry("月", 4, "B"))
            << "'4A' is not a valid integer value." << 3 << true;
        // The blank line is read as an entry with an empty stroke field, so it is counted as well.
        QTest::newRow("blank last line")
            << std::optional(Entry("日", 4, "A") + Entry("明", 8, "AB") + "\r\n")
            << "'' is not a valid integer value." << 3 << true;
    }
    void failedLoad()
    {
        QFETCH(std::optional<std::string>, table);
        QFETCH(QString, message);
        QFETCH(int, count);
        QFETCH(bool, creditTimer);
        Windows w(table);
        QVERIFY(w.ErrorBox().seen);
        QCOMPARE(w.ErrorBox().title, "Pelvoro");
        QCOMPARE(w.ErrorBox().text, message);
        QCOMPARE(w.ErrorBox().icon, QMessageBox::Critical);
        QCOMPARE(w.Main().Table().CJcount, count);
        QCOMPARE(w.Timer("timHide")->isPending(), creditTimer);

        // The window still serves: grids, placeholders, and a search over what was read.
        VerifyEmptyGrids(w);
        QVERIFY(w.Show());
        w.Type("ab");
        w.Refresh();
        // 明 is the second entry, so two good lines are needed to find it. With no table the search
        // runs over nothing and leaves the label empty.
        QCOMPARE(w.Label("txtSame", 1)->text(), count >= 2 ? QStringLiteral("明") : QString());
        QCOMPARE(w.Label("txtExact", 1)->text(), count >= 2 ? QStringLiteral("明") : QString());
        // Two backspaces take away both codes, and the placeholder must come back after the
        // results.
        w.Type("\b\b");
        w.Refresh();
        QCOMPARE(w.Label("txtSimiliar", 1)->text(), "最少一碼");
    }

    // The window reads its table only as a regular file: a FIFO in its place is refused at
    // once, with the error box, and the window serves with no entries.
    void aFifoInPlaceOfTheTableIsRefused()
    {
        TempDir folder;
        // The FIFO offers a complete table, so a count of 0 shows that it was refused and not just
        // found empty. Opening a FIFO for reading normally waits for a writer, which would hang
        // the start. The folder is declared first and therefore outlives both the FIFO and the
        // window.
        const ReleasedFifo fifo((folder.Path() / DefaultTableName).string(), SmallTable());
        QVERIFY(fifo.Made());
        Windows w(QString::fromStdString(folder.Path().string()));
        QVERIFY(w.ErrorBox().seen);
        QCOMPARE(w.ErrorBox().text, "Not a regular file.");
        QCOMPARE(w.Main().Table().CJcount, 0);
        VerifyEmptyGrids(w);
    }

    // Started from a terminal in any folder: the installed table serves where the folder has
    // none; the folder's own comes first.
    void installedTable_data()
    {
        // The first column is the table in the window's own folder, the second the installed one,
        // and no value means that the file is absent.
        QTest::addColumn<std::optional<std::string>>("table");
        QTest::addColumn<std::optional<std::string>>("installed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("count");
        const std::string broken = Entry("日", 4, "A") + Utf8ToAnsi("晶") + "4AAA\r\n";
        QTest::newRow("no table in the folder: the installed one")
            << std::optional<std::string>() << std::optional(SmallTable()) << QString() << 13;
        QTest::newRow("a table in the folder: that one, not the installed one")
            << std::optional(SmallTable()) << std::optional(LongTable(3)) << QString() << 13;
        // A damaged table is reported even though a good one is installed. Falling back in silence
        // would hide the damage, so only a missing file leads to the installed table.
        QTest::newRow("a damaged table in the folder: that one, reported")
            << std::optional(broken) << std::optional(SmallTable())
            << "'4A' is not a valid integer value." << 2;
        QTest::newRow("a damaged installed table: reported")
            << std::optional<std::string>() << std::optional(broken)
            << "'4A' is not a valid integer value." << 2;
        QTest::newRow("neither: the missing file reported")
            << std::optional<std::string>() << std::optional<std::string>()
            << "The specified file was not found." << 0;
    }
    void installedTable()
    {
        QFETCH(std::optional<std::string>, table);
        QFETCH(std::optional<std::string>, installed);
        QFETCH(QString, message);
        QFETCH(int, count);
        Windows w(table, installed);
        // An empty message in the row means that no error box may appear.
        QCOMPARE(w.ErrorBox().seen, !message.isEmpty());
        QCOMPARE(w.ErrorBox().text, message);
        QCOMPARE(w.Main().Table().CJcount, count);
        // With no entries there is nothing to search for.
        if (count == 0)
            return;
        w.Type("a");
        // Read straight after typing: the same-code label is filled without the Refresh that the
        // other grids are given.
        QCOMPARE(w.Label("txtSame", 1)->text(), "日");
    }

    void setupRunsOnce()
    {
        Windows w(SmallTable());
        w.Main().move(50, 60);
        w.Main().resize(700, 409);
        // Runs the set-up a second time on a window that was moved and resized. If it ran again it
        // would centre the window and restore its width.
        w.Main().FormCreate();
        QCOMPARE(w.Main().pos(), QPoint(50, 60));
        QCOMPARE(w.Main().width(), 700);
        // Only labels from the arrays have a bracket in their name. There are 30 x 2 + 60 x 3 + 5
        // = 245 of them, and a second set-up would add as many again.
        QCOMPARE(w.Main().findChildren<ClickLabel*>(QRegularExpression("\\[")).size(), 245);
    }

    // Uses the table delivered with the program, which the other tests do not need, and checks a
    // few known codes in it.
    void shippedTable_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("same");
        QTest::newRow("hqi is 我") << "hqi"
                                   << "我";
        QTest::newRow("oiar is 倉") << "oiar"
                                    << "倉";
        QTest::newRow("a is 日") << "a"
                                 << "日";
    }
    void shippedTable()
    {
        QFETCH(QString, typed);
        QFETCH(QString, same);
        const QString data = QStringLiteral(PELVORO_DATA_DIR);
        // The table may be absent from a build folder, and then the rows are skipped and not
        // failed.
        if (!QFile::exists(data + "/" + DefaultTableName))
            QSKIP("the shipped table is not there");
        Windows w(data);
        QVERIFY(!w.ErrorBox().seen);
        // The caption announces the table's size.
        QCOMPARE(w.Main().Table().CJcount, 13051);
        w.Type(typed);
        QCOMPARE(w.Label("txtSame", 1)->text(), same);
        w.Refresh();
        // The character has to be somewhere among the 60 labels. Its place depends on the other
        // entries that share its codes, so no fixed one is expected.
        QVERIFY(w.Texts("txtSimiliar", 60).contains(same));
    }
};

// The tests create widgets and read the application's palette, so this main makes an application
// object before the first of them runs.
QTEST_MAIN(TestStartup)
#include "startup_test.moc"
