// SPDX-License-Identifier: MIT
#include "core/details/details.h"
#include "core/practice/practicedeck.h"
#include "gui/practice/worksheetprinter.h"
#include "gui/widgets/fonts.h"
#include "support/imagecompare.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace pelvoro
{

// Saves worksheets as PDF files and reads them back with outside programs, pdftotext for the words
// and pdftoppm for the look, so the checks judge the finished file and not only the layout. The
// table loaded once in initTestCase feeds TextSheet, which builds the sheets the tests save or
// print. A slot whose name ends in _data supplies the rows for the slot of the same name, which
// runs once for each row. The last tests need no PDF: one cancels the print dialog, the other maps
// a paper size to a page size.
class WorksheetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyCharacterIsOnTheSheetAndItsCodeOnTheKey_data();
    void everyCharacterIsOnTheSheetAndItsCodeOnTheKey();
    void firstPageLooksAsItShould();
    void anUnwritablePathGivesAMessageAndKeepsTheOldFile_data();
    void anUnwritablePathGivesAMessageAndKeepsTheOldFile();
    void printDialogOpensAndCancels();
    void paperFollowsTheLocalesSize_data();
    void paperFollowsTheLocalesSize();

private:
    // The text of each page of the PDF at path, as pdftotext reads it.
    static QStringList PageTexts(const QString& path);
    Worksheet TextSheet(const QString& text, bool cangjie5 = false) const;

    DetailsTable details_;
    QTemporaryDir dir_;
    // Fixed, so that neither the date looked for in the text nor the reference picture depends on
    // the day the test runs.
    const QDate date_{2027, 1, 4};
};

void WorksheetTest::initTestCase()
{
    InstallFontSubstitutes();
    details_ = LoadDetails(PELVORO_DATA_DIR "/characters.tsv");
    QVERIFY(dir_.isValid());
    // Checked here because PageTexts turns a program that cannot start into an empty list, which
    // would show up only as a wrong page count. A failure in initTestCase keeps the other tests
    // from running.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is missing: scripts/install-deps.sh installs it");
}

// An empty list stands for any failure: no start, no end within a minute, or an exit code other
// than 0. The caller's page count comparison then fails before any page is indexed.
QStringList WorksheetTest::PageTexts(const QString& path)
{
    QProcess pdftotext;
    // The layout option keeps words that stand side by side on one line, which the search for a
    // row of the key relies on. The final dash sends the text to standard output.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    QStringList pages =
        QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    // A form feed ends each page, so two pages split into three parts with the last one empty.
    // Only that one part is dropped; a blank page in the middle keeps its place and number.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

Worksheet WorksheetTest::TextSheet(const QString& text, bool cangjie5) const
{
    return WorksheetOfText(text.toStdString(), details_,
                           cangjie5 ? CodeVersion::Cangjie5 : CodeVersion::Cangjie3,
                           CharacterSet::Big5);
}

void WorksheetTest::everyCharacterIsOnTheSheetAndItsCodeOnTheKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cangjie5");
    QTest::addColumn<bool>("hints");
    // The expected number of sheets and key pages together; 0 leaves it open, and the test then
    // only requires the PDF to agree with the layout.
    QTest::addColumn<int>("pages");
    QTest::newRow("a short text fills one sheet and one key page")
        << QStringLiteral("天地玄黃，宇宙洪荒。") << false << false << 2;
    QTest::newRow("with radical hints the cells are taller")
        << QStringLiteral("日月盈昃，辰宿列張。") << false << true << 2;
    QTest::newRow("Cangjie 5 codes on the key") << QStringLiteral("作") << true << false << 2;
    // The Thousand Character Classic's first 200 characters run over several sheets.
    QTest::newRow("a long text runs over pages")
        << QStringLiteral(
               "天地玄黃宇宙洪荒日月盈昃辰宿列張寒來暑往秋收冬藏閏餘成歲律呂調陽雲騰致雨露"
               "結為霜金生麗水玉出崑岡劍號巨闕珠稱夜光果珍李柰菜重芥薑海鹹河淡鱗潛羽翔龍師"
               "火帝鳥官人皇始制文字乃服衣裳推位讓國有虞陶唐弔民伐罪周發殷湯坐朝問道垂拱平"
               "章愛育黎首臣伏戎羌遐邇一體率賓歸王鳴鳳在竹白駒食場化被草木賴及萬方蓋此身髮"
               "四大五常恭惟鞠養豈敢毀傷女慕貞潔男效才良知過必改得能莫忘罔談彼短靡恃己長信"
               "使可覆器欲難量墨悲絲染詩讚羔羊景行維賢克念作聖德建名立形端表正空谷傳聲虛堂"
               "習聽禍因惡積福緣善慶尺璧非寶寸陰是競資父事君曰嚴與敬孝當竭力忠則盡命臨深履"
               "薄夙興溫凊似蘭斯馨如松之盛川流不息淵澄取映容止若思言辭安定篤初誠美慎終宜令")
        << false << false << 0;
}

void WorksheetTest::everyCharacterIsOnTheSheetAndItsCodeOnTheKey()
{
    QFETCH(QString, text);
    QFETCH(bool, cangjie5);
    QFETCH(bool, hints);
    QFETCH(int, pages);
    const Worksheet sheet = TextSheet(text, cangjie5);
    // Without items the loop below would check nothing and still pass.
    QVERIFY(!sheet.Items.empty());
    WorksheetLook look;
    look.PageSize = QPageSize(QPageSize::A4);
    look.RadicalHints = hints;
    look.Date = date_;
    const WorksheetPages layout(sheet, look);
    if (pages > 0)
        QCOMPARE(layout.Count(), pages);
    const QString path = dir_.filePath(QStringLiteral("sheet.pdf"));
    // An empty string means the save succeeded; otherwise it is the message.
    QCOMPARE(SaveWorksheetPdf(path, sheet, look), QString());
    const QStringList texts = PageTexts(path);
    QCOMPARE(texts.size(), layout.Count());

    // The sheets come before the key: with one sheet in two pages, the first text is the sheet and
    // the second the key.
    const QStringList sheets = texts.mid(0, layout.SheetPages());
    const QString key = texts.mid(layout.SheetPages()).join(QLatin1Char('\n'));
    const QString all = sheets.join(QLatin1Char('\n'));
    for (const WorksheetItem& item : sheet.Items) {
        const QString character = QString::fromStdString(item.Character);
        const QString code = QString::fromLatin1(item.Code.View().data(),
                                                 static_cast<qsizetype>(item.Code.View().size()));
        QVERIFY2(all.contains(character), qPrintable(character + " is on no sheet"));
        // On the key, the character, its code and its radicals stand on one line.
        const QRegularExpression row(
            QRegularExpression::escape(character) + QStringLiteral("\\s+") + code +
            QStringLiteral("\\b[^\\n]*") +
            QRegularExpression::escape(QString::fromStdString(item.Radicals)));
        // The word boundary after the code keeps a shorter code from passing for a longer one: A
        // does not match where the key has AB.
        QVERIFY2(row.match(key).hasMatch(),
                 qPrintable(character + " " + code + " is not on the key"));
        // The codes are on the key alone: the sheets ask for them.
        QVERIFY2(!QRegularExpression(QStringLiteral("\\b") + code + QStringLiteral("\\b"))
                      .match(all)
                      .hasMatch(),
                 qPrintable(code + " is on a sheet"));
    }
    // The numbering runs on through the key pages, so the key of a two-page file is page 2 of 2.
    for (int page = 0; page < texts.size(); ++page)
        QVERIFY2(texts[page].contains(
                     QStringLiteral("第 %1 頁，共 %2 頁").arg(page + 1).arg(layout.Count())),
                 qPrintable(QStringLiteral("page %1 has no number").arg(page + 1)));
    QVERIFY(texts.first().contains(QString::fromStdString(sheet.Title)));
    QVERIFY(texts.first().contains(QStringLiteral("2027-01-04")));
    QVERIFY(texts.last().contains(QStringLiteral("答案：")));
}

void WorksheetTest::firstPageLooksAsItShould()
{
    // initTestCase looks only for pdftotext, so this test checks for its own program.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QFAIL("pdftoppm (poppler-utils) is missing");
    WorksheetLook look;
    look.PageSize = QPageSize(QPageSize::A4);
    look.RadicalHints = true;
    look.Date = date_;
    const QString pdf = dir_.filePath(QStringLiteral("page.pdf"));
    QCOMPARE(SaveWorksheetPdf(pdf, TextSheet(QStringLiteral("倉頡輸入法")), look), QString());
    QProcess render;
    // Draws page 1 alone at 40 dots per inch, about 331 by 468 pixels for A4. With singlefile no
    // page number is added to the output name, so the result is page.png.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"),
                  QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                  QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                  dir_.filePath(QStringLiteral("page"))});
    QVERIFY(render.waitForFinished(60000));
    QCOMPARE(render.exitCode(), 0);
    const QImage actual(dir_.filePath(QStringLiteral("page.png")));
    const QString reference = QStringLiteral(PELVORO_FRAMES_DIR "/worksheet-page1.png");
    // With the variable set, the new picture replaces the reference first, and the comparison
    // below then reads what was just written.
    if (qEnvironmentVariableIsSet("PELVORO_WRITE_FRAMES"))
        QVERIFY(actual.save(reference));
    const test::ImageDifference d = test::CompareImages(QImage(reference), actual);
    QVERIFY2(d.same(), qPrintable(d.describe()));
}

void WorksheetTest::anUnwritablePathGivesAMessageAndKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a folder that does not exist") << QStringLiteral("missing/sheet.pdf");
    QTest::newRow("a folder in the file's place") << QStringLiteral("folder");
    QTest::newRow("a folder that may not be written") << QStringLiteral("locked/sheet.pdf");
}

void WorksheetTest::anUnwritablePathGivesAMessageAndKeepsTheOldFile()
{
    QFETCH(QString, name);
    // A folder for each row, since the test changes permissions in it. Every row gets the same
    // contents, so the closing checks apply to all three.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    QFile old(dir.filePath(QStringLiteral("locked/sheet.pdf")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The old file itself stays writable; only its folder refuses new entries. A save that wrote
    // straight into the file would therefore succeed and lose the old bytes.
    QFile(dir.filePath(QStringLiteral("locked")))
        .setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    // Permission bits do not stop root, so the save would not fail as this row expects.
    if (name.startsWith(QLatin1String("locked")) && ::geteuid() == 0)
        QSKIP("root writes any folder");
    const QString message =
        SaveWorksheetPdf(dir.filePath(name), TextSheet(QStringLiteral("倉")), {});
    QVERIFY(!message.isEmpty());
    QVERIFY2(message.contains(dir.filePath(name)), qPrintable(message));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
    QFile kept(dir.filePath(QStringLiteral("locked/sheet.pdf")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("old"));
    // Gives back the write permission, without which the temporary folder could not be emptied at
    // the end.
    QFile(dir.filePath(QStringLiteral("locked")))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void WorksheetTest::printDialogOpensAndCancels()
{
    QWidget owner;
    owner.show();
    bool seen = false;
    QTimer closer;
    // The call below holds this function until the dialog closes, so the timer has to be running
    // beforehand and fires from the dialog's own event loop. It repeats, so a tick before the
    // dialog is up does no harm.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            dialog->reject();
        }
    });
    closer.start(50);
    QVERIFY(!PrintWorksheet(&owner, TextSheet(QStringLiteral("倉頡")), {}));
    // Tells a cancelled dialog from a call that returned false without opening one.
    QVERIFY(seen);
}

void WorksheetTest::paperFollowsTheLocalesSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("expected");
    QTest::newRow("A4 as most locales give it") << 210 << 297 << int(QPageSize::A4);
    // Sizes are whole millimetres: Letter is 215.9 by 279.4, rounded to 216 by 279. Legal has the
    // same width, so the height must decide between them.
    QTest::newRow("US Letter as en_US gives it") << 216 << 279 << int(QPageSize::Letter);
    QTest::newRow("Legal") << 216 << 356 << int(QPageSize::Legal);
    QTest::newRow("an unknown size is A4") << 100 << 100 << int(QPageSize::A4);
}

void WorksheetTest::paperFollowsTheLocalesSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, expected);
    QCOMPARE(int(WorksheetLook::PaperOf(width, height).id()), expected);
}

} // namespace pelvoro

QTEST_MAIN(pelvoro::WorksheetTest)
#include "worksheetprinter_test.moc"
