// SPDX-License-Identifier: MIT
#pragma once

#include "core/practice/worksheet.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;

namespace pelvoro
{

// A worksheet (工作紙) of what practice has chosen: how many characters it holds and what was
// left out, whether radicals show as a hint, and 列印 (the system's print dialog) or 另存 PDF.
class WorksheetDialog : public QDialog
{
    Q_OBJECT

public:
    WorksheetDialog(Worksheet sheet, QWidget* parent);

    const Worksheet& sheet() const { return sheet_; }
    // Saves the PDF at path and says how that went in the dialog; false when it failed.
    bool savePdf(const QString& path);
    // The last outcome the dialog shows.
    QString outcome() const;

private:
    void print();
    void askWhereToSave();
    void tell(const QString& text);

    Worksheet sheet_;
    QCheckBox* hints_ = nullptr;
    QLabel* outcome_ = nullptr;
};

} // namespace pelvoro
