// SPDX-License-Identifier: MIT
// What assistive technology reads of the program's own widgets: the labels' roles, names and
// press action, the lists they are items of, the focus mark, the announcer and the names of
// the window's controls.
#include "gui/accessibility/accessibility.h"
#include "gui/accessibility/accessiblenames.h"
#include "gui/accessibility/announcer.h"
#include "gui/widgets/itemlist.h"
#include "gui/windowfixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QImage>
#include <QSignalSpy>

#include <cmath>
#include <vector>

using namespace pelvoro;
using namespace pelvoro::test;

// Builds panes of labels and lists, or the program's whole window, and reads them back through
// QAccessible's interfaces, so that roles, names and actions are compared as a screen reader gets
// them. The label tests share PlacedLabel, which turns the Place of a data row into a small widget
// tree. Two tests look past the interfaces: the focus mark is judged by the pixels of a grabbed
// label, and the announcer also by the show events a ShowCounter sees. InstallAccessibility runs
// in initTestCase, ahead of every query. The declaration here lets a Role be a column of the data
// rows.
Q_DECLARE_METATYPE(QAccessible::Role)

namespace
{

// Its relative luminance is about 0.965, so a colour reaches 3 : 1 against it only with a
// luminance of about 0.288 or less.
const QColor Cream(255, 251, 240);

// Two independent choices in one value: whether the label is in a list, and whether its click is
// connected. The data rows carry it as an int and the tests cast it back.
enum class Place { Alone, Clickable, InList, ClickableInList };

// A label placed as the row asks, on a cream pane; the pane owns it.
ClickLabel* PlacedLabel(QWidget& pane, Place place, const QString& text)
{
    QWidget* parent = &pane;
    ItemList* list = nullptr;
    if (place == Place::InList || place == Place::ClickableInList) {
        list = new ItemList(QStringLiteral("順碼字"), &pane);
        parent = list;
    }
    auto* label = new ClickLabel(parent);
    label->setText(text);
    if (list)
        list->addItem(label);
    // The slot does nothing; being connected is what counts. This connection is the only
    // difference between the rows that expect static text and a button, or an item without and
    // with a press action.
    if (place == Place::Clickable || place == Place::ClickableInList)
        QObject::connect(label, &ClickLabel::clicked, &pane, [] {});
    return label;
}

// The relative luminance of a colour, as the contrast ratio of WCAG 2 defines it.
double Luminance(const QColor& colour)
{
    // Turns an 8-bit channel into linear light. Values up to 10 take the straight branch (10 / 255
    // = 0.0392), larger ones the power curve: 240 becomes 0.941 and then about 0.871.
    const auto channel = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

// The lighter colour goes on top, so the order of the arguments does not matter. The result runs
// from 1 for equal colours to 21 for black on white; the 0.05 also keeps the divisor above zero
// for black.
double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels on the label's edge, where the focus mark is drawn and no text reaches.
std::vector<QColor> EdgePixels(const QImage& image)
{
    // Top and bottom rows first, then the left and right columns. Corners come in twice, which
    // does no harm because the caller judges each pixel by itself.
    std::vector<QColor> pixels;
    for (int x = 0; x < image.width(); ++x) {
        pixels.push_back(image.pixelColor(x, 0));
        pixels.push_back(image.pixelColor(x, image.height() - 1));
    }
    for (int y = 0; y < image.height(); ++y) {
        pixels.push_back(image.pixelColor(0, y));
        pixels.push_back(image.pixelColor(image.width() - 1, y));
    }
    return pixels;
}

// Counts the times a widget comes to show, which is when a notification is spoken.
class ShowCounter : public QObject
{
public:
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        // False passes the event on, so the watched widget still handles its own show; true would
        // swallow it.
        return false;
    }
};

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallAccessibility(); }

    void labelHasTheRoleOfTheWidgetItStandsFor_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<bool>("pressable");
        QTest::newRow("a label whose click nobody takes is static text")
            << int(Place::Alone) << QAccessible::StaticText << false;
        QTest::newRow("a label whose click is taken is a button")
            << int(Place::Clickable) << QAccessible::Button << true;
        QTest::newRow("a label in a list is an item of it")
            << int(Place::InList) << QAccessible::ListItem << false;
        // Being in a list decides the role even when the click is taken. That the item can be
        // pressed shows only in its actions.
        QTest::newRow("a clickable label in a list is an item that can be pressed")
            << int(Place::ClickableInList) << QAccessible::ListItem << true;
    }
    void labelHasTheRoleOfTheWidgetItStandsFor()
    {
        QFETCH(int, place);
        QFETCH(QAccessible::Role, role);
        QFETCH(bool, pressable);
        QWidget pane;
        ClickLabel* label = PlacedLabel(pane, Place(place), QStringLiteral("倉"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
        QVERIFY(iface);
        QCOMPARE(iface->role(), role);
        // The action interface is expected for static text too. A label that cannot be pressed is
        // told by the press action missing from the names, not by a null interface.
        QAccessibleActionInterface* actions = iface->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
                 pressable);
    }

    void pressingALabelClicksIt_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("clicks");
        QTest::newRow("a button is clicked once by one press") << int(Place::Clickable) << 1;
        QTest::newRow("a list item is clicked once by one press")
            << int(Place::ClickableInList) << 1;
    }
    void pressingALabelClicksIt()
    {
        QFETCH(int, place);
        QFETCH(int, clicks);
        QWidget pane;
        ClickLabel* label = PlacedLabel(pane, Place(place), QStringLiteral("倉"));
        // The spy listens to the label's own signal, while the press goes in through the
        // accessible action, with no mouse event involved. The count is read without waiting, so
        // the click must be emitted before doAction returns.
        QSignalSpy spy(label, &ClickLabel::clicked);
        QAccessible::queryAccessibleInterface(label)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        QCOMPARE(spy.count(), clicks);
    }

    void labelIsReadByItsNameOrItsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("readName");
        QTest::addColumn<QString>("readDescription");
        QTest::newRow("a label without a name is read by its text")
            << "倉" << QString() << "倉" << QString();
        QTest::newRow("the owner's name is read instead of the text")
            << "倉"
            << "倉 OIAR 10 畫"
            << "倉 OIAR 10 畫" << QString();
        // A placeholder's own text stays its name, and the hint on what to type goes into the
        // description. In the rows above, the description is empty.
        QTest::newRow("the one-letter placeholder is read as a placeholder")
            << "最少一碼" << QString() << "最少一碼"
            << "提示：最少輸入一個字碼字母";
        QTest::newRow("the two-letter placeholder is read as a placeholder")
            << "最少兩碼" << QString() << "最少兩碼"
            << "提示：最少輸入兩個字碼字母";
    }
    void labelIsReadByItsNameOrItsText()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, readName);
        QFETCH(QString, readDescription);
        QWidget pane;
        ClickLabel* label = PlacedLabel(pane, Place::Clickable, text);
        // For the rows without a name this sets an empty string, which must count as no name and
        // fall back to the text.
        label->setAccessibleName(name);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(iface->text(QAccessible::Name), readName);
        QCOMPARE(iface->text(QAccessible::Description), readDescription);
    }

    void listHoldsTheItemsThatShowSomething_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("three characters of thirty slots are three items")
            << QStringList{"日", "明", "昌", "", ""} << QStringList{"日", "明", "昌"};
        QTest::newRow("an empty list has no items") << QStringList{"", ""} << QStringList{};
        // Child indexes count only the filled slots: 月 in slot 1 is child 0 and 朋 in slot 3 is
        // child 1.
        QTest::newRow("items keep the order of their slots, gaps left out")
            << QStringList{"", "月", "", "朋"} << QStringList{"月", "朋"};
    }
    void listHoldsTheItemsThatShowSomething()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, items);
        QWidget pane;
        auto* list = new ItemList(QStringLiteral("近碼字"), &pane);
        for (const QString& text : texts) {
            auto* label = new ClickLabel(list);
            label->setText(text);
            // Labels without text are added as well, so leaving them out is up to the list's
            // accessible interface and not to this loop.
            list->addItem(label);
        }
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(iface->role(), QAccessible::List);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("近碼字"));
        QStringList read;
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* item = iface->child(i);
            read << item->text(QAccessible::Name);
            // Moving up from an item must lead back to this very list, and the item's index must
            // be the one it was fetched by, or a reader stepping through the items would lose its
            // place.
            QCOMPARE(item->parent(), iface);
            QCOMPARE(iface->indexOfChild(item), i);
        }
        QCOMPARE(read, items);
    }

    void focusMarkIsDrawnOnlyWithTheFocus_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::newRow("a label without the focus draws nothing on its edge") << false;
        QTest::newRow("the focused label is ringed in a colour of 3 : 1 against the pane") << true;
    }
    void focusMarkIsDrawnOnlyWithTheFocus()
    {
        QFETCH(bool, focused);
        QWidget pane;
        pane.setGeometry(100, 100, 200, 100);
        QPalette palette = pane.palette();
        // Child widgets take over the pane's palette, so the label, grabbed on its own, is
        // expected to have the same cream behind its text.
        palette.setColor(QPalette::Window, Cream);
        pane.setPalette(palette);
        pane.setAutoFillBackground(true);
        ClickLabel* label = PlacedLabel(pane, Place::Clickable, QStringLiteral("倉"));
        label->setTextColour(QColor(0, 0, 255));
        // Large enough for one centred character to stay clear of the outermost pixels; a glyph
        // reaching them would fail the row without focus.
        label->setGeometry(20, 20, 60, 40);
        label->setAlignment(Qt::AlignCenter);
        // As in today's window, the label takes no focus unless its owner lets it.
        if (focused)
            label->setFocusPolicy(Qt::StrongFocus);
        pane.show();
        // A widget has the focus only while its window is active, so the focus is set after this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&pane));
        if (focused)
            label->setFocus();
        QTRY_COMPARE(label->hasFocus(), focused);
        // The geometry is compared around the grab because drawing the mark must not move or
        // resize the label.
        const QRect before = label->geometry();
        const QImage image = label->grab().toImage();
        QCOMPARE(label->geometry(), before);
        // Every edge pixel has to pass, so the ring must be closed: a single gap left in cream has
        // a contrast of 1 and fails.
        for (const QColor& pixel : EdgePixels(image)) {
            if (focused)
                QVERIFY2(Contrast(pixel, Cream) >= 3.0, qPrintable(pixel.name()));
            else
                QCOMPARE(pixel.name(), Cream.name());
        }
    }

    void announcerTellsTheLastTextOfATurnOnce_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("one text is told once") << QStringList{"順碼字 3 個"};
        QTest::newRow("of two texts in one turn only the last is told")
            << QStringList{"順碼字 3 個", "近碼字 12 個"};
    }
    void announcerTellsTheLastTextOfATurnOnce()
    {
        QFETCH(QStringList, texts);
        QWidget window;
        auto* announcer = new Announcer(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ShowCounter counter;
        // Installed once the window is up, so only shows caused by the announcements are counted.
        announcer->installEventFilter(&counter);
        for (const QString& text : texts)
            announcer->announce(text);
        // Nothing may show while announce is still being called. The telling waits for the event
        // loop, which is how a later text of the same turn can replace an earlier one.
        QCOMPARE(counter.shows, 0);
        QTRY_COMPARE(announcer->announced(), texts.last());
        // Handles what is still queued, so that a second show, one for each of two texts, would be
        // counted before the comparison with 1.
        QCoreApplication::processEvents();
        QCOMPARE(counter.shows, 1);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(iface->role(), QAccessible::Notification);
        QCOMPARE(iface->text(QAccessible::Name), texts.last());
        // The announcer is there to be read, not seen, and takes up no room in the window.
        QCOMPARE(announcer->size(), QSize(0, 0));
    }

    // The input line is one run of text, the offset after its last letter included: a run
    // that ends where it starts makes a screen reader read the text a letter short.
    void inputLineIsOneRunOfItsText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("three letters are one run of three") << "hqi";
        QTest::newRow("one letter is one run of one") << "a";
        QTest::newRow("no letter is an empty run") << "";
    }
    void inputLineIsOneRunOfItsText()
    {
        QFETCH(QString, typed);
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type(typed);
        // The line holds capitals whatever case was typed: "hqi" is read back as "HQI".
        const QString input = typed.toUpper();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w.Input());
        QVERIFY(iface && iface->textInterface() && iface->editableTextInterface());
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QAccessibleTextInterface* text = iface->textInterface();
        QCOMPARE(text->characterCount(), input.size());
        QCOMPARE(text->text(0, -1), input);
        QCOMPARE(iface->text(QAccessible::Value), input);
        // The offset equal to the length is asked too: for three letters, offsets 0 to 3 must all
        // answer the run 0 to 3, and for no letters offset 0 answers 0 to 0.
        for (int offset = 0; offset <= input.size(); ++offset) {
            // No run can start or end at -2, so a call that leaves these untouched fails the
            // comparison.
            int start = -2;
            int end = -2;
            text->attributes(offset, &start, &end);
            QCOMPARE(QPoint(start, end), QPoint(0, static_cast<int>(input.size())));
        }
    }

    void everyControlIsNamed_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::newRow("the window is a frame named for the program")
            << "CJmainscreen"
            << "倉頡字碼查詢" << QAccessible::Window;
        QTest::newRow("the input line is named by the window's own request")
            << "edtInput"
            << "請輸入字碼" << QAccessible::EditableText;
        QTest::newRow("the lower stroke slider is named") << "tbStart"
                                                          << "筆畫由" << QAccessible::Slider;
        QTest::newRow("the upper stroke slider is named") << "tbEnd"
                                                          << "筆畫至" << QAccessible::Slider;
        QTest::newRow("the head-order box keeps its text") << "cbHeadOrder"
                                                           << "頭順" << QAccessible::CheckBox;
        // Both panes have a previous and a next page button, so the pane's name comes first to
        // tell them apart when they are read out of context.
        QTest::newRow("the ordered pane's previous page is a button named with its pane")
            << "btnExactUp"
            << "順碼字 上一頁" << QAccessible::Button;
        QTest::newRow("the ordered pane's next page is a button named with its pane")
            << "btnExactDown"
            << "順碼字 下一頁" << QAccessible::Button;
        QTest::newRow("the near pane's previous page is a button named with its pane")
            << "btnDisplayUp"
            << "近碼字 上一頁" << QAccessible::Button;
        QTest::newRow("the near pane's next page is a button named with its pane")
            << "btnDisplayDown"
            << "近碼字 下一頁" << QAccessible::Button;
        QTest::newRow("the enlarged view is a window named for what it shows")
            << "ShowSelectChar"
            << "放大字" << QAccessible::Window;
        QTest::newRow("the copy menu is named for what it does")
            << "CopyMenu"
            << "複製" << QAccessible::PopupMenu;
    }
    void everyControlIsNamed()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, name);
        QFETCH(QAccessible::Role, role);
        Windows w(SmallTable());
        NameControls(&w.Main());
        // The first row names the main window itself, which is taken directly; the others are
        // looked up by object name. The window is not shown by this test, so names must be there
        // before that.
        QWidget* control = objectName == w.Main().objectName() ? &w.Main() : w.Find(objectName);
        QVERIFY(control);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        QCOMPARE(iface->text(QAccessible::Name), name);
        // The wording of the description is left open; it only has to exist.
        QVERIFY(!iface->text(QAccessible::Description).isEmpty());
        QCOMPARE(iface->role(), role);
    }
};

QTEST_MAIN(TestAccessibility)
#include "accessibility_test.moc"
