// SPDX-License-Identifier: MIT
// Where the first frame goes: centred on the screen, and inside the screen's available area
// as far as it goes, its left and top edges on it when the window is larger; or where
// -geometry asks, kept inside the same area. How large it is on a screen that cannot hold it.
#include "gui/mainwindow/firstframeplacement.h"
#include "gui/mainwindow/layoutarea.h"
#include "gui/mainwindow/windowplace.h"
#include "gui/startup/commandline.h"
#include "gui/windowfixture.h"

#include <QScopeGuard>
#include <QTest>

#include <vector>

using namespace pelvoro;

// Lets a PlaceRequest travel in a QVariant, which is how Qt Test stores a column's values. It has
// to stand at global scope and before requestedPlace_data, whose addColumn and QFETCH of this type
// would not compile without it.
Q_DECLARE_METATYPE(pelvoro::PlaceRequest)

class TestFirstFramePlacement : public QObject
{
    Q_OBJECT

private slots:
    // The expected places follow from half the leftover on each axis, with 2 more pixels taken off
    // the top, then a clamp to the available area. Where the frame is too large for that area, the
    // left and top edges win over the right and bottom ones.
    void centredPlace_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("at");
        const QRect xga(0, 0, 1024, 768);
        // Across, 1024 - 819 = 205, halved to 102; down, 768 - 436 = 332, halved to 166, less 2
        // gives 164.
        QTest::newRow("1024 x 768: centred, 2 pixels above the middle")
            << QSize(819, 436) << xga << xga << QPoint(102, 164);
        // Down, 768 - 437 = 331 halves to 165, less 2 gives 163; rounding up would give 164.
        QTest::newRow("an odd leftover is truncated")
            << QSize(820, 437) << xga << xga << QPoint(102, 163);
        // The leftover across is 800 - 819 = -19, so centring alone would put the left edge off
        // the screen; it is held at 0.
        QTest::newRow("800 x 600, narrower than the window: the left edge on the screen")
            << QSize(819, 436) << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QPoint(0, 80);
        QTest::newRow("640 x 480: the left edge on the screen, the top centred")
            << QSize(819, 436) << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480) << QPoint(0, 20);
        QTest::newRow("taller than the screen: the top edge on it")
            << QSize(819, 600) << QRect(0, 0, 1024, 500) << QRect(0, 0, 1024, 500)
            << QPoint(102, 0);
        // Centring gives (768 - 740) / 2 - 2 = 12, under the panel, so the top moves to 30. The
        // frame then ends at 770, past the bottom edge at 768: the top edge is the one kept in
        // view.
        QTest::newRow("a panel along the top: the top edge under it")
            << QSize(819, 740) << xga << QRect(0, 30, 1024, 738) << QPoint(102, 30);
        // Centring gives 32, which would end the frame at 732; the area ends at 700, so the top
        // goes up to 0.
        QTest::newRow("a panel along the bottom: the window above it")
            << QSize(819, 700) << xga << QRect(0, 0, 1024, 700) << QPoint(102, 0);
        QTest::newRow("a panel on the left of a narrow screen: the left edge beside it")
            << QSize(819, 436) << QRect(0, 0, 800, 600) << QRect(48, 0, 752, 600) << QPoint(48, 80);
        // Centring uses the whole screen, not the available area: the frame runs from 102 to 921,
        // short of the panel at 950, and so is not shifted.
        QTest::newRow("a window that fits beside a panel on the right stays centred")
            << QSize(819, 436) << xga << QRect(0, 0, 950, 768) << QPoint(102, 164);
    }
    void centredPlace()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, screen);
        QFETCH(QRect, available);
        QFETCH(QPoint, at);
        QCOMPARE(CentredPlace(frame, screen, available), at);
    }

    // The layout of 811 x 409 with scroll bars 14 pixels thick, in a window of natural client
    // size 817 x 409 unless a row says otherwise.
    void fittedClientSize_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("fitted");
        const QSize natural(817, 409);
        QTest::newRow("room for it: the natural size") << natural << QSize(1022, 700) << natural;
        QTest::newRow("room for it to the pixel: the natural size")
            << natural << natural << natural;
        // The room is narrower than the layout's 811, so a horizontal bar is needed, and its 14
        // pixels are added to the height: 409 + 14 = 423.
        QTest::newRow("800 x 600: as wide as the room, taller by the bar")
            << natural << QSize(798, 575) << QSize(798, 423);
        QTest::newRow("640 x 480: the same") << natural << QSize(638, 455) << QSize(638, 423);
        // 409 + 14 = 423 no longer fits in 415, so the height stops at the room's.
        QTest::newRow("too short for the bar too: the whole room, scrolling both ways")
            << natural << QSize(638, 415) << QSize(638, 415);
        // The mirror case: a height of 375 is under 409, so a vertical bar is needed, and the
        // width becomes 811 + 14 = 825 rather than the natural 817.
        QTest::newRow("short but wide: as tall as the room, wider by the bar")
            << natural << QSize(1278, 375) << QSize(825, 375);
        // The layout and its bar would want 825, but the room stops at 820.
        QTest::newRow("short and only just wider than the layout: the room's width")
            << natural << QSize(820, 375) << QSize(820, 375);
        QTest::newRow("426 x 341 at scale 3: the whole room")
            << natural << QSize(426, 320) << QSize(426, 320);
        // The natural width of 805 is under the layout's 811, yet it fits the room, so it is
        // neither widened nor given space for a bar.
        QTest::newRow("a natural size narrower than the layout that fits is kept")
            << QSize(805, 409) << QSize(1200, 900) << QSize(805, 409);
        QTest::newRow("no room at all: nothing") << natural << QSize(0, 0) << QSize(0, 0);
    }
    void fittedClientSize()
    {
        QFETCH(QSize, natural);
        QFETCH(QSize, room);
        QFETCH(QSize, fitted);
        QCOMPARE(FittedClientSize(natural, room, QSize(811, 409), 14), fitted);
    }

    void parseGeometry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("hasPlace");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("fromRight");
        QTest::addColumn<bool>("fromBottom");
        QTest::newRow("a size and a place: the place alone counts")
            << "300x200+0+0" << true << true << 0 << 0 << false << false;
        QTest::newRow("a place alone") << "+40+30" << true << true << 40 << 30 << false << false;
        // A minus sign is not kept in the number: the offset is stored as a positive distance, and
        // the flag says which edge it is measured from.
        QTest::newRow("from the right and bottom edges")
            << "-10-20" << true << true << 10 << 20 << true << true;
        QTest::newRow("an equals sign in front, as X11 allows")
            << "=800X600+5-6" << true << true << 5 << 6 << false << true;
        QTest::newRow("a size alone asks for no place")
            << "300x200" << true << false << 0 << 0 << false << false;
        QTest::newRow("words are refused") << "big" << false << false << 0 << 0 << false << false;
        QTest::newRow("one offset is refused")
            << "+10" << false << false << 0 << 0 << false << false;
        QTest::newRow("a size without its height is refused")
            << "300x+1+1" << false << false << 0 << 0 << false << false;
        QTest::newRow("a sign twice is refused")
            << "+-1+1" << false << false << 0 << 0 << false << false;
        QTest::newRow("trailing text is refused")
            << "+1+1px" << false << false << 0 << 0 << false << false;
        // A number this large makes the whole text invalid; it is not cut down to the screen.
        QTest::newRow("an offset beyond any screen is refused")
            << "+9999999+0" << false << false << 0 << 0 << false << false;
    }

    void parseGeometry()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(bool, hasPlace);
        // The result is an optional within an optional: the outer one is empty for text that is
        // refused, the inner one for a valid geometry that names no place.
        const auto parsed = ParseGeometry(text.toStdString());
        QCOMPARE(parsed.has_value(), valid);
        // A refused text has nothing inside to look at, and dereferencing the empty outer optional
        // would be undefined. The check of hasPlace below protects the inner one in the same way.
        if (!valid)
            return;
        QCOMPARE(parsed->has_value(), hasPlace);
        if (!hasPlace)
            return;
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, fromRight);
        QFETCH(bool, fromBottom);
        QCOMPARE(**parsed, (PlaceRequest{x, y, fromRight, fromBottom}));
    }

    void takeGeometryOption_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<bool>("error");
        QTest::newRow("taken out, the other options left")
            << QStringList{"-style", "fusion", "-geometry", "+1+2"}
            << QStringList{"-style", "fusion"} << true << false;
        QTest::newRow("-qwindowgeometry read the same way")
            << QStringList{"-qwindowgeometry", "10x10+3+4"} << QStringList{} << true << false;
        // The toolkit reads an option with two dashes as with one.
        QTest::newRow("--geometry with two dashes taken as -geometry")
            << QStringList{"--geometry", "300x200+1+2", "-reverse"} << QStringList{"-reverse"}
            << true << false;
        QTest::newRow("--qwindowgeometry with two dashes taken as -qwindowgeometry")
            << QStringList{"--qwindowgeometry", "300x200"} << QStringList{} << false << false;
        // On an error the option and its value stay in the arguments, unlike a valid one, which is
        // removed.
        QTest::newRow("--geometry with a value that is no geometry is an error")
            << QStringList{"--geometry", "huge"} << QStringList{"--geometry", "huge"} << false
            << true;
        // Neither a place nor an error: the option is consumed all the same, so the arguments left
        // are empty.
        QTest::newRow("a size alone is taken and places nothing")
            << QStringList{"-geometry", "300x200"} << QStringList{} << false << false;
        QTest::newRow("a value that is no geometry is an error")
            << QStringList{"-geometry", "huge", "-reverse"}
            << QStringList{"-geometry", "huge", "-reverse"} << false << true;
    }

    void takeGeometryOption()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, left);
        QFETCH(bool, placed);
        QFETCH(bool, error);
        // The first entry stands for the program name, as in main; the comparison of what is left
        // therefore starts at index 1.
        std::vector<std::string> storage{"pelvoro"};
        for (const QString& a : args)
            storage.push_back(a.toStdString());
        // The pointers are gathered only once storage is complete, since a later push_back could
        // move the strings and leave them dangling.
        std::vector<char*> argv;
        for (std::string& a : storage)
            argv.push_back(a.data());
        // Closes the array as main's argv is closed; the last check of the test wants the null at
        // argv[argc] again after argc has shrunk.
        argv.push_back(nullptr);
        int argc = static_cast<int>(storage.size());
        // The call edits argc and the array in place, so both are read again below to see what is
        // left.
        const GeometryOption option = TakeGeometryOption(argc, argv.data());
        QCOMPARE(!option.Error.empty(), error);
        QCOMPARE(option.Place.has_value(), placed);
        QStringList rest;
        for (int i = 1; i < argc; ++i)
            rest << QString::fromUtf8(argv[static_cast<std::size_t>(i)]);
        QCOMPARE(rest, left);
        QCOMPARE(argv[static_cast<std::size_t>(argc)], nullptr);
    }

    void requestedPlace_data()
    {
        QTest::addColumn<PlaceRequest>("request");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("from the top left")
            << PlaceRequest{40, 30} << QRect(0, 0, 1024, 768) << QPoint(40, 30);
        // Measured to the frame's far edges: 1024 - 820 - 10 = 194 across and 768 - 434 - 20 = 314
        // down.
        QTest::newRow("from the right and bottom edges")
            << PlaceRequest{10, 20, true, true} << QRect(0, 0, 1024, 768) << QPoint(194, 314);
        // 900 would push the 820 wide frame off the screen; the furthest left edge that keeps it
        // whole is 1024 - 820 = 204.
        QTest::newRow("beyond the right edge: kept on the screen")
            << PlaceRequest{900, 0} << QRect(0, 0, 1024, 768) << QPoint(204, 0);
        QTest::newRow("under a panel along the top: below it")
            << PlaceRequest{0, 0} << QRect(0, 30, 1024, 738) << QPoint(0, 30);
    }

    void requestedPlace()
    {
        QFETCH(PlaceRequest, request);
        QFETCH(QRect, available);
        QFETCH(QPoint, at);
        // The frame size and the screen are the same for each row; only the request and the
        // available area vary.
        QCOMPARE(RequestedPlace(request, QSize(820, 434), QRect(0, 0, 1024, 768), available), at);
    }

    // The window itself: its frame where the request says, its layout's size kept.
    void windowStandsWhereAsked()
    {
        // The request is state kept outside the window, so it is set before the window is built
        // and shown. The guard clears it on each way out, including the early return of a failed
        // check, so that it cannot place a window of a later test.
        SetFirstFrameRequest(PlaceRequest{30, 40});
        const auto reset = qScopeGuard([] { SetFirstFrameRequest(std::nullopt); });
        test::Windows w(QStringLiteral(PELVORO_DATA_DIR));
        QVERIFY(w.Show());
        // Retried because a window manager may place the frame some time after the window is
        // shown.
        QTRY_COMPARE(w.Main().frameGeometry().topLeft(), QPoint(30, 40));
        QCOMPARE(w.Main().height(), 409);
    }
};

// Supplies main with a QApplication, which the widgets of windowStandsWhereAsked need. The moc
// output is included after it because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_MAIN(TestFirstFramePlacement)
#include "firstframeplacement_test.moc"
