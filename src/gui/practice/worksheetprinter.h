// SPDX-License-Identifier: MIT
#pragma once

#include "core/practice/worksheet.h"

#include <QDate>
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace pelvoro
{

// How a worksheet is printed: the paper, whether each character shows its code's radicals as a
// hint under its boxes, and the date in its heading.
struct WorksheetLook {
    QPageSize PageSize = LocalePageSize();
    bool RadicalHints = false;
    QDate Date = QDate::currentDate();

    // The paper of the user's locale (LC_PAPER): A4, or where the locale's paper differs (US
    // Letter in en_US), that.
    static QPageSize LocalePageSize();
    // The standard paper of that size (Letter, Legal, A3, A5, B5), else A4.
    static QPageSize PaperOf(int widthMm, int heightMm);
};

// The pages of a worksheet: the sheets, a grid of characters each with a box for every letter
// of a code, then the answer key with every character's code and radicals. Each page carries
// the title, the date and its number.
class WorksheetPages
{
public:
    WorksheetPages(const Worksheet& sheet, const WorksheetLook& look);

    int SheetPages() const { return sheetPages_; }
    int KeyPages() const { return keyPages_; }
    int Count() const { return sheetPages_ + keyPages_; }

    // Paints every page on device, which has the look's paper: a new page before each but the
    // first. False when the device cannot be painted on.
    bool Paint(QPagedPaintDevice& device) const;

private:
    const Worksheet& sheet_;
    WorksheetLook look_;
    int columns_ = 0;
    int rows_ = 0;
    int keyRows_ = 0;
    int sheetPages_ = 1;
    int keyPages_ = 1;
};

// Writes the worksheet as a PDF file at path, its fonts embedded, replacing what was there
// only once the whole file is written. Empty when it was saved, else what went wrong, for the
// user.
QString SaveWorksheetPdf(const QString& path, const Worksheet& sheet, const WorksheetLook& look);

// Opens the system's print dialog over parent and prints the worksheet where the user says.
// False when the user cancels or the printer cannot be used.
bool PrintWorksheet(QWidget* parent, const Worksheet& sheet, const WorksheetLook& look);

} // namespace pelvoro
