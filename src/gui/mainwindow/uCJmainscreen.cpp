// SPDX-License-Identifier: MIT
// The main window's set-up and its handlers: the input line, the refresh timers, the page
// buttons, the stroke sliders, the head-order box, the enlarged character and the frame.
#include "gui/mainwindow/uCJmainscreen.h"

#include "core/base/codeletters.h"
#include "core/table/codepage.h"
#include "gui/accessibility/announcer.h"
#include "gui/mainwindow/keyboardorigin.h"
#include "gui/mainwindow/layoutarea.h"
#include "gui/mainwindow/mainlayout.h"
#include "gui/mainwindow/panekeys.h"
#include "gui/mainwindow/startuplog.h"
#include "gui/mainwindow/ufShowSelectChar.h"
#include "gui/mainwindow/windowdata.h"
#include "gui/widgets/afterfirstframe.h"
#include "gui/widgets/clicklabel.h"
#include "gui/widgets/codeedit.h"
#include "gui/widgets/glyphs.h"
#include "gui/widgets/oneshottimer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QSlider>

#include <cassert>
#include <cstdio>
#include <exception>
#include <string>

namespace pelvoro
{

void TCJmainscreen::FormCreate()
{
    if (Tag_ != 0)
        return;
    Tag_ = 1;
    NarrowAndCentre();

    try {
        qCInfo(lcStartup, "the table is %s", Data_.TablePath().c_str());
        Data_.LoadTable([this] { timHide_->schedule(); });
    } catch (const std::exception& error) {
        // Reported as the toolkit reports an error raised while a window is created. The
        // grids are built all the same, so that the entries read so far can be searched
        // and no handler meets a missing label.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Pelvoro"),
                        QString::fromStdString(error.what()) + QLatin1Char('.'), QMessageBox::Ok);
        box.exec();
    }
    reportBadCodes(Data_);
    BuildLabels();

    // The other built labels are empty and draw nothing: their sizes, and the font engines
    // that measuring them builds, wait until the first frame is on the screen, and come before
    // any input event is handled.
    new AfterFirstFrame(this, [this] {
        Exact_.FitToText();
        Similiar_.FitToText();
        for (int i = 1; i <= SameLabelCount; ++i)
            txtSame_[i]->fitToText();
        Session_.Prepare(Settings());
        CheckSetFonts();
    });
}

void TCJmainscreen::CheckSetFonts()
{
    // Once, when every Chinese character is first listed: the table's faces lack most of them.
    if (extensionFontsChecked_ || Modes_->characterSet() != CharacterSet::All)
        return;
    extensionFontsChecked_ = true;
    if (!ExtensionsHaveAFont())
        std::fputs("pelvoro: no installed font has the characters of the Unicode extensions "
                   "that 全部中文字 lists, which are shown by their code points; install the "
                   "package fonts-hanazono\n",
                   stderr);
}

void TCJmainscreen::NarrowAndCentre()
{
    Placement_.NarrowAndCentre(paneSimiliar_->x() + paneSimiliar_->width() + RightMargin);
}

void TCJmainscreen::timHideTimer()
{
    timHide_->cancel();
    imgLogo_->hide();
    txtProgrammer_->hide();
}

void TCJmainscreen::FormClose()
{
    // A setting switched just before the close is kept all the same.
    SavePendingSettings();
    // Without a running event loop Qt leaves an owned tool window shown: hide it here.
    if (ShowSelectChar_)
        ShowSelectChar_->close();
    hide();
}

void TCJmainscreen::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TCJmainscreen::FitLayout()
{
    layoutArea_->fillWindow();
    DockFooter();
}

void TCJmainscreen::DockFooter()
{
    const QWidget* canvas = layoutArea_->canvas();
    Panel1_->setGeometry(0, canvas->height() - FooterHeight, canvas->width(), FooterHeight);
}

void TCJmainscreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitLayout();
    Placement_.FrameMayHaveChanged();
}

void TCJmainscreen::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    Placement_.FrameMayHaveChanged();
}

void TCJmainscreen::edtInputKeyDown(int& key)
{
    if (key != Qt::Key_Backspace)
        return;
    key = 0;
    if (edtInput_->text().isEmpty())
        return;
    // The last letter taken away, not the whole text replaced: a screen reader hears which.
    edtInput_->end(false);
    edtInput_->backspace();
}

void TCJmainscreen::edtInputKeyPress(char16_t& key)
{
    if (key == u'\b')
        return;
    const char letter =
        key < 0x80 ? ToCodeLetter(static_cast<char>(key), Settings().WithZ()) : '\0';
    key = static_cast<char16_t>(letter);
    if (key == 0)
        return;
    // Always at the end, wherever the caret stands and whatever is selected; inserted, so that
    // a screen reader hears the letter added.
    edtInput_->end(false);
    edtInput_->insert(QString(QChar(key)));
    key = 0;
}

void TCJmainscreen::edtInputEnter()
{
    edtInput_->selectAll();
}

void TCJmainscreen::edtInputChange()
{
    Search(TakeInput());
    RestartRefreshes();
}

CodeText TCJmainscreen::TakeInput()
{
    TimerSimiliar_->cancel();
    TimerExact_->cancel();

    CodeText s;
    {
        // Whatever the box's own editing produced (a paste, a Delete), only code letters stay.
        const QSignalBlocker detach(edtInput_);
        s = CodeText(KeepCodeLetters(edtInput_->text().toStdString(), Settings().WithZ()));
        const QString input = QString::fromLatin1(s.View());
        if (edtInput_->text() != input)
            edtInput_->setText(input);
    }
    edtInputChar_->setText(edtInput_->text());
    return s;
}

// The session's search, which brings both pages back to 0, and the same-code labels it fills.
void TCJmainscreen::Search(const CodeText& s)
{
    Session_.Search(s, Settings());
    ShowSameCode();
}

void TCJmainscreen::RestartRefreshes()
{
    TimerSimiliar_->schedule();
    TimerExact_->schedule();
    edtInput_->move(edtInputChar_->x() + edtInputChar_->width(), CaretTop);
}

SearchSettings TCJmainscreen::Settings() const
{
    return {.Version = Modes_->codeVersion(),
            .Set = Modes_->characterSet(),
            .HeadOrder = cbHeadOrder_->isChecked(),
            .Lo = tbStart_->value(),
            .Hi = tbEnd_->value(),
            .Punctuation = Modes_->punctuation()};
}

void TCJmainscreen::ShowSameCode()
{
    const PaneView& same = Session_.Shown(ResultList::Same);
    // Only five have a label: where there are more, the hint of each lists every one. A hint
    // that looks like markup is shown as rich text, and table text can look like anything,
    // <img src=/dev/zero> included: escaped, it is shown as it stands.
    const QString all = Session_.AllSame().empty()
                            ? QString()
                            : QStringLiteral("<p style=\"white-space:pre\">") +
                                  QString::fromStdString(Session_.AllSame()).toHtmlEscaped() +
                                  QStringLiteral("</p>");
    for (std::int32_t n = 1; n <= SameLabelCount; ++n) {
        const SlotView& slot = same.Slots[static_cast<std::size_t>(n - 1)];
        const QString character = QString::fromStdString(slot.Character);
        txtSame_[n]->setText(character);
        txtSame_[n]->setDrawnText(DrawnInstead(character));
        txtSame_[n]->setAccessibleName(ResultName(slot));
        txtSame_[n]->setToolTip(all);
    }
    announcer_->announce(QString::fromStdString(Session_.Announcement()));
}

void TCJmainscreen::TimerSimiliarTimer()
{
    TimerSimiliar_->cancel();
    DisplaySimiliar(static_cast<std::int32_t>(edtInput_->text().size()),
                    Session_.PageNumber(ResultList::Near));
    keys_->settle();
    if (nearPageTurned_)
        AnnouncePage(ResultList::Near);
    nearPageTurned_ = false;
}

void TCJmainscreen::TimerExactTimer()
{
    TimerExact_->cancel();
    DisplayExact(static_cast<std::int32_t>(edtInput_->text().size()),
                 Session_.PageNumber(ResultList::Ordered));
    keys_->settle();
    if (orderedPageTurned_)
        AnnouncePage(ResultList::Ordered);
    orderedPageTurned_ = false;
}

void TCJmainscreen::DisplaySimiliar(std::int32_t k, std::int32_t& PageNbr)
{
    assert(k >= 0 && k <= MaxCodeLength);
    Similiar_.Fill(Session_.Draw(ResultList::Near, k, PageNbr));
    DescribeList(ResultList::Near);
}

void TCJmainscreen::DisplayExact(std::int32_t k, std::int32_t& PageNbr)
{
    assert(k >= 0 && k <= MaxCodeLength);
    Exact_.Fill(Session_.Draw(ResultList::Ordered, k, PageNbr));
    DescribeList(ResultList::Ordered);
}

void TCJmainscreen::btnDisplayUpClick()
{
    --Session_.PageNumber(ResultList::Near);
    nearPageTurned_ = true;
    TimerSimiliar_->schedule();
}

void TCJmainscreen::btnDisplayDownClick()
{
    ++Session_.PageNumber(ResultList::Near);
    nearPageTurned_ = true;
    TimerSimiliar_->schedule();
}

void TCJmainscreen::btnExactUpClick()
{
    --Session_.PageNumber(ResultList::Ordered);
    orderedPageTurned_ = true;
    TimerExact_->schedule();
}

void TCJmainscreen::btnExactDownClick()
{
    ++Session_.PageNumber(ResultList::Ordered);
    orderedPageTurned_ = true;
    TimerExact_->schedule();
}

void TCJmainscreen::tbStartChange()
{
    StrokeRangeChange(tbStart_, txtStart_, tbEnd_, txtEnd_);
}

void TCJmainscreen::tbEndChange()
{
    StrokeRangeChange(tbEnd_, txtEnd_, tbStart_, txtStart_);
}

// The slider the user moved keeps its position and pushes the other one along to it; the
// pushed slider's own handler does not run.
void TCJmainscreen::StrokeRangeChange(QSlider* moved, ClickLabel* movedText, QSlider* other,
                                      ClickLabel* otherText)
{
    const QSignalBlocker detachMoved(moved);
    if (tbStart_->value() > tbEnd_->value()) {
        const QSignalBlocker detachOther(other);
        other->setValue(moved->value());
        otherText->setText(QString::number(other->value()));
    }
    ReturnFocusUnlessKeyed(moved);
    movedText->setText(QString::number(moved->value()));
    ReplayLetters();
}

void TCJmainscreen::ReplayLetters()
{
    // With no letters there is nothing to rebuild, and nothing runs.
    if (edtInput_->text().isEmpty())
        return;
    // The lists of the letters under the new settings, as typed afresh.
    Search(TakeInput());
    RestartRefreshes();
    // As the letters written again leave it: the caret at the end, nothing selected.
    edtInput_->end(false);
}

void TCJmainscreen::ReturnFocusUnlessKeyed(const QWidget* control)
{
    if (!origin_->byKeyboard(control))
        edtInput_->setFocus();
}

void TCJmainscreen::cbHeadOrderClick()
{
    ReturnFocusUnlessKeyed(cbHeadOrder_);
    edtInputChange();
}

void TCJmainscreen::txtClick(ClickLabel* Sender)
{
    if (!ShowSelectChar_)
        return;
    const std::string text = Sender->text().toStdString();
    ShowSelectChar_->pubCaption = ShortFromUtf8<2>(text);
    // The code page holds no Hong Kong character: one goes as it stands.
    const bool wide =
        soleCharacter(Sender->text()) != 0 && ToUtf8(ShowSelectChar_->pubCaption) != text;
    ShowSelectChar_->pubWideCaption = wide ? Sender->text() : QString();
    // Over the ordered-code pane: the left from the frame's left edge, the top the pane's own
    // top on the screen, whatever the height of the window manager's title bar. A view inside
    // the window stands at the pane's place in the window.
    const QRect pane(paneExact_->mapTo(this, QPoint(0, 0)), paneExact_->size());
    QPoint at = pane.topLeft();
    if (ShowSelectChar_->isWindow())
        at = {frameGeometry().left() + pane.left(), paneExact_->mapToGlobal(QPoint(0, 0)).y()};
    ShowSelectChar_->setGeometry(QRect(at, QSize(pane.width() + EnlargedOverhang, pane.height())));
    ShowSelectChar_->Present();
    announcer_->announce(QStringLiteral("放大字 ") + (Sender->accessibleName().isEmpty()
                                                          ? Sender->text()
                                                          : Sender->accessibleName()));
}

} // namespace pelvoro
