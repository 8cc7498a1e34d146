// SPDX-License-Identifier: MIT
// Requests that reach the window from another start or a launcher: carried out on the window
// as a paste of their text or of the desktop's selection, in the order they came, and bringing
// a hidden or minimised window back.
#include "gui/startup/requestmailbox.h"
#include "gui/startup/windowrequests.h"
#include "gui/windowfixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QToolTip>

#include <thread>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

using Kind = WindowRequest::Kind;

WindowRequest Request(Kind what, const QString& text = {})
{
    WindowRequest request;
    request.What = what;
    request.Text = text.toStdString();
    request.Activate = true;
    return request;
}

} // namespace

class TestWindowRequests : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QToolTip::hideText();
        QGuiApplication::clipboard()->clear();
    }

    // The selection falls back on the clipboard where the platform has no selection, as this
    // one has none.
    void aRequestIsTakenAsAPaste_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("hint");
        QTest::newRow("a text: its character's code") << int(Kind::Text) << "倉"
                                                      << ""
                                                      << "OIAR"
                                                      << "";
        QTest::newRow("a text of letters: typed after the input") << int(Kind::Text) << "abc倉"
                                                                  << ""
                                                                  << "ABABC"
                                                                  << "";
        QTest::newRow("a text the table lacks: the input stays, with the hint")
            << int(Kind::Text) << "嘅"
            << ""
            << "AB"
            << "「嘅」是香港字，勾選「香港字」即可查到（倉頡 RAIU）";
        QTest::newRow("only control characters: the input stays")
            << int(Kind::Text) << QString::fromUtf8("\x01\x02\x7f\n") << ""
            << "AB"
            << "";
        QTest::newRow("U+FFFD of broken UTF-8 before a character: the character")
            << int(Kind::Text) << QString::fromUtf8("\xff\xfe倉") << ""
            << "OIAR"
            << "";
        QTest::newRow("a text past the paste's limit: only its first million are read")
            << int(Kind::Text) << QString(PasteLimit, QChar(1)) + QStringLiteral("倉") << ""
            << "AB"
            << "";
        QTest::newRow("no selection: the clipboard") << int(Kind::Selection) << ""
                                                     << "明"
                                                     << "AB"
                                                     << "";
        QTest::newRow("the clipboard's character") << int(Kind::Selection) << ""
                                                   << "倉"
                                                   << "OIAR"
                                                   << "";
        QTest::newRow("nothing selected: a paste of nothing, no hint") << int(Kind::Selection) << ""
                                                                       << ""
                                                                       << "AB"
                                                                       << "";
        QTest::newRow("a bare activation leaves the input") << int(Kind::Show) << ""
                                                            << "倉"
                                                            << "AB"
                                                            << "";
    }
    void aRequestIsTakenAsAPaste()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        QFETCH(QString, input);
        QFETCH(QString, hint);
        // Before the window, which uses it until it is destroyed.
        RequestMailbox mailbox;
        const auto w = Shipped(true);
        QVERIFY(w->Show());
        w->Type("ab");
        if (!clipboard.isEmpty())
            QGuiApplication::clipboard()->setText(clipboard);
        auto* requests = new WindowRequests(&w->Main(), mailbox);
        QCOMPARE(mailbox.Offer(Request(Kind(kind), text), ":1.7"),
                 RequestMailbox::Offered::Accepted);
        requests->TakeWaiting();
        QCOMPARE(w->Input()->text(), input);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), hint);
    }

    // A handed text's lists are drawn at once: no typing follows for the panes' refreshes to
    // wait for, and the caller sees the lists of what it handed over in the window's next frame.
    void aHandedTextDrawsBothPanesAtOnce_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("a text") << int(Kind::Text) << "";
        QTest::newRow("the selection") << int(Kind::Selection) << "倉";
    }
    void aHandedTextDrawsBothPanesAtOnce()
    {
        QFETCH(int, kind);
        QFETCH(QString, clipboard);
        // Before the window, which uses it until it is destroyed.
        RequestMailbox mailbox;
        const auto w = Shipped(true);
        QVERIFY(w->Show());
        w->Type("ab");
        w->Refresh();
        const QStringList typedOrdered = w->Texts("txtExact", 30);
        const QStringList typedNear = w->Texts("txtSimiliar", 60);
        if (!clipboard.isEmpty())
            QGuiApplication::clipboard()->setText(clipboard);
        auto* requests = new WindowRequests(&w->Main(), mailbox);
        mailbox.Offer(Request(Kind(kind), QStringLiteral("倉")), ":1.4");
        requests->TakeWaiting();
        QCOMPARE(w->Input()->text(), "OIAR");
        QVERIFY(!w->Timer("TimerExact")->isPending());
        QVERIFY(!w->Timer("TimerSimiliar")->isPending());
        const QStringList handedOrdered = w->Texts("txtExact", 30);
        const QStringList handedNear = w->Texts("txtSimiliar", 60);
        // What a refresh of the same input draws, and not the typed input's lists.
        w->Refresh();
        QCOMPARE(handedOrdered, w->Texts("txtExact", 30));
        QCOMPARE(handedNear, w->Texts("txtSimiliar", 60));
        QVERIFY(handedNear.contains("倉"));
        QVERIFY(handedOrdered != typedOrdered || handedNear != typedNear);
    }

    // Offered from the bus's thread: each wakes the window's thread, and all are carried out in
    // the order they came, the last one's lists shown.
    void requestsFromAnotherThreadAreCarriedOutInOrder()
    {
        // Before the window, which uses it until it is destroyed.
        RequestMailbox mailbox;
        const auto w = Shipped(true);
        QVERIFY(w->Show());
        new WindowRequests(&w->Main(), mailbox);
        std::thread bus([&mailbox] {
            mailbox.Offer(Request(Kind::Text, QStringLiteral("a")), ":1.1");
            mailbox.Offer(Request(Kind::Text, QStringLiteral("b")), ":1.2");
            mailbox.Offer(Request(Kind::Text, QStringLiteral("c")), ":1.3");
        });
        bus.join();
        QTRY_COMPARE(w->Input()->text(), "ABC");
        QVERIFY(!mailbox.Take());
    }

    // What came in while the window was being made is carried out once it runs.
    void aRequestBeforeTheWindowRunsIsCarriedOut()
    {
        // Before the window, which uses it until it is destroyed.
        RequestMailbox mailbox;
        const auto w = Shipped(true);
        mailbox.Offer(Request(Kind::Text, QStringLiteral("倉")), {});
        new WindowRequests(&w->Main(), mailbox);
        QVERIFY(w->Show());
        QTRY_COMPARE(w->Input()->text(), "OIAR");
    }

    void anotherStartBringsBackAMinimisedWindow_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::newRow("minimised") << true;
        QTest::newRow("hidden") << false;
    }
    void anotherStartBringsBackAMinimisedWindow()
    {
        QFETCH(bool, minimised);
        // Before the window, which uses it until it is destroyed.
        RequestMailbox mailbox;
        const auto w = Shipped(true);
        QVERIFY(w->Show());
        minimised ? w->Main().showMinimized() : w->Main().hide();
        auto* requests = new WindowRequests(&w->Main(), mailbox);
        mailbox.Offer(Request(Kind::Text, QStringLiteral("倉")), ":1.9");
        requests->TakeWaiting();
        QVERIFY(w->Main().isVisible());
        QVERIFY(!w->Main().isMinimized());
        QCOMPARE(w->Input()->text(), "OIAR");
    }

    // The window's own start shows it itself: its request only looks up.
    void theStartsOwnRequestDoesNotShowTheWindow()
    {
        // Before the window, which uses it until it is destroyed.
        RequestMailbox mailbox;
        const auto w = Shipped(true);
        QVERIFY(w->Show());
        w->Main().showMinimized();
        auto* requests = new WindowRequests(&w->Main(), mailbox);
        WindowRequest own = Request(Kind::Text, QStringLiteral("倉"));
        own.Activate = false;
        mailbox.Offer(own, {});
        requests->TakeWaiting();
        QVERIFY(w->Main().isMinimized());
        QCOMPARE(w->Input()->text(), "OIAR");
    }
};

QTEST_MAIN(TestWindowRequests)
#include "windowrequests_test.moc"
