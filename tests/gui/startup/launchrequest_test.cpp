// SPDX-License-Identifier: MIT
// What a start asks of the window, read from its command line before the toolkit has taken
// its options, and what is left for the window once it has: the text to look up, --selection,
// and the options that are refused.
#include "gui/startup/commandline.h"
#include "gui/startup/instanceprotocol.h"
#include "gui/startup/launchrequest.h"

#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

using namespace pelvoro;

namespace
{

// argv for a command line of args after the program's name.
struct Argv {
    // The pointers are taken only after the last word is in place, because a growing vector moves
    // its strings and would leave earlier pointers dangling. For the same reason a copy of an Argv
    // would point into the words of the original.
    explicit Argv(const QByteArrayList& args)
    {
        words.push_back("pelvoro");
        for (const QByteArray& arg : args)
            words.push_back(arg.toStdString());
        for (std::string& word : words)
            pointers.push_back(word.data());
        // argv ends with a null pointer by convention. argc counts the words, not the pointers, so
        // it leaves this one out: one argument gives an argc of 2 and three pointers.
        pointers.push_back(nullptr);
    }
    int argc() const { return int(words.size()); }
    char** argv() { return pointers.data(); }
    std::vector<std::string> words;
    std::vector<char*> pointers;
};

// Stands in the kind column for a command line that yields no request.
constexpr int Refused = -1;

} // namespace

// Two functions are tested on plain argument vectors: ReadLaunchRequest, which sees the toolkit's
// options still in place, and RefuseLeftOverArguments, which sees what remains after them. Both
// treat -- as the end of the options and refuse --selection together with a text.
class TestLaunchRequest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before each test and each data row. It keeps the tokens of the session that
    // started the tests out of the results, and clears what the environment test sets.
    void init()
    {
        ::unsetenv("XDG_ACTIVATION_TOKEN");
        ::unsetenv("DESKTOP_STARTUP_ID");
    }

    void theCommandLineAsks_data()
    {
        QTest::addColumn<QByteArrayList>("args");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        using Kind = WindowRequest::Kind;
        QTest::newRow("nothing: only the window") << QByteArrayList{} << int(Kind::Show) << "";
        QTest::newRow("a text") << QByteArrayList{"倉"} << int(Kind::Text) << "倉";
        QTest::newRow("words joined by blanks")
            << QByteArrayList{"倉", "頡", "ab"} << int(Kind::Text) << "倉 頡 ab";
        // The values belong to their options: fusion goes with -style and xcb with -platform,
        // while -reverse takes none. Were they not skipped, the text would be "fusion 倉 xcb".
        QTest::newRow("the toolkit's options and their values are no text")
            << QByteArrayList{"-style", "fusion", "倉", "-reverse", "-platform", "xcb"}
            << int(Kind::Text) << "倉";
        QTest::newRow("a toolkit option written with two dashes and its value")
            << QByteArrayList{"--display", ":3", "明"} << int(Kind::Text) << "明";
        // The value is already attached with an equals sign, so skipping one more argument would
        // lose the text 明.
        QTest::newRow("-stylesheet=FILE takes no next argument")
            << QByteArrayList{"-stylesheet=a.qss", "明"} << int(Kind::Text) << "明";
        // The -- itself is dropped, and behind it even --selection is only a word of the text.
        QTest::newRow("after -- an option is text")
            << QByteArrayList{"--", "-x", "--selection"} << int(Kind::Text) << "-x --selection";
        // A dash with nothing after it names no option.
        QTest::newRow("a lone dash is text") << QByteArrayList{"-"} << int(Kind::Text) << "-";
        QTest::newRow("--selection") << QByteArrayList{"--selection"} << int(Kind::Selection) << "";
        QTest::newRow("-selection, as the toolkit writes its options")
            << QByteArrayList{"-selection"} << int(Kind::Selection) << "";
        QTest::newRow("--selection among the toolkit's options")
            << QByteArrayList{"-reverse", "--selection", "-style", "fusion"} << int(Kind::Selection)
            << "";
        // The two ask for different things, so no request is made, and neither one wins over the
        // other.
        QTest::newRow("--selection with a text is refused")
            << QByteArrayList{"--selection", "倉"} << Refused << "";
        QTest::newRow("an unknown option is refused")
            << QByteArrayList{"--bogus", "倉"} << Refused << "";
        // The single byte 0xff becomes the three bytes EF BF BD, so the text can grow while it is
        // decoded.
        QTest::newRow("broken UTF-8 is taken with U+FFFD, as a paste decodes it")
            << QByteArrayList{"\xff"} << int(Kind::Text) << "\xEF\xBF\xBD";
    }
    void theCommandLineAsks()
    {
        QFETCH(QByteArrayList, args);
        QFETCH(int, kind);
        QFETCH(QString, text);
        Argv argv(args);
        const std::optional<WindowRequest> request = ReadLaunchRequest(argv.argc(), argv.argv());
        // A refused command line has no request whose fields could be compared, so the row ends
        // here.
        if (kind == Refused) {
            QVERIFY(!request);
            return;
        }
        QVERIFY(request);
        QCOMPARE(int(request->What), kind);
        QCOMPARE(QString::fromStdString(request->Text), text);
        // Unlike a request read from the bus, one from the command line does not ask for
        // activation.
        QVERIFY(!request->Activate);
    }

    void aLongTextIsCutAtACharacterToWhatTheBusTakes()
    {
        // Three bytes a character: the limit falls inside one.
        QString text;
        // The division drops at most two bytes, and the two extra characters add six, so the text
        // is longer than the limit. With a limit of 100, for example, it would be 33 + 2 = 35
        // characters or 105 bytes, to be cut to 99.
        for (std::size_t i = 0; i < MaxTextBytes / 3 + 2; ++i)
            text += u'倉';
        Argv argv({text.toUtf8()});
        const std::optional<WindowRequest> request = ReadLaunchRequest(argv.argc(), argv.argv());
        QVERIFY(request);
        QVERIFY(request->Text.size() <= MaxTextBytes);
        // The text has only three-byte characters, so a remainder would mean that the cut went
        // through one of them.
        QCOMPARE(request->Text.size() % 3, 0u);
        // An empty text would pass the two checks above; this one shows that the beginning was
        // kept.
        QVERIFY(QString::fromStdString(request->Text).startsWith(u"倉倉"));
    }

    // The variables stay set when the test ends, and init() removes them before the next one.
    void theLaunchersTokensComeFromTheEnvironment()
    {
        ::setenv("XDG_ACTIVATION_TOKEN", "wayland-token", 1);
        ::setenv("DESKTOP_STARTUP_ID", "x11-id_TIME7", 1);
        Argv argv({"倉"});
        const std::optional<WindowRequest> request = ReadLaunchRequest(argv.argc(), argv.argv());
        QVERIFY(request);
        QCOMPARE(request->ActivationToken, "wayland-token");
        QCOMPARE(request->StartupId, "x11-id_TIME7");
    }

    // Once the toolkit has taken its own options: a text and --selection are the window's.
    void whatIsLeftAfterTheToolkit_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("a text") << QStringList{"倉", "頡"} << "";
        QTest::newRow("--selection") << QStringList{"--selection"} << "";
        QTest::newRow("an option after --") << QStringList{"--", "-x"} << "";
        // The X11 platform takes -display itself, but on another platform it is still there. It
        // must not be called unknown, since the same command line is valid elsewhere.
        QTest::newRow("an X11 option with its value, left on another platform")
            << QStringList{"-display", ":1", "倉"} << "";
        QTest::newRow("an unknown option")
            << QStringList{"倉", "--bogus"}
            << "pelvoro: unknown option '--bogus' (see pelvoro --help)\n";
        QTest::newRow("--selection with a text")
            << QStringList{"--selection", "倉"}
            << "pelvoro: --selection takes no text (see pelvoro --help)\n";
        // The -- turns what follows into text but does not undo the --selection before it.
        QTest::newRow("--selection with a text after --")
            << QStringList{"--selection", "--", "倉"}
            << "pelvoro: --selection takes no text (see pelvoro --help)\n";
    }
    // The error goes to the process's standard error, so the descriptor itself is redirected for
    // the duration of the call and then put back.
    void whatIsLeftAfterTheToolkit()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        QByteArrayList bytes;
        for (const QString& arg : args)
            bytes.append(arg.toUtf8());
        Argv argv(bytes);
        // Standard error into a file, to read the one line back.
        std::fflush(stderr);
        FILE* captured = std::tmpfile();
        QVERIFY(captured);
        // Keeps a second descriptor for the real standard error, since the redirection closes the
        // first.
        const int saved = ::dup(fileno(stderr));
        ::dup2(fileno(captured), fileno(stderr));
        const std::optional<int> status = RefuseLeftOverArguments(argv.argc(), argv.argv());
        // Flushed before the descriptor is restored; anything still buffered would otherwise go to
        // the real standard error and be missing from the file.
        std::fflush(stderr);
        ::dup2(saved, fileno(stderr));
        ::close(saved);
        // The duplicated descriptors share one file position, which now stands after the written
        // message, so reading from there would find nothing.
        std::rewind(captured);
        std::string written(4096, '\0');
        // Cuts the buffer to the bytes read, so no zero bytes are left to spoil the comparison.
        written.resize(std::fread(written.data(), 1, written.size(), captured));
        std::fclose(captured);
        QCOMPARE(QString::fromStdString(written), error);
        // A status is returned exactly when a message was written. Without one the start goes on.
        QCOMPARE(status.has_value(), !error.isEmpty());
        if (status)
            QCOMPARE(*status, UsageStatus);
    }
};

// The functions under test work on a plain argc and argv, so no application object is made that
// would take options of its own.
QTEST_APPLESS_MAIN(TestLaunchRequest)
#include "launchrequest_test.moc"
