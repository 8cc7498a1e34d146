// SPDX-License-Identifier: MIT
// The input line's box: it refuses input methods' composing.
#include "gui/codeedit.h"

#include <QInputMethodQueryEvent>
#include <QTest>

using namespace pelvoro;

class TestCodeEdit : public QObject
{
    Q_OBJECT

private slots:
    void inputBoxRefusesInputMethods()
    {
        CodeEdit edit;
        // The query an input method sends to the focus object before it composes anything.
        QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
        // sendEvent returns after the box has handled the query, so the answers can be read at
        // once.
        QCoreApplication::sendEvent(&edit, &query);
        QCOMPARE(query.value(Qt::ImEnabled).toBool(), false);
        const auto hints = Qt::InputMethodHints(query.value(Qt::ImHints).toInt());
        // The hints matter to on-screen keyboards, which can use them to offer capital Latin
        // letters.
        QVERIFY(hints.testFlag(Qt::ImhLatinOnly));
        QVERIFY(hints.testFlag(Qt::ImhUppercaseOnly));
    }
};

QTEST_MAIN(TestCodeEdit)
#include "codeedit_test.moc"
