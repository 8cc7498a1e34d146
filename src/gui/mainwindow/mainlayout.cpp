// SPDX-License-Identifier: MIT
#include "gui/mainwindow/mainlayout.h"

#include "core/search/search.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/clicklabel.h"
#include "gui/widgets/codeedit.h"
#include "gui/widgets/drawnrect.h"
#include "gui/widgets/fonts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPalette>
#include <QSlider>

#include <optional>

namespace pelvoro
{
namespace
{

using C = LayoutColour;
using K = ControlKind;

// Each font keeps the address of its face, not a copy of the text, so the face is read only when
// FontOf runs and must outlive the rows.
const LayoutFont Kai32{&KaiFace, 32};
const LayoutFont Ming16{&MingFace, 16};
const LayoutFont Arial32{&ArialFace, 32};
const LayoutFont WindowFont{};

// Finds the widget a row's control is made in by the object name that BuildLayout gave it. The
// parent's row must therefore come earlier in the list, and its control must be a direct child of
// window: a name that is not found gives null, and the control would be made with no parent.
QWidget* ParentOf(QWidget* window, const LayoutRow& row)
{
    if (!row.Parent)
        return window;
    return window->findChild<QWidget*>(QLatin1String(row.Parent), Qt::FindDirectChildrenOnly);
}

// Changes one role in a copy of the widget's palette and sets the copy back, so the other roles
// keep their colours.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette p = widget->palette();
    p.setColor(role, colour);
    widget->setPalette(p);
}

ClickLabel* MakeLabel(QWidget* parent, const LayoutRow& row, const QFont& font,
                      const QPalette& palette)
{
    auto* label = new ClickLabel(parent);
    label->setFont(font);
    label->setTextColour(ColourOf(row.Colour, palette));
    label->setText(row.Text);
    label->move(row.Place.topLeft());
    // A width and height of 0 make a QRect invalid, which is how a row asks for a label sized to
    // its text: labelExact {5, 47, 0, 0} takes this size from its text, while btnExactUp, 61 x 21,
    // is fixed and centred. The top left is used in both cases.
    if (row.Place.isValid()) {
        label->resize(row.Place.size());
        label->setAlignment(Qt::AlignCenter);
    } else {
        label->setAutoSize(true);
    }
    // Set last, so that a row's own alignment replaces the centring of a fixed label. Without one,
    // an auto-sized label keeps its default.
    if (row.Align)
        label->setAlignment(row.Align);
    // Labels without a Back, such as those over the title rectangles, must not get here: ColourOf
    // gives an invalid colour for None.
    if (row.Back != C::None)
        label->setOpaque(ColourOf(row.Back, palette));
    return label;
}

CodeEdit* MakeCodeBox(QWidget* parent, const LayoutRow& row, const QFont& font,
                      const QPalette& palette)
{
    auto* edit = new CodeEdit(parent);
    edit->setGeometry(row.Place);
    // The box is 3 pixels high, so a frame would use up the height the bar is seen in.
    edit->setFrame(false);
    edit->setFont(font);
    // Text at the top: the three-pixel bar shows the empty band above the capitals, so the
    // box is seen as a red caret and nothing else.
    edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette p = edit->palette();
    // Base is the field's background, so for edtInput the bar is red (Back) and its text navy
    // (Colour).
    p.setColor(QPalette::Base, ColourOf(row.Back, palette));
    p.setColor(QPalette::Text, ColourOf(row.Colour, palette));
    edit->setPalette(p);
    return edit;
}

QLabel* MakePicture(QWidget* parent, const LayoutRow& row)
{
    auto* picture = new QLabel(parent);
    picture->setGeometry(row.Place);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The geometry has to be set before this, since the pixmap is made for the label's size. The
    // pixel ratio goes with it for scaled screens.
    picture->setPixmap(LogoPixmap(picture->size(), picture->devicePixelRatio()));
    return picture;
}

QSlider* MakeSlider(QWidget* parent, const LayoutRow& row)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    // The range comes before the value, because setValue clamps to the range in force, which is 0
    // to 99 on a new slider.
    slider->setRange(MinStrokes, MaxStrokes);
    // The row holds the position as text: MinStrokes for tbStart and MaxStrokes for tbEnd, so the
    // two sliders start at opposite ends. Text that is no number would read as 0 and be brought
    // into the range.
    slider->setValue(row.Text.toInt());
    slider->setPageStep(2);
    slider->setGeometry(row.Place);
    return slider;
}

QCheckBox* MakeCheckBox(QWidget* parent, const LayoutRow& row, const QFont& font,
                        const QPalette& palette)
{
    auto* box = new QCheckBox(row.Text, parent);
    box->setGeometry(row.Place);
    box->setFont(font);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, ColourOf(row.Back, palette));
    p.setColor(QPalette::WindowText, ColourOf(row.Colour, palette));
    box->setPalette(p);
    // A button's own background role is the button face.
    box->setBackgroundRole(QPalette::Window);
    // Without this Qt would not paint the Window colour set above behind the box.
    box->setAutoFillBackground(true);
    return box;
}

// Turns one row into a widget, leaving its name and tooltip to BuildLayout. The switch has no
// default, so a new ControlKind needs its own case here: a kind that falls through gives null,
// which BuildLayout does not expect.
QWidget* MakeControl(QWidget* window, const LayoutRow& row)
{
    QWidget* parent = ParentOf(window, row);
    const QPalette& palette = window->palette();
    switch (row.Kind) {
    case K::Rectangle: {
        const QColor fill = ColourOf(row.Back, palette);
        // An invalid colour stands for no fill, so boxExact and boxDisplay, whose Back is None,
        // are outlines only, while titleExact is filled light green.
        auto* rect = new DrawnRect(ColourOf(row.Colour, palette),
                                   fill.isValid() ? std::optional(fill) : std::nullopt, parent);
        rect->setGeometry(row.Place);
        return rect;
    }
    case K::Label:
        return MakeLabel(parent, row, FontOf(row.Font, window), palette);
    case K::CodeBox:
        return MakeCodeBox(parent, row, FontOf(row.Font, window), palette);
    case K::Panel: {
        auto* panel = new QWidget(parent);
        SetColour(panel, QPalette::Window, ColourOf(row.Back, palette));
        panel->setAutoFillBackground(true);
        panel->setGeometry(row.Place);
        return panel;
    }
    case K::Picture:
        return MakePicture(parent, row);
    case K::Slider:
        return MakeSlider(parent, row);
    case K::CheckBox:
        return MakeCheckBox(parent, row, FontOf(row.Font, window), palette);
    }
    return nullptr;
}

} // namespace

// Gives fixed colours for all but ButtonFace and WindowText, which are read from palette at the
// moment of the call: a control coloured from them does not follow a later change of the window's
// palette by itself. None gives an invalid QColor, which callers must test for before painting
// with it.
QColor ColourOf(LayoutColour colour, const QPalette& palette)
{
    switch (colour) {
    case C::None:
        return {};
    case C::LightGreen:
        return {172, 255, 172};
    case C::SeaBlue:
        return {0, 128, 192};
    case C::DeepBlue:
        return {0, 64, 128};
    case C::Cream:
        return {255, 251, 240};
    case C::Navy:
        return {0, 0, 128};
    case C::Blue:
        return {0, 0, 255};
    case C::Red:
        return {255, 0, 0};
    case C::Grey:
        return {128, 128, 128};
    case C::ButtonFace:
        return palette.color(QPalette::Button);
    case C::WindowText:
        return palette.color(QPalette::WindowText);
    }
    return {};
}

QFont FontOf(const LayoutFont& font, const QWidget* window)
{
    // Pixels counts only with a face: WindowFont has neither and takes the window's font whole.
    return font.Face ? FaceFont(*font.Face, font.Pixels) : window->font();
}

// The rows are built on the first call and live until the program ends, so callers may keep the
// reference. The order matters twice: for what lies on top, and because a row that names a Parent
// must follow that parent, as imgLogo follows paneExact and txtFooter follows Panel1.
const QList<LayoutRow>& MainLayout()
{
    // Neighbouring rectangles overlap by one pixel so that their outlines share a line: titleExact
    // covers x 0 to 270 and titleDisplay starts at 270. Likewise the title row covers y 47 to 80
    // and the boxes under it start at 80. Moving one rectangle means moving its neighbours too.
    static const QList<LayoutRow> rows{
        // Drawn items first: the controls that are windows of their own lie above all of them.
        {"titleExact", K::Rectangle, nullptr, {0, 47, 271, 34}, {}, C::SeaBlue, C::LightGreen},
        {"titleDisplay", K::Rectangle, nullptr, {270, 47, 541, 34}, {}, C::DeepBlue, C::LightGreen},
        {"InputBox", K::Rectangle, nullptr, {170, 0, 641, 48}, {}, C::Red, C::Cream},
        {"Shape1", K::Rectangle, nullptr, {0, 0, 171, 48}, {}, C::Red, C::LightGreen},
        {"Label2",
         K::Label,
         nullptr,
         {305, 5, 0, 0},
         Kai32,
         C::Navy,
         C::None,
         QStringLiteral("同碼字"),
         QStringLiteral("編碼與輸入完全一樣")},
        {"Label1",
         K::Label,
         nullptr,
         {5, 5, 0, 0},
         Kai32,
         C::Navy,
         C::None,
         QStringLiteral("請輸入字碼")},
        {"edtInputChar",
         K::Label,
         nullptr,
         {175, 5, 0, 0},
         Arial32,
         C::Navy,
         C::None,
         {},
         {},
         Qt::AlignLeft | Qt::AlignVCenter},
        {"labelExact",
         K::Label,
         nullptr,
         {5, 47, 0, 0},
         Kai32,
         C::Navy,
         C::None,
         QStringLiteral("順碼字"),
         QStringLiteral("當中有編碼與輸入字碼次序一致")},
        {"btnExactUp",
         K::Label,
         nullptr,
         {130, 55, 61, 21},
         Ming16,
         C::Navy,
         C::None,
         QStringLiteral("上一頁")},
        {"btnExactDown",
         K::Label,
         nullptr,
         {195, 55, 61, 21},
         Ming16,
         C::Navy,
         C::None,
         QStringLiteral("下一頁")},
        {"txtDisplay",
         K::Label,
         nullptr,
         {560, 47, 0, 0},
         Kai32,
         C::Navy,
         C::None,
         QStringLiteral("近碼字"),
         QStringLiteral("不考慮次序，顯示當中有輸入的字碼")},
        {"btnDisplayUp",
         K::Label,
         nullptr,
         {660, 55, 61, 21},
         Ming16,
         C::Navy,
         C::None,
         QStringLiteral("上一頁")},
        {"btnDisplayDown",
         K::Label,
         nullptr,
         {725, 55, 61, 21},
         Ming16,
         C::Navy,
         C::None,
         QStringLiteral("下一頁")},
        {"boxExact", K::Rectangle, nullptr, {0, 80, 271, 301}, {}, C::SeaBlue, C::None},
        {"boxDisplay", K::Rectangle, nullptr, {270, 80, 541, 301}, {}, C::DeepBlue, C::None},
        {"txtStart",
         K::Label,
         nullptr,
         {780, 1, 30, 23},
         WindowFont,
         C::WindowText,
         C::ButtonFace,
         QStringLiteral("1")},
        {"txtEnd",
         K::Label,
         nullptr,
         {780, 24, 30, 23},
         WindowFont,
         C::WindowText,
         C::ButtonFace,
         QStringLiteral("48")},
        {"edtInput", K::CodeBox, nullptr, {175, CaretTop, 22, 3}, Arial32, C::Navy, C::Red},
        {"paneExact", K::Panel, nullptr, {2, 81, 269, 299}, {}, C::None, C::Cream},
        {"imgLogo",
         K::Picture,
         "paneExact",
         {2, 233, 56, 66},
         {},
         C::None,
         C::None,
         {},
         QStringLiteral("歡迎瀏覽作者的倉頡輸入法教學網頁")},
        {"txtProgrammer",
         K::Label,
         "paneExact",
         {59, 287, 0, 0},
         {&MingFace, 12},
         C::Grey,
         C::Cream,
         QStringLiteral("程式編寫：Brellwick")},
        {"paneSimiliar", K::Panel, nullptr, {271, 81, 539, 299}, {}, C::None, C::Cream},
        {"tbStart",
         K::Slider,
         nullptr,
         {565, 1, 216, 23},
         {},
         C::None,
         C::None,
         QString::number(MinStrokes)},
        {"tbEnd",
         K::Slider,
         nullptr,
         {565, 24, 216, 23},
         {},
         C::None,
         C::None,
         QString::number(MaxStrokes)},
        {"cbHeadOrder",
         K::CheckBox,
         nullptr,
         {280, 55, 97, 17},
         Ming16,
         C::Navy,
         C::LightGreen,
         QStringLiteral("頭順")},
        {"Panel1", K::Panel, nullptr, {0, 384, 854, FooterHeight}, {}, C::None, C::ButtonFace},
        {"txtFooter",
         K::Label,
         "Panel1",
         {5, 2, 0, 0},
         {&MingFace, 15},
         C::Navy,
         C::ButtonFace,
         QStringLiteral("倉頡字碼查詢　Brellwick 編寫於 2026 年，歡迎複製作教學之用")},
        {"btnPractice",
         K::Label,
         "Panel1",
         {PracticeLeft, 2, 0, 0},
         {&MingFace, 15},
         C::Blue,
         C::ButtonFace,
         QStringLiteral("練習"),
         QStringLiteral("練習打字碼：看字打出它的倉頡碼，錯了再練（Ctrl+P）")},
    };
    return rows;
}

void BuildLayout(QWidget* window, const QList<LayoutRow>& rows)
{
    for (const LayoutRow& row : rows) {
        // Made with the window as it stands after the earlier rows, so the panels those made can
        // already be found as parents.
        QWidget* control = MakeControl(window, row);
        // Must be done before the next row is made: ParentOf finds a panel by this name alone.
        control->setObjectName(QLatin1String(row.Name));
        if (!row.ToolTip.isEmpty())
            control->setToolTip(row.ToolTip);
    }
}

// Three slots of 90 make 270 pixels, the width of paneExact and one more. The empty second member
// leaves Strokes with a null Array, so code that makes the labels must test it before using the
// name.
const PaneGrid& ExactGrid()
{
    static const PaneGrid grid{
        3,
        {"txtExact", {&MingFace, PointsToPixels(20)}, C::Blue, {0, 0}, true},
        {},
        {"tailExact", {&ArialFace, PointsToPixels(12)}, C::Navy, {28, 6}, true},
    };
    return grid;
}

// Six slots of 90 make 540 pixels, one more than paneSimiliar is wide. The stroke count and the
// code share the space right of the character, both at x 28, one at the slot's top and the other
// 12 pixels lower. Only the character answers clicks here, while in ExactGrid the code does too.
const PaneGrid& SimiliarGrid()
{
    static const PaneGrid grid{
        6,
        {"txtSimiliar", {&MingFace, PointsToPixels(20)}, C::Blue, {0, 0}, true},
        {"nbrSimiliar", {&ArialFace, PointsToPixels(9)}, C::Navy, {28, 0}, false},
        {"tailSimiliar", {&ArialFace, PointsToPixels(11)}, C::Navy, {28, 12}, false},
    };
    return grid;
}

// The offset is one step left of the first label, as i counts from 1: label 1 stands at x 380 + 40
// = 420, inside SameListArea, which starts at 410. Label 6 stands at 620, and its step ends at
// 660, the area's right edge.
const SlotLabelRow& SameLabels()
{
    static const SlotLabelRow row{
        "txtSame", {&KaiFace, PointsToPixels(24)}, C::Red, {380, 7}, true};
    return row;
}

// Slots count from 1, row by row. With 3 columns, slot 7 gives column 6 % 3 = 0 and row 6 / 3 = 2,
// so (0, 60); with 6 columns, slot 8 gives (90, 30), and a label with offset {28, 12} stands at
// (118, 42). An i of 0 would give x -90, left of the pane, and columns must not be 0.
QPoint SlotPlace(int i, int columns)
{
    return {90 * ((i - 1) % columns), 30 * ((i - 1) / columns)};
}

} // namespace pelvoro
