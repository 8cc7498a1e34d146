// SPDX-License-Identifier: MIT
#include "gui/practice/worksheetprinter.h"

#include "core/base/codeletters.h"
#include "core/base/radicals.h"
#include "core/files/replacefile.h"
#include "gui/widgets/fonts.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cstdint>

#include <langinfo.h>

namespace pelvoro
{
namespace
{

// The sheet's measures, in millimetres.
constexpr double Margin = 15;
// Heading() fills this with 8 mm of title, 6 mm for the line below and a rule 1.5 mm above the
// end.
constexpr double HeaderHeight = 16;
constexpr double FooterHeight = 8;
// Must hold the wider of CharBox and MaxCodeLength letter boxes, both of which are centred in the
// cell; wider contents would run into the next one.
constexpr double CellWidth = 36;
constexpr double CharBox = 20;
constexpr double LetterBox = 6.2;
constexpr double HintHeight = 5;
constexpr double CellGap = 5;
// Also the height of the row of column titles above the answers.
constexpr double KeyRowHeight = 7.5;
constexpr int KeyGroups = 3;
constexpr double KeyCharWidth = 9;
// The radicals get what is left of a group: on A4, 180 / 3 = 60 mm, less 9, 27 and a gap of 1, so
// 23 mm.
constexpr double KeyCodeWidth = 27;

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Comes to 33.2 mm, or 38.2 mm with hints. The constructor uses it to count the rows and Paint()
// to place them, so anything added to a cell must be counted here.
double CellHeight(const WorksheetLook& look)
{
    return CharBox + 2 + LetterBox + (look.RadicalHints ? HintHeight : 0) + CellGap;
}

// The page's printable area, in millimetres from its top-left corner.
QRectF Content(const WorksheetLook& look)
{
    const QSizeF page = look.PageSize.size(QPageSize::Millimeter);
    return {Margin, Margin, page.width() - 2 * Margin, page.height() - 2 * Margin};
}

// Lets the drawing code below work in millimetres. It holds a reference to the painter, which must
// outlive it, and leaves its own pen and font set after each call.
class PagePainter
{
public:
    // An inch is 25.4 mm: at 300 dots an inch, 1 mm is 11.8 pixels and a letter box of 6.2 mm
    // about 73.
    PagePainter(QPainter& painter, int resolution) : p_(painter), scale_(resolution / 25.4) {}

    QRectF Mm(double x, double y, double w, double h) const
    {
        return {x * scale_, y * scale_, w * scale_, h * scale_};
    }
    QFont Font(const QString& face, double heightMm, bool bold = false) const
    {
        QFont font = FaceFont(face, 12);
        // Sized in device pixels, so that text scales with the boxes at whatever resolution the
        // device has. At least 1, because QFont refuses a pixel size of 0.
        font.setPixelSize(std::max(1, static_cast<int>(heightMm * scale_)));
        font.setBold(bold);
        return font;
    }
    // The text in the rectangle, its font made smaller where the text would run over it.
    void Text(const QRectF& mm, const QString& text, QFont font, int flags) const
    {
        const QRectF box = Mm(mm.x(), mm.y(), mm.width(), mm.height());
        // Measured for the painter's own device, as metrics for the screen would not match the
        // page.
        const qreal wide = QFontMetricsF(font, p_.device()).horizontalAdvance(text);
        // Shrinks in proportion, once: text 125 wide in a box of 100 takes a 50 pixel font to 40.
        // Only the width is fitted; the height is up to the caller.
        if (wide > box.width() && font.pixelSize() > 1)
            font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * box.width() / wide)));
        p_.setFont(font);
        p_.drawText(box, flags | Qt::TextSingleLine, text);
    }
    void Box(double x, double y, double w, double h, double penMm = 0.25) const
    {
        p_.setPen(QPen(Qt::black, penMm * scale_));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(Mm(x, y, w, h));
    }
    void Line(double x1, double y1, double x2, double y2) const
    {
        p_.setPen(QPen(Qt::black, 0.3 * scale_));
        p_.drawLine(QPointF(x1 * scale_, y1 * scale_), QPointF(x2 * scale_, y2 * scale_));
    }

private:
    QPainter& p_;
    double scale_;
};

QString VersionName(CodeVersion version)
{
    return version == CodeVersion::Cangjie5 ? QStringLiteral("倉頡五代")
                                            : QStringLiteral("倉頡三代");
}

void Heading(const PagePainter& pp, const WorksheetLook& look, const QString& title,
             const QString& line)
{
    // The title takes three quarters of the width and the date the rest, so a long title gets
    // smaller instead of running into the date.
    const QRectF c = Content(look);
    pp.Text({c.x(), c.y(), c.width() * 0.75, 8}, title, pp.Font(MingFace, 6, true),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    pp.Text({c.x() + c.width() * 0.75, c.y(), c.width() * 0.25, 8},
            look.Date.toString(QStringLiteral("yyyy-MM-dd")), pp.Font(ArialFace, 3.5),
            Qt::AlignRight | Qt::AlignVCenter);
    pp.Text({c.x(), c.y() + 8, c.width(), 6}, line, pp.Font(MingFace, 3.6),
            Qt::AlignLeft | Qt::AlignVCenter);
    pp.Line(c.left(), c.y() + HeaderHeight - 1.5, c.right(), c.y() + HeaderHeight - 1.5);
}

void Footer(const PagePainter& pp, const WorksheetLook& look, int page, int pages)
{
    const QRectF c = Content(look);
    pp.Text({c.x(), c.bottom() - FooterHeight, c.width(), FooterHeight},
            QStringLiteral("第 %1 頁，共 %2 頁").arg(page).arg(pages), pp.Font(MingFace, 3.4),
            Qt::AlignHCenter | Qt::AlignBottom);
}

} // namespace

QPageSize WorksheetLook::PaperOf(int widthMm, int heightMm)
{
    // Sizes are compared in whole millimetres, so Letter, 215.9 by 279.4, matches 216 by 279.
    // Width and height must be in this order, and a size that matches none of these gives A4.
    for (const QPageSize::PageSizeId id :
         {QPageSize::Letter, QPageSize::Legal, QPageSize::A5, QPageSize::B5, QPageSize::A3}) {
        const QSize size = QPageSize(id).size(QPageSize::Millimeter).toSize();
        if (size.width() == widthMm && size.height() == heightMm)
            return QPageSize(id);
    }
    return QPageSize(QPageSize::A4);
}

// For these two items nl_langinfo returns the number itself in place of a pointer to text, so the
// pointer's value is converted and never dereferenced.
QPageSize WorksheetLook::LocalePageSize()
{
    // glibc's LC_PAPER, in millimetres, as the toolkit set the locale from the environment.
    return PaperOf(
        static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_WIDTH))),
        static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT))));
}

// Fixes the layout once, so that the page total printed in every footer agrees with the pages
// Paint() makes.
WorksheetPages::WorksheetPages(const Worksheet& sheet, const WorksheetLook& look)
    : sheet_(sheet), look_(look)
{
    const QRectF c = Content(look_);
    const double gridHeight = c.height() - HeaderHeight - FooterHeight;
    // On A4 the content is 180 mm wide and the grid 243 mm high: 5 columns, and 7 rows or 6 with
    // hints. The floor of 1 here and below keeps a tiny page from giving 0 cells, which Paint()
    // and the page counts divide by or multiply with.
    columns_ = std::max(1, static_cast<int>(c.width() / CellWidth));
    rows_ = std::max(1, static_cast<int>(gridHeight / CellHeight(look_)));
    // One row is set aside for the column titles: on A4 (243 - 7.5) / 7.5 gives 31 rows, so 93
    // answers in three groups.
    keyRows_ = std::max(1, static_cast<int>((gridHeight - KeyRowHeight) / KeyRowHeight));
    sheetPages_ = PageCount(sheet_.Items.size(), static_cast<std::size_t>(columns_ * rows_));
    keyPages_ = PageCount(sheet_.Items.size(), static_cast<std::size_t>(keyRows_ * KeyGroups));
}

// Draws all worksheet pages, then the answer key on pages of its own. False when painting cannot
// begin on the device or cannot be ended properly.
bool WorksheetPages::Paint(QPagedPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    // The painter's origin is the paintable area's corner: measures are taken from the paper's.
    const QRectF paintable = device.pageLayout().paintRectPixels(device.logicalDpiX());
    painter.translate(-paintable.topLeft());
    const PagePainter pp(painter, device.logicalDpiX());
    const QRectF c = Content(look_);
    const QString title = FromUtf8(sheet_.Title);
    const int perSheet = columns_ * rows_;
    const int total = Count();
    const double cellHeight = CellHeight(look_);
    // Centres the grid in the width its whole columns leave over: a page 200 mm wide has 170 mm of
    // content, 4 columns take 144, and 13 mm stay free on each side.
    const double spare = (c.width() - columns_ * CellWidth) / 2;
    const auto items = static_cast<int>(sheet_.Items.size());

    for (int page = 0; page < sheetPages_; ++page) {
        // Beginning to paint has already opened the first page; a new page before it would leave a
        // blank sheet.
        if (page > 0)
            device.newPage();
        Heading(pp, look_, title,
                QStringLiteral("在方格內寫出每個字的%1碼，一格一個字母。")
                    .arg(VersionName(sheet_.Version)));
        if (items == 0)
            pp.Text({c.x(), c.y() + HeaderHeight, c.width(), 10},
                    QStringLiteral("沒有可以練習的字。"), pp.Font(MingFace, 4.5),
                    Qt::AlignLeft | Qt::AlignVCenter);
        // k counts cells on this page, row by row, and the second test ends a last page that is
        // only partly filled. With 5 columns and 35 cells, k = 7 on the second page is item 42, in
        // the third column of the second row.
        for (int k = 0; k < perSheet && page * perSheet + k < items; ++k) {
            const WorksheetItem& item = sheet_.Items[static_cast<std::size_t>(page * perSheet + k)];
            const double x = c.x() + spare + (k % columns_) * CellWidth;
            const double y = c.y() + HeaderHeight + (k / columns_) * cellHeight;
            const double boxes = MaxCodeLength * LetterBox;
            const double charX = x + (CellWidth - CharBox) / 2;
            pp.Box(charX, y, CharBox, CharBox, 0.2);
            pp.Text({charX, y, CharBox, CharBox}, FromUtf8(item.Character),
                    pp.Font(KaiFace, CharBox * 0.78), Qt::AlignCenter);
            const double boxX = x + (CellWidth - boxes) / 2;
            // Every character gets the same number of boxes, so their count does not give away how
            // long its code is.
            for (int b = 0; b < MaxCodeLength; ++b)
                pp.Box(boxX + b * LetterBox, y + CharBox + 2, LetterBox, LetterBox);
            if (!look_.RadicalHints)
                continue;
            const std::string_view code = item.Code.View();
            // Hint b stands under the box for letter b, and boxes past the end of the code get
            // none. CellHeight() has made room for this line only when hints are on.
            for (std::size_t b = 0; b < code.size(); ++b)
                pp.Text({boxX + static_cast<double>(b) * LetterBox, y + CharBox + 2 + LetterBox,
                         LetterBox, HintHeight},
                        FromUtf8(std::string(RadicalName(code[b]))), pp.Font(KaiFace, 4.2),
                        Qt::AlignCenter);
        }
        Footer(pp, look_, page + 1, total);
    }

    const double groupWidth = c.width() / KeyGroups;
    const int perKey = keyRows_ * KeyGroups;
    for (int page = 0; page < keyPages_; ++page) {
        // Needed for the first answer page too, which would otherwise be drawn over the last
        // worksheet page.
        device.newPage();
        Heading(pp, look_, QStringLiteral("答案：") + title,
                QStringLiteral("%1碼及其字根").arg(VersionName(sheet_.Version)));
        for (int g = 0; g < KeyGroups; ++g) {
            const double x = c.x() + g * groupWidth;
            const double y = c.y() + HeaderHeight;
            pp.Text({x, y, KeyCharWidth, KeyRowHeight}, QStringLiteral("字"),
                    pp.Font(MingFace, 3.4, true), Qt::AlignLeft | Qt::AlignVCenter);
            pp.Text({x + KeyCharWidth, y, KeyCodeWidth, KeyRowHeight}, QStringLiteral("倉頡碼"),
                    pp.Font(MingFace, 3.4, true), Qt::AlignLeft | Qt::AlignVCenter);
            pp.Text({x + KeyCharWidth + KeyCodeWidth, y,
                     groupWidth - KeyCharWidth - KeyCodeWidth - 1, KeyRowHeight},
                    QStringLiteral("字根"), pp.Font(MingFace, 3.4, true),
                    Qt::AlignLeft | Qt::AlignVCenter);
        }
        // Unlike the worksheet, answers run down a group before going on to the next. With 31
        // rows, k = 33 is in the second group, and its row is 33 % 31 + 1 = 3, which is 22.5 mm
        // below the heading; the 1 skips the column titles.
        for (int k = 0; k < perKey && page * perKey + k < items; ++k) {
            const WorksheetItem& item = sheet_.Items[static_cast<std::size_t>(page * perKey + k)];
            const double x = c.x() + (k / keyRows_) * groupWidth;
            const double y = c.y() + HeaderHeight + (k % keyRows_ + 1) * KeyRowHeight;
            // The item's own code comes first, then the others, parted by spaces. A long list is
            // made smaller by Text() to stay in its column.
            QString codes = FromUtf8(std::string(item.Code.View()));
            for (const CodeText& other : item.OtherCodes)
                codes += QLatin1Char(' ') + FromUtf8(std::string(other.View()));
            pp.Text({x, y, KeyCharWidth, KeyRowHeight}, FromUtf8(item.Character),
                    pp.Font(KaiFace, 5.2), Qt::AlignLeft | Qt::AlignVCenter);
            pp.Text({x + KeyCharWidth, y, KeyCodeWidth - 1, KeyRowHeight}, codes,
                    pp.Font(ArialFace, 3.4), Qt::AlignLeft | Qt::AlignVCenter);
            pp.Text({x + KeyCharWidth + KeyCodeWidth, y,
                     groupWidth - KeyCharWidth - KeyCodeWidth - 1, KeyRowHeight},
                    FromUtf8(item.Radicals), pp.Font(KaiFace, 3.8),
                    Qt::AlignLeft | Qt::AlignVCenter);
        }
        // Numbered on from the worksheet: after 2 worksheet pages, the first answer page is page
        // 3.
        Footer(pp, look_, sheetPages_ + page + 1, total);
    }
    return painter.end();
}

// Returns an empty string on success, else a message ready to show to the user.
QString SaveWorksheetPdf(const QString& path, const Worksheet& sheet, const WorksheetLook& look)
{
    // Made in memory first, so that a path that cannot be written loses nothing and a failed
    // write never leaves half a file in place of an older one.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives only in this block, so it is finished with the buffer before the bytes
        // are read below.
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setPageSize(look.PageSize);
        // Content() already keeps Margin free on every side, so the writer must not add margins of
        // its own.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QString::fromUtf8(sheet.Title.c_str()));
        writer.setCreator(QStringLiteral("Pelvoro"));
        if (!WorksheetPages(sheet, look).Paint(writer))
            return QStringLiteral("無法製作 PDF。");
    }
    // Refers to the buffer's own bytes without copying them; the buffer stays alive until the
    // function returns.
    const QByteArray& bytes = buffer.data();
    const ReplaceOutcome saved = ReplaceFile(QFile::encodeName(path).toStdString(),
                                             std::string_view(bytes.constData(), bytes.size()));
    if (!saved)
        return QStringLiteral("無法儲存 %1：%2").arg(path, QString::fromLocal8Bit(saved.Message));
    return {};
}

// False when the user cancels as well as when painting fails.
bool PrintWorksheet(QWidget* parent, const Worksheet& sheet, const WorksheetLook& look)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(look.PageSize);
    printer.setDocName(QString::fromUtf8(sheet.Title.c_str()));
    // Makes the whole paper the painting area, as zero margins do for the PDF, so both outputs are
    // measured from the paper's corner.
    printer.setFullPage(true);
    // The dialog works on this printer object, so the printer and options chosen in it are in
    // force when Paint() draws.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("列印工作紙"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return WorksheetPages(sheet, look).Paint(printer);
}

} // namespace pelvoro
