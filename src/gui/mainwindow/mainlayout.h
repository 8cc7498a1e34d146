// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QPalette;
class QWidget;

namespace pelvoro
{

// The colours the window is laid out with; the last two are the palette's.
enum class LayoutColour {
    None,
    LightGreen,
    SeaBlue,
    DeepBlue,
    Cream,
    Navy,
    Blue,
    Red,
    Grey,
    ButtonFace,
    WindowText,
};
QColor ColourOf(LayoutColour colour, const QPalette& palette);

enum class ControlKind {
    Rectangle, // a drawn outline; Back is its fill
    Label,     // sized to text unless its rectangle has a size; Back makes it opaque
    CodeBox,   // the input line's box; Back is its base
    Panel,     // a plain panel of colour Back
    Picture,   // the logo
    Slider,    // a stroke-count slider; Text is its position
    CheckBox,
};

// A face and a character height in pixels; no face: the window's own font.
struct LayoutFont {
    const QString* Face = nullptr;
    int Pixels = 0;
};

// One fixed control of the main window. Controls are made in the order of the rows: among the
// drawn items of one parent a later one lies above an earlier one.
struct LayoutRow {
    const char* Name;
    ControlKind Kind;
    const char* Parent; // null: the window
    QRect Place;        // a label without a size is sized to its text
    LayoutFont Font;
    LayoutColour Colour; // text, or a rectangle's outline
    LayoutColour Back;
    QString Text = {};
    QString ToolTip = {};
    Qt::Alignment Align = {}; // none: a sized label's text at the top left, a fixed one's centred
};

// The left of the practice launcher in the footer, right of the credit line.
inline constexpr int PracticeLeft = 770;

// The fixed controls, as laid out on a client area of 854 x 409.
const QList<LayoutRow>& MainLayout();

// Makes the controls of rows in window, in their order, each named for its row. Colours that
// are the palette's are taken from window's.
void BuildLayout(QWidget* window, const QList<LayoutRow>& rows);

// The font of a row, the window's own when the row names none.
QFont FontOf(const LayoutFont& font, const QWidget* window);

// The built labels of a result pane or of the input bar, one kind of a slot's labels: slot i
// stands at column (i - 1) mod Columns and row (i - 1) div Columns of a grid of 90 x 30
// slots, the label at Offset within its slot.
struct SlotLabelRow {
    const char* Array; // the label array's name, which names label i "Array[i]"
    LayoutFont Font;
    LayoutColour Colour;
    QPoint Offset;
    bool Clicks; // shows the enlarged character when clicked
};

struct PaneGrid {
    int Columns;
    SlotLabelRow Character;
    SlotLabelRow Strokes; // no Array: the pane shows no stroke counts
    SlotLabelRow Code;
};

const PaneGrid& ExactGrid();
const PaneGrid& SimiliarGrid();
// The same-code labels in the input bar: label i at Offset + (40 i, 0).
const SlotLabelRow& SameLabels();

// Left and top of slot i in a grid of 90 x 30 slots with the given columns.
QPoint SlotPlace(int i, int columns);

// The input line's caret bar stands at this top, under the echoed letters.
inline constexpr int CaretTop = 37;
inline constexpr int FooterHeight = 25;

// The rest of the fixed layout's geometry, which the rows above do not hold.
// The client area the layout is drawn on.
inline constexpr QSize ClientSize{854, 409};
// What the controls take of it: the right edge of the input bar and of the panes' outlines,
// and the footer's bottom. A window smaller than this scrolls.
inline constexpr QSize LayoutExtent{811, 409};
// The outer width is the near-code pane's right edge and this margin.
inline constexpr int RightMargin = 9;
// Where the same-code labels lie: within the input bar, clear of its title and of the header
// row under it, whose check boxes it would otherwise cover; label i of SameLabels() stands
// SameLabelStep * i to the right of its offset.
inline constexpr QRect SameListArea{410, 0, 250, 47};
inline constexpr int SameLabelStep = 40;
// The enlarged character stands over the ordered-code pane, this much wider than the pane.
inline constexpr int EnlargedOverhang = 4;
// The boxes of the code version (倉頡五代) and the character set (香港字): in the free band of
// the header row between the head-order box (ending at 377) and the near-code title (at 560).
inline constexpr QRect VersionBoxRect{385, 55, 84, 17};
inline constexpr QRect CharsetBoxRect{475, 55, 76, 17};

} // namespace pelvoro
