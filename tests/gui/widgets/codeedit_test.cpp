// SPDX-License-Identifier: MIT
// The input line's box: keys and pastes go to the window's handlers first, and it refuses
// input methods' composing.
#include "gui/widgets/codeedit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QKeySequence>
#include <QTest>

using namespace pelvoro;

// Sends key events to a CodeEdit and checks which handlers it calls, in what order, and what text
// is left in the box. Each row of routing_data runs against a fresh box holding AB with the caret
// between the letters, while the handlers write to a log. The key handlers take their key by
// reference, and setting it to 0 swallows it. The last test asks the box what an input method
// would ask.
class TestCodeEdit : public QObject
{
    Q_OBJECT

private slots:
    // What the box hands to its window first, and what it then does itself: the window's
    // handlers here swallow letters and backspace, and take every paste. A held modifier is
    // a key of its own.
    void routing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QStringList>("handled");
        QTest::addColumn<QString>("boxText");
        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
        QTest::newRow("a letter goes to the key handlers and not into the box")
            << int(Qt::Key_A) << "a" << none << QStringList{"down A", "press a"} << "AB";
        // 7 is no letter, so both handlers leave it alone and it lands at caret position 1: AB
        // becomes A7B.
        QTest::newRow("a character the handlers leave goes into the box at the caret")
            << int(Qt::Key_7) << "7" << none << QStringList{"down 7", "press 7"} << "A7B";
        QTest::newRow("backspace swallowed at key down reaches no key press")
            << int(Qt::Key_Backspace) << "\b" << none << QStringList{"down Backspace"} << "AB";
        // Qt Test presses the modifier as a key first, hence "down Control". The paste handler
        // gets the clipboard's x1, the press handler is not called, and AB stays.
        QTest::newRow("Ctrl+V is a paste of the clipboard, whatever character it types")
            << int(Qt::Key_V) << "\x16" << ctrl << QStringList{"down Control", "down V", "paste x1"}
            << "AB";
        QTest::newRow("Shift+Insert is a paste too")
            << int(Qt::Key_Insert) << "" << Qt::KeyboardModifiers(Qt::ShiftModifier)
            << QStringList{"down Shift", "down Ins", "paste x1"} << "AB";
        // The event carries the text b, yet the press handler is given 0, so nothing is typed.
        QTest::newRow("with Ctrl held a letter is a command, refused by the key press")
            << int(Qt::Key_B) << "b" << ctrl << QStringList{"down Control", "down B", "press \\0"}
            << "AB";
        QTest::newRow("a key that types nothing is the box's own")
            << int(Qt::Key_Home) << "" << none << QStringList{"down Home"} << "AB";
        // Delete carries a character too but causes no press entry; it removes the B after the
        // caret.
        QTest::newRow("Delete is the box's own")
            << int(Qt::Key_Delete) << "\x7f" << none << QStringList{"down Del"} << "A";
    }
    void routing()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QStringList, handled);
        QFETCH(QString, boxText);
        CodeEdit edit;
        QStringList log;
        // In order: key down, key press, paste, and a fourth handler that these rows do not
        // observe.
        edit.setHandlers({
            [&log](int& k) {
                log << "down " + QKeySequence(k).toString();
                if (k == Qt::Key_Backspace)
                    k = 0;
            },
            [&log](char16_t& k) {
                // A zero key is written out as \0, so that a refused key can be told from a
                // missing call.
                log << "press " + (k ? QString(QChar(k)) : QStringLiteral("\\0"));
                if (QChar(k).isLetter())
                    k = 0;
            },
            [&log](const QString& pasted) { log << "paste " + pasted; },
            [] {},
        });
        QGuiApplication::clipboard()->setText(QStringLiteral("x1"));
        edit.setText(QStringLiteral("AB"));
        edit.setCursorPosition(1);
        // A click is a press and a release; the expected logs hold one "down" for each key, so the
        // release must not reach the key down handler.
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key(key), text, modifiers);
        QVERIFY2(log == handled, qPrintable(log.join(QLatin1String(" / "))));
        QCOMPARE(edit.text(), boxText);
    }

    void inputBoxRefusesInputMethods()
    {
        CodeEdit edit;
        // The query an input method sends to the focus object before it composes anything.
        QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
        QCoreApplication::sendEvent(&edit, &query);
        QCOMPARE(query.value(Qt::ImEnabled).toBool(), false);
        // The answer comes back as a plain number and is turned into flags again; hints beyond the
        // two tested may be set.
        const auto hints = Qt::InputMethodHints(query.value(Qt::ImHints).toInt());
        QVERIFY(hints.testFlag(Qt::ImhLatinOnly));
        QVERIFY(hints.testFlag(Qt::ImhUppercaseOnly));
    }
};

QTEST_MAIN(TestCodeEdit)
#include "codeedit_test.moc"
