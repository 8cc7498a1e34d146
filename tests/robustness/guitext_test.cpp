// SPDX-License-Identifier: MIT
// Table text that looks like markup is shown by the window as it stands: in the hint of the
// same-code labels and in the error box of a failed load. Rich text would draw it otherwise,
// and an <img> in it would make Qt read whatever file it names.
#include "gui/windowfixture.h"

#include <QTextDocument>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

// What Qt draws for a text whose format it guesses, as a label or a hint does.
QString Drawn(const QString& text)
{
    QTextDocument document;
    if (Qt::mightBeRichText(text))
        document.setHtml(text);
    else
        document.setPlainText(text);
    return document.toPlainText();
}

// One entry of code AB for every two bytes of text (six or more, an even number, so that the
// hint lists them): their characters, in order, spell it.
std::string Spelled(const std::string& text)
{
    std::string table;
    for (std::size_t i = 0; i < text.size(); i += 2)
        table += Line(text.substr(i, 2), 2, "AB");
    return table;
}

} // namespace

Q_DECLARE_METATYPE(std::string)

class TestGuiText : public QObject
{
    Q_OBJECT

private slots:
    void sameCodeHint_data()
    {
        QTest::addColumn<std::string>("characters");
        QTest::newRow("an image of an endless file") << std::string("<img src=/dev/zero>.");
        QTest::newRow("bold") << std::string("<b>bold</b>!");
        QTest::newRow("escapes") << std::string("&lt;&amp;&gt;.");
        QTest::newRow("blanks") << std::string("a    b   c  ");
    }
    void sameCodeHint()
    {
        QFETCH(std::string, characters);
        Windows w(Spelled(characters));
        QVERIFY(w.Show());
        w.Type("ab");
        const QString expected = QStringLiteral("同碼字共 %1 個：").arg(characters.size() / 2) +
                                 QString::fromStdString(characters);
        for (int n = 1; n <= SameLabelCount; ++n)
            QCOMPARE(Drawn(w.Label("txtSame", n)->toolTip()), expected);
    }

    void errorBox_data()
    {
        QTest::addColumn<std::string>("strokes");
        QTest::newRow("tag") << std::string("<b");
        QTest::newRow("escape") << std::string("&l");
        QTest::newRow("empty tag") << std::string("<>");
    }
    void errorBox()
    {
        QFETCH(std::string, strokes);
        Windows w("XY" + strokes + "A\r\n");
        QVERIFY(w.ErrorBox().seen);
        QCOMPARE(Drawn(w.ErrorBox().text), QStringLiteral("'%1' is not a valid integer value.")
                                               .arg(QString::fromStdString(strokes)));
    }
};

QTEST_MAIN(TestGuiText)
#include "guitext_test.moc"
