// SPDX-License-Identifier: MIT
// The first event the shown window handles, before anything else has run: a click or a key
// finds every label where, and as large as, its text and font make it.
#include "gui/windowfixture.h"

#include "gui/widgets/afterfirstframe.h"

#include <QFontMetrics>
#include <QStringList>
#include <QWindow>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

// An empty built label's area: the width of a blank and the height of a line of its font.
QSize BlankSize(const ClickLabel* label)
{
    const QFontMetrics metrics(label->font());
    return {metrics.horizontalAdvance(QStringLiteral(" ")), metrics.height()};
}

// Where a point of the label, given in its own coordinates, lies in its window.
QPoint InWindow(const ClickLabel* label, const QPoint& at)
{
    return label->parentWidget()->mapTo(label->window(), label->pos() + at);
}

} // namespace

class TestFirstEvent : public QObject
{
    Q_OBJECT

private slots:
    void firstClick_data()
    {
        QTest::addColumn<bool>("exposed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inside");
        QTest::addColumn<bool>("enlarged");
        QTest::newRow("shown and drawn: inside an empty character label of the ordered-code pane")
            << true << "txtExact[5]" << true << true;
        QTest::newRow("shown and drawn: inside an empty code label of the ordered-code pane")
            << true << "tailExact[30]" << true << true;
        QTest::newRow("shown and drawn: inside an empty character label of the near-code pane")
            << true << "txtSimiliar[60]" << true << true;
        QTest::newRow("shown and drawn: inside an empty same-code label")
            << true << "txtSame[4]" << true << true;
        QTest::newRow("shown and drawn: just right of an empty same-code label")
            << true << "txtSame[4]" << false << false;
        QTest::newRow(
            "shown and drawn: just right of an empty character label of the near-code pane")
            << true << "txtSimiliar[12]" << false << false;
        QTest::newRow("shown and drawn: just below an empty code label of the ordered-code pane")
            << true << "tailExact[30]" << false << false;
        QTest::newRow(
            "before its first frame: inside an empty character label of the ordered-code pane")
            << false << "txtExact[5]" << true << true;
        QTest::newRow("before its first frame: inside an empty code label of the ordered-code pane")
            << false << "tailExact[30]" << true << true;
        QTest::newRow(
            "before its first frame: inside an empty character label of the near-code pane")
            << false << "txtSimiliar[60]" << true << true;
        QTest::newRow("before its first frame: inside an empty same-code label")
            << false << "txtSame[4]" << true << true;
        QTest::newRow("before its first frame: just right of an empty same-code label")
            << false << "txtSame[4]" << false << false;
        QTest::newRow(
            "before its first frame: just right of an empty character label of the near-code pane")
            << false << "txtSimiliar[12]" << false << false;
        QTest::newRow(
            "before its first frame: just below an empty code label of the ordered-code pane")
            << false << "tailExact[30]" << false << false;
    }
    void firstClick()
    {
        QFETCH(bool, exposed);
        QFETCH(QString, name);
        QFETCH(bool, inside);
        QFETCH(bool, enlarged);
        Windows w(SmallTable());
        const ClickLabel* label = w.Label(name);
        QVERIFY(label);
        const QSize blank = BlankSize(label);
        QPoint at(blank.width() / 2, blank.height() / 2);
        if (!inside)
            at = name.startsWith("tail") ? QPoint(blank.width() / 2, blank.height() + 2)
                                         : QPoint(blank.width() + 2, blank.height() / 2);
        const QPoint target = InWindow(label, at);
        // Shown, the window has drawn its first frame before the click; otherwise the click
        // comes first, as a key or a click that reaches the window before its first expose.
        if (exposed)
            w.Main().show();
        else
            w.Main().winId();
        QTest::mouseClick(w.Main().windowHandle(), Qt::LeftButton, {}, target);
        QCOMPARE(label->size(), blank);
        QCOMPARE(w.Enlarged().isVisible(), enlarged);
    }

    void firstKey_data()
    {
        QTest::addColumn<bool>("exposed");
        QTest::newRow("shown and drawn") << true;
        QTest::newRow("before its first frame") << false;
    }
    void firstKey()
    {
        QFETCH(bool, exposed);
        Windows w(SmallTable());
        if (exposed)
            w.Main().show();
        else
            w.Main().winId();
        QTest::keyClick(w.Main().windowHandle(), Qt::Key_H);
        QCOMPARE(w.Input()->text(), "H");
        QCOMPARE(w.Label("edtInputChar")->text(), "H");
        const ClickLabel* echo = w.Label("edtInputChar");
        QCOMPARE(w.Input()->x(), echo->x() + echo->width());
        for (const char* array : {"txtExact", "tailExact"})
            for (int i = 2; i <= 30; ++i)
                QCOMPARE(w.Label(array, i)->size(), BlankSize(w.Label(array, i)));
        for (const char* array : {"txtSimiliar", "nbrSimiliar", "tailSimiliar"})
            for (int i = 2; i <= 60; ++i)
                QCOMPARE(w.Label(array, i)->size(), BlankSize(w.Label(array, i)));
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(w.Label("txtSame", i)->size(), BlankSize(w.Label("txtSame", i)));
    }

    // The program adds work of its own after the window's (the check for a Chinese font): the
    // first frame runs both, the window's first, and so does an input event that comes first.
    void workAddedAfterTheWindows_data()
    {
        QTest::addColumn<bool>("exposed");
        QTest::newRow("shown and drawn, no input yet") << true;
        QTest::newRow("a key before its first frame") << false;
    }
    void workAddedAfterTheWindows()
    {
        QFETCH(bool, exposed);
        Windows w(SmallTable());
        QStringList ran;
        const ClickLabel* label = w.Label("txtExact", 5);
        new AfterFirstFrame(&w.Main(), [&] {
            ran << (label->size() == BlankSize(label) ? "after the window's" : "first");
        });
        if (exposed) {
            w.Main().show();
            QVERIFY(QTest::qWaitForWindowExposed(&w.Main()));
        } else {
            w.Main().winId();
            QTest::keyClick(w.Main().windowHandle(), Qt::Key_H);
        }
        QCOMPARE(ran, QStringList{"after the window's"});
        QCOMPARE(label->size(), BlankSize(label));
    }
};

QTEST_MAIN(TestFirstEvent)
#include "firstevent_test.moc"
