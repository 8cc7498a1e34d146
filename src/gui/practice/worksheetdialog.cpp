// SPDX-License-Identifier: MIT
#include "gui/practice/worksheetdialog.h"

#include "core/base/utf8.h"
#include "gui/accessibility/announcer.h"
#include "gui/practice/worksheetprinter.h"
#include "gui/widgets/fonts.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace pelvoro
{
namespace
{

// Describes the sheet in up to three parts: its size, the count of skipped characters that are not
// Chinese, and the other skipped ones by name with the reason.
QString SummaryText(const Worksheet& sheet)
{
    QString text = QStringLiteral("%1：%2 個字，每個字有五格寫倉頡碼，最後附答案。")
                       .arg(QString::fromStdString(sheet.Title))
                       .arg(sheet.Items.size());
    // Replaces only the first part; what was skipped is still added below, and so explains why
    // nothing is left.
    if (sheet.Items.empty())
        text = QStringLiteral("%1：沒有可以寫的字。").arg(QString::fromStdString(sheet.Title));
    int notChinese = 0;
    QStringList others;
    // Punctuation, letters and digits are only counted, as naming them helps nobody. The rest are
    // named, and any reason but NotInSet is told as having no code.
    for (const WorksheetSkipped& s : sheet.Skipped) {
        if (s.Why == WorksheetSkip::NotChinese)
            ++notChinese;
        else
            others.append(QStringLiteral("「%1」%2")
                              .arg(QString::fromStdString(EncodeUtf8(s.CodePoint)),
                                   s.Why == WorksheetSkip::NotInSet
                                       ? QStringLiteral("（香港字，勾選「香港字」即可加入）")
                                       : QStringLiteral("（沒有倉頡碼）")));
    }
    if (notChinese > 0)
        text += QStringLiteral("\n略去 %1 個標點、字母或數字。").arg(notChinese);
    // At most 20 are named. With 25, the line ends with the total of 25, which includes the 20
    // already named.
    if (!others.isEmpty())
        text +=
            QStringLiteral("\n略去：") + others.mid(0, 20).join(QStringLiteral("、")) +
            (others.size() > 20 ? QStringLiteral("…（共 %1 個）").arg(others.size()) : QString());
    return text;
}

} // namespace

WorksheetDialog::WorksheetDialog(Worksheet sheet, QWidget* parent)
    : QDialog(parent), sheet_(std::move(sheet))
{
    setObjectName(QStringLiteral("worksheetDialog"));
    setWindowTitle(QStringLiteral("Pelvoro 工作紙"));
    // Built from sheet_, since the parameter was moved from in the initialiser list.
    auto* summary = new QLabel(SummaryText(sheet_), this);
    summary->setObjectName(QStringLiteral("worksheetSummary"));
    // Plain text keeps a title or a skipped character such as < from being taken as markup.
    summary->setTextFormat(Qt::PlainText);
    summary->setWordWrap(true);
    summary->setFont(FaceFont(MingFace, 16));
    hints_ = new QCheckBox(QStringLiteral("每個字下加字根提示(&R)"), this);
    hints_->setObjectName(QStringLiteral("worksheetHints"));
    auto* print = new QPushButton(QStringLiteral("列印(&P)…"), this);
    print->setObjectName(QStringLiteral("worksheetPrint"));
    auto* save = new QPushButton(QStringLiteral("另存 PDF(&S)…"), this);
    save->setObjectName(QStringLiteral("worksheetSave"));
    auto* close = new QPushButton(QStringLiteral("關閉"), this);
    close->setObjectName(QStringLiteral("worksheetClose"));
    outcome_ = new QLabel(this);
    outcome_->setObjectName(QStringLiteral("worksheetOutcome"));
    // A name for the label while it is still empty; tell() replaces it with the outcome itself.
    outcome_->setAccessibleName(QStringLiteral("結果"));
    outcome_->setTextFormat(Qt::PlainText);
    outcome_->setWordWrap(true);
    // An empty sheet can be neither printed nor saved, which is also why the focus goes to the
    // close button then: a disabled button cannot take it.
    for (QPushButton* button : {print, save})
        button->setEnabled(!sheet_.Items.empty());
    connect(print, &QPushButton::clicked, this, &WorksheetDialog::print);
    connect(save, &QPushButton::clicked, this, &WorksheetDialog::askWhereToSave);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* page = new QVBoxLayout(this);
    page->addWidget(summary);
    page->addWidget(hints_);
    page->addLayout(buttons);
    page->addWidget(outcome_);
    // Owned by the dialog and kept in no member; tell() finds it again as a child, so it must be
    // created with this as parent.
    new Announcer(this);
    (sheet_.Items.empty() ? close : save)->setFocus();
}

QString WorksheetDialog::outcome() const
{
    return outcome_->text();
}

// The one way an outcome reaches the user: shown in the label, set as its accessible name and
// announced.
void WorksheetDialog::tell(const QString& text)
{
    outcome_->setText(text);
    // Read as it shows, in flat review too.
    outcome_->setAccessibleName(text);
    if (auto* announcer = findChild<Announcer*>())
        announcer->announce(text);
}

// The hint choice is read at the moment of saving, so the box can be changed between two saves
// from the same dialog. An empty error string means success.
bool WorksheetDialog::savePdf(const QString& path)
{
    WorksheetLook look;
    look.RadicalHints = hints_->isChecked();
    const QString error = SaveWorksheetPdf(path, sheet_, look);
    tell(error.isEmpty() ? QStringLiteral("已存成 %1").arg(path) : error);
    return error.isEmpty();
}

void WorksheetDialog::askWhereToSave()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents folder may be named in the user's settings without existing; the home folder is
    // then suggested.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("另存工作紙"), QDir(folder).filePath(QStringLiteral("倉頡工作紙.pdf")),
        QStringLiteral("PDF (*.pdf)"));
    // The path is empty when the user cancels, and the outcome shown before then stays. The result
    // of savePdf() is not needed here, as it has already told the outcome.
    if (!path.isEmpty())
        savePdf(path);
}

void WorksheetDialog::print()
{
    WorksheetLook look;
    look.RadicalHints = hints_->isChecked();
    // A cancelled print dialog returns false, so nothing is claimed to have been sent and the
    // outcome label keeps its text.
    if (PrintWorksheet(this, sheet_, look))
        tell(QStringLiteral("已送往打印機。"));
}

} // namespace pelvoro
