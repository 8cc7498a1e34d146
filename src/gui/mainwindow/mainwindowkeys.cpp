// SPDX-License-Identifier: MIT
// The main window's ways for text to come in and go out besides typing: the keyboard path
// through its results, their copy menu by mouse and by key, and text pasted or dropped into
// the input line. What each slot shows and copies, and what a paste does, is the session's.
#include "gui/mainwindow/uCJmainscreen.h"

#include "gui/accessibility/announcer.h"
#include "gui/mainwindow/charhint.h"
#include "gui/mainwindow/mainlayout.h"
#include "gui/mainwindow/panekeys.h"
#include "gui/mainwindow/ufShowSelectChar.h"
#include "gui/widgets/clicklabel.h"
#include "gui/widgets/codeedit.h"
#include "gui/widgets/copymenu.h"
#include "gui/widgets/hintpopup.h"
#include "gui/widgets/itemlist.h"
#include "gui/widgets/oneshottimer.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QShortcut>
#include <QSlider>

#include <string>

namespace pelvoro
{

void TCJmainscreen::edtInputPaste(const QString& text)
{
    // A character takes at most two units of the text: the first PasteLimit characters lie in
    // twice as many, whatever the box itself would hold.
    const QList<uint> read = text.left(static_cast<qsizetype>(2 * PasteLimit)).toUcs4();
    const SearchSession::PasteAction paste =
        Session_.Paste(std::u32string(read.begin(), read.end()), Settings());
    switch (paste.Kind) {
    case PasteKind::Letters:
    case PasteKind::Found:
        // Through the change handling, as typed: it cuts the input to five letters, as it cuts
        // a sixth typed one, and a code found rebuilds every level for the new letters.
        edtInput_->setText(QString::fromStdString(paste.Input));
        announcer_->announce(QString::fromStdString(Session_.PasteAnnouncement(paste)));
        return;
    case PasteKind::HongKong:
        ShowHint(HongKongCharacterHint(paste.Character, paste.Code, ActiveVersion()));
        return;
    case PasteKind::OtherSet:
        ShowHint(OtherSetCharacterHint(paste.Character, paste.Code, ActiveVersion(),
                                       paste.Other.Punctuation));
        return;
    case PasteKind::Missing:
        ShowHint(MissingCharacterHint(paste.Character, Data_.DetailsOf(paste.Character)));
        return;
    case PasteKind::NothingIn:
        return;
    }
}

void TCJmainscreen::ShowDetails(const QString& text, const QPoint& globalPos)
{
    const TextHint hint = HintOfText(Data_, text, ActiveVersion());
    if (hint.Spoken.isEmpty())
        return;
    hint_->showText(globalPos, hint.Rich);
    announcer_->announce(hint.Spoken);
}

// A hint at the input line, shown until the next key or click, and heard.
void TCJmainscreen::ShowHint(const QString& text)
{
    hint_->showText(edtInput_->mapToGlobal(QPoint(0, edtInput_->height())), text);
    announcer_->announce(text);
}

void TCJmainscreen::Copy(const QString& text, bool code)
{
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text);
    announcer_->announce((code ? QStringLiteral("已複製字碼 ") : QStringLiteral("已複製 ")) + text);
}

bool TCJmainscreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
        edtInput_->pasteSelection();
        return true;
    }
    // Its press is the bar's too, so that no label takes it for a click of its own.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
        return true;
    return QWidget::eventFilter(watched, event);
}

void TCJmainscreen::LookUpHandedText(const QString& text)
{
    edtInputPaste(text);
    if (TimerSimiliar_->isPending())
        TimerSimiliarTimer();
    if (TimerExact_->isPending())
        TimerExactTimer();
}

void TCJmainscreen::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void TCJmainscreen::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText())
        return;
    edtInputPaste(event->mimeData()->text());
    event->acceptProposedAction();
}

void TCJmainscreen::BuildKeyPath()
{
    keys_ = new PaneKeys(edtInput_, tbStart_,
                         {
                             [this](const ClickLabel* label) { return ShownCodeOf(label); },
                             [this](const ClickLabel* label) { return CopiedCodeOf(label); },
                             [this](ClickLabel* label) { OfferByKey(label); },
                             [this] { PutAwayEnlarged(); },
                             [this](const QString& text, bool code) { Copy(text, code); },
                             [this](ClickLabel* label) { ShowDetailsOf(label); },
                             [this](ClickLabel* focused, bool moved) {
                                 AnnouncePage(PaneOf(focused), moved ? nullptr : focused);
                             },
                             [this](ClickLabel* focused) { AnnounceEntry(focused); },
                         },
                         this);
    keys_->addPane({sameList_, SameLabelCount, {}});
    keys_->addPane({Exact_.List(), ExactGrid().Columns,
                    [this](int step) { return Turn(ResultList::Ordered, step); }});
    keys_->addPane({Similiar_.List(), SimiliarGrid().Columns,
                    [this](int step) { return Turn(ResultList::Near, step); }});
    announcer_ = new Announcer(this);
    hint_ = new HintPopup(this);
    // The input bar: its frames, titles, echoed letters and same-code characters.
    for (const char* part : {"InputBox", "Shape1", "Label1", "Label2", "edtInputChar"})
        findChild<QWidget*>(QLatin1String(part))->installEventFilter(this);
    sameList_->installEventFilter(this);
    for (int i = 1; i <= SameLabelCount; ++i)
        txtSame_[i]->installEventFilter(this);
    connect(pmCopy_, &CopyMenu::copied, this, &TCJmainscreen::Copy);
    connect(pmCopy_, &CopyMenu::detailsAsked, this, &TCJmainscreen::ShowDetails);
    // Elsewhere than on a result: the details of the enlarged character, while it is shown.
    auto* details = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
    details->setObjectName(QStringLiteral("scDetails"));
    connect(details, &QShortcut::activated, this, [this] {
        if (ShowSelectChar_ && !ShowSelectChar_->ShownText().isEmpty())
            ShowDetails(ShowSelectChar_->ShownText(),
                        ShowSelectChar_->mapToGlobal(ShowSelectChar_->rect().center()));
    });
    // Wherever the focus is, the input line included, which takes Escape as a typed key.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, keys_, &PaneKeys::putAway);
    const QString keysHint =
        QStringLiteral("Tab 或 ↓：到結果；方向鍵：選字；PgUp/PgDn：翻頁；Enter：放大；Esc：返回；"
                       "Ctrl+C：複製；Ctrl+Shift+C：複製字碼；Ctrl+I：字元資料；"
                       "Menu 或 Shift+F10：複製選單");
    edtInput_->setToolTip(keysHint);
}

bool TCJmainscreen::SlotOfLabel(const ClickLabel* label, ResultList& pane, std::int32_t& slot) const
{
    for (std::int32_t n = 1; n <= SameLabelCount; ++n)
        if (txtSame_[n] == label) {
            pane = ResultList::Same;
            slot = n;
            return true;
        }
    pane = ResultList::Ordered;
    slot = Exact_.SlotOf(label);
    if (slot == 0) {
        pane = ResultList::Near;
        slot = Similiar_.SlotOf(label);
    }
    return slot != 0;
}

ResultList TCJmainscreen::PaneOf(const ClickLabel* label) const
{
    ResultList pane = ResultList::Same;
    std::int32_t slot = 0;
    return SlotOfLabel(label, pane, slot) ? pane : ResultList::Same;
}

// The code label's slot shows, empty for none: asked at every step of the keys, so only read.
QString TCJmainscreen::ShownCodeOf(const ClickLabel* label) const
{
    ResultList pane;
    std::int32_t slot = 0;
    if (!SlotOfLabel(label, pane, slot))
        return {};
    return QString::fromStdString(Session_.Shown(pane).Slots[slot - 1].Code);
}

// What "複製字碼" copies, by the mouse and by the keys alike.
QString TCJmainscreen::CopiedCodeOf(const ClickLabel* label)
{
    ResultList pane;
    std::int32_t slot = 0;
    if (!SlotOfLabel(label, pane, slot))
        return {};
    return QString::fromStdString(Session_.CopiedCode(pane, slot));
}

void TCJmainscreen::txtContextPopup(ClickLabel* Sender, const QPoint& MousePos)
{
    const QString code = CopiedCodeOf(Sender);
    if (!code.isEmpty())
        pmCopy_->Offer(Sender->text(), code, MousePos);
}

void TCJmainscreen::OfferByKey(ClickLabel* label)
{
    const QString code = CopiedCodeOf(label);
    if (!code.isEmpty())
        pmCopy_->Offer(label->text(), code, label->mapToGlobal(label->rect().center()), true);
}

void TCJmainscreen::PutAwayEnlarged()
{
    if (ShowSelectChar_)
        ShowSelectChar_->hide();
}

// The pages that the keys turn are drawn at once, so that the focus can land on them.
bool TCJmainscreen::Turn(ResultList pane, int step)
{
    std::int32_t& page = Session_.PageNumber(pane);
    const std::int32_t before = page;
    page += step;
    if (pane == ResultList::Ordered)
        TimerExactTimer();
    else
        TimerSimiliarTimer();
    return page != before;
}

void TCJmainscreen::AnnouncePage(ResultList pane, const ClickLabel* focused)
{
    QString said = QString::fromStdString(Session_.PageAnnouncement(pane));
    if (said.isEmpty())
        return;
    if (focused)
        said += QStringLiteral("，") + focused->accessibleName();
    announcer_->announce(said);
}

void TCJmainscreen::AnnounceEntry(const ClickLabel* focused)
{
    if (const std::string said = Session_.EntryAnnouncement(PaneOf(focused)); !said.empty())
        announcer_->announce(QString::fromStdString(said));
}

void TCJmainscreen::ShowDetailsOf(const ClickLabel* label)
{
    ShowDetails(label->text(), label->mapToGlobal(label->rect().bottomLeft()));
}

void TCJmainscreen::DescribeList(ResultList pane)
{
    ItemList* list = pane == ResultList::Ordered ? Exact_.List() : Similiar_.List();
    list->setAccessibleDescription(QString::fromStdString(Session_.ListSummary(pane)));
}

bool TCJmainscreen::focusNextPrevChild(bool next)
{
    return keys_->tab(focusWidget(), next) || QWidget::focusNextPrevChild(next);
}

// Down, which the input line leaves, goes into the results.
void TCJmainscreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Down && focusWidget() == edtInput_ &&
        event->modifiers() == Qt::NoModifier && keys_->enterFirst())
        return;
    QWidget::keyPressEvent(event);
}

} // namespace pelvoro
