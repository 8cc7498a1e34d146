// SPDX-License-Identifier: MIT
#include "gui/mainwindow/uCJmainscreen.h"

#include "core/base/codeletters.h"
#include "core/files/datafiles.h"
#include "core/table/codepage.h"
#include "gui/accessibility/announcer.h"
#include "gui/mainwindow/charhint.h"
#include "gui/mainwindow/mainlayout.h"
#include "gui/mainwindow/panekeys.h"
#include "gui/mainwindow/pastedtext.h"
#include "gui/mainwindow/startuplog.h"
#include "gui/mainwindow/ufShowSelectChar.h"
#include "gui/practice/practicewindow.h"
#include "gui/widgets/afterfirstframe.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/clicklabel.h"
#include "gui/widgets/codeedit.h"
#include "gui/widgets/copymenu.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/itemlist.h"
#include "gui/widgets/oneshottimer.h"
#include "gui/widgets/palette.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolTip>

#include <cassert>
#include <exception>
#include <utility>

namespace pelvoro
{
namespace
{

const QString Caption = QStringLiteral("Brellwick──Pelvoro (收錄標準倉頡字碼13051個)");
const QString AtLeastOne = QStringLiteral("最少一碼");
const QString AtLeastTwo = QStringLiteral("最少兩碼");
const QString SameListName = QStringLiteral("同碼字");
const QString ExactListName = QStringLiteral("順碼字");
const QString SimiliarListName = QStringLiteral("近碼字");
// Where the same-code labels lie: within the input bar, clear of its title and of the header
// row under it, whose check boxes it would otherwise cover.
const QRect SameListArea(410, 0, 250, 47);

QString Shown(std::string_view ansi)
{
    return QString::fromStdString(AnsiToUtf8(ansi));
}

} // namespace

TCJmainscreen::TCJmainscreen(QWidget* parent, std::string dataDir)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Characters_(Table_, DetailsPath(dataDir)), Lookup_(Table_, Lists_, DetailsPath(dataDir)),
      DataDir_(std::move(dataDir)), Placement_(this, [this] { DockFooter(); })
{
    InstallFontSubstitutes();
    setObjectName(QStringLiteral("CJmainscreen"));
    setWindowTitle(Caption);
    resize(854, 409);
    // A palette of its own, set before the controls are made, so that they and every colour
    // taken from it are the light ones whatever the desktop's theme.
    QPalette p = LightPalette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
    setAutoFillBackground(true);
    setFont(FaceFont(SansSerifFace, 11));
    // The layout is fixed, left to right, whatever the application's direction (-reverse).
    setLayoutDirection(Qt::LeftToRight);
    // A text dropped anywhere on the window goes to the input line.
    setAcceptDrops(true);

    CreateControls();
    FormCreate();
    setWindowIcon(AppIcon());
}

TCJmainscreen::~TCJmainscreen()
{
    SavePendingSettings();
}

void TCJmainscreen::CreateControls()
{
    BuildLayout(this, MainLayout());
    const auto control = [this](const char* name) {
        QWidget* found = findChild<QWidget*>(QLatin1String(name));
        assert(found);
        return found;
    };
    edtInputChar_ = static_cast<ClickLabel*>(control("edtInputChar"));
    txtStart_ = static_cast<ClickLabel*>(control("txtStart"));
    txtEnd_ = static_cast<ClickLabel*>(control("txtEnd"));
    edtInput_ = static_cast<CodeEdit*>(control("edtInput"));
    paneExact_ = control("paneExact");
    imgLogo_ = static_cast<QLabel*>(control("imgLogo"));
    txtProgrammer_ = static_cast<ClickLabel*>(control("txtProgrammer"));
    paneSimiliar_ = control("paneSimiliar");
    tbStart_ = static_cast<QSlider*>(control("tbStart"));
    tbEnd_ = static_cast<QSlider*>(control("tbEnd"));
    cbHeadOrder_ = static_cast<QCheckBox*>(control("cbHeadOrder"));
    Panel1_ = control("Panel1");
    Modes_ = new ModeControls(this, cbHeadOrder_);
    const QString details = QString::fromStdString(Lookup_.DetailsPath());
    Modes_->setAvailable(QFileInfo::exists(details), QFileInfo(details).fileName());
    if (Modes_->isAvailable()) {
        const WindowSettings kept = SettingsFile_.load();
        Modes_->setCodeVersion(kept.Version);
        Modes_->setCharacterSet(kept.Charset);
    }

    TimerExact_ = new OneShotTimer(300, this);
    TimerExact_->setObjectName(QStringLiteral("TimerExact"));
    TimerSimiliar_ = new OneShotTimer(200, this);
    TimerSimiliar_->setObjectName(QStringLiteral("TimerSimiliar"));
    timHide_ = new OneShotTimer(5000, this);
    timHide_->setObjectName(QStringLiteral("timHide"));
    timSave_ = new OneShotTimer(0, this);
    timSave_->setObjectName(QStringLiteral("timSave"));
    pmCopy_ = new CopyMenu(this);

    for (QWidget* panel : {paneExact_, paneSimiliar_, Panel1_})
        panel->setFocusPolicy(Qt::NoFocus);
    setTabOrder(edtInput_, tbStart_);
    setTabOrder(tbStart_, tbEnd_);
    setTabOrder(tbEnd_, cbHeadOrder_);
    Modes_->placeInTabOrderAfter(cbHeadOrder_);
    edtInput_->setFocus();
    ConnectControls();
}

void TCJmainscreen::ConnectControls()
{
    edtInput_->setHandlers({
        [this](int& key) { edtInputKeyDown(key); },
        [this](char16_t& key) { edtInputKeyPress(key); },
        [this](const QString& text) { edtInputPaste(text); },
        [this] { edtInputEnter(); },
    });
    connect(edtInput_, &QLineEdit::textChanged, this, &TCJmainscreen::edtInputChange);
    const auto clicks = [this](const char* name, void (TCJmainscreen::*handler)()) {
        connect(findChild<ClickLabel*>(QLatin1String(name)), &ClickLabel::clicked, this, handler);
    };
    clicks("btnExactUp", &TCJmainscreen::btnExactUpClick);
    clicks("btnExactDown", &TCJmainscreen::btnExactDownClick);
    clicks("btnDisplayUp", &TCJmainscreen::btnDisplayUpClick);
    clicks("btnDisplayDown", &TCJmainscreen::btnDisplayDownClick);
    clicks("btnPractice", &TCJmainscreen::btnPracticeClick);
    // Ctrl+P anywhere in the window: no input method takes it.
    auto* practice = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    practice->setObjectName(QStringLiteral("scPractice"));
    connect(practice, &QShortcut::activated, this, &TCJmainscreen::btnPracticeClick);
    connect(tbStart_, &QSlider::valueChanged, this, &TCJmainscreen::tbStartChange);
    connect(tbEnd_, &QSlider::valueChanged, this, &TCJmainscreen::tbEndChange);
    connect(cbHeadOrder_, &QCheckBox::toggled, this, &TCJmainscreen::cbHeadOrderClick);
    connect(Modes_, &ModeControls::changed, this, &TCJmainscreen::ModesChange);
    connect(TimerExact_, &OneShotTimer::tick, this, &TCJmainscreen::TimerExactTimer);
    connect(TimerSimiliar_, &OneShotTimer::tick, this, &TCJmainscreen::TimerSimiliarTimer);
    connect(timHide_, &OneShotTimer::tick, this, &TCJmainscreen::timHideTimer);
    connect(timSave_, &OneShotTimer::tick, this, &TCJmainscreen::SaveSettings);
}

void TCJmainscreen::FormCreate()
{
    if (Tag_ != 0)
        return;
    Tag_ = 1;
    NarrowAndCentre();

    try {
        const std::string path = TablePath(DataDir_);
        qCInfo(lcStartup, "the table is %s", path.c_str());
        LoadCodeTable(Table_, path, [this] { timHide_->schedule(); });
    } catch (const std::exception& error) {
        // Reported as the toolkit reports an error raised while a window is created. The
        // grids are built all the same, so that the entries read so far can be searched
        // and no handler meets a missing label.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Pelvoro"),
                        QString::fromStdString(error.what()) + QLatin1Char('.'), QMessageBox::Ok);
        box.exec();
    }
    BuildLabels();

    // The other built labels are empty and draw nothing: their sizes, and the font engines
    // that measuring them builds, wait until the first frame is on the screen, and come before
    // any input event is handled.
    new AfterFirstFrame(this, [this] {
        Exact_.FitToText();
        Similiar_.FitToText();
        for (int i = 1; i <= SameLabelCount; ++i)
            txtSame_[i]->fitToText();
        PrepareSearch();
    });
}

void TCJmainscreen::BuildLabels()
{
    // A character label offers the copy menu of the entry it shows; codes and stroke counts
    // only take clicks, where the layout gives them any.
    const auto bind = [this](const SlotLabelRow& row, ClickLabel* label,
                             const std::int32_t* shown) {
        if (row.Clicks)
            BindLabel(label, shown);
    };
    const PaneGrid& exact = ExactGrid();
    Exact_.Build(paneExact_, exact, ExactListName);
    for (int i = 1; i <= ExactPageSize; ++i) {
        bind(exact.Character, Exact_.Character(i), &Exact_.Shown(i));
        bind(exact.Code, Exact_.Code(i), nullptr);
    }
    const PaneGrid& similiar = SimiliarGrid();
    Similiar_.Build(paneSimiliar_, similiar, SimiliarListName);
    for (int i = 1; i <= SimiliarPageSize; ++i) {
        bind(similiar.Character, Similiar_.Character(i), &Similiar_.Shown(i));
        bind(similiar.Strokes, Similiar_.Strokes(i), nullptr);
        bind(similiar.Code, Similiar_.Code(i), nullptr);
    }
    const SlotLabelRow& same = SameLabels();
    sameList_ = new ItemList(SameListName, this);
    sameList_->setGeometry(SameListArea);
    for (int i = 1; i <= SameLabelCount; ++i) {
        txtSame_[i] = MakeSlotLabel(sameList_, same, i, QPoint(40 * i, 0) - SameListArea.topLeft());
        sameList_->addItem(txtSame_[i]);
        bind(same, txtSame_[i], &SameShown_[i]);
    }
    // In front of the drawn items, still under the edit box, panels and sliders.
    sameList_->stackUnder(edtInput_);
    BuildKeyPath();

    Similiar_.Character(1)->setText(AtLeastOne);
    Exact_.Character(1)->setText(AtLeastTwo);
}

// A click shows the label's text enlarged; with shown, the copy menu offers the entry it
// points to.
void TCJmainscreen::BindLabel(ClickLabel* label, const std::int32_t* shown)
{
    connect(label, &ClickLabel::clicked, this, [this, label] { txtClick(label); });
    if (!shown)
        return;
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(label, &QWidget::customContextMenuRequested, this,
            [this, label, shown](const QPoint& pos) {
                txtContextPopup(label, *shown, label->mapToGlobal(pos));
            });
}

void TCJmainscreen::NarrowAndCentre()
{
    Placement_.NarrowAndCentre(paneSimiliar_->x() + paneSimiliar_->width() + 9);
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

void TCJmainscreen::DockFooter()
{
    Panel1_->setGeometry(0, height() - FooterHeight, width(), FooterHeight);
}

void TCJmainscreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    DockFooter();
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
    QString text = edtInput_->text();
    if (text.isEmpty())
        return;
    text.chop(1);
    edtInput_->setText(text);
}

void TCJmainscreen::edtInputKeyPress(char16_t& key)
{
    if (key == u'\b')
        return;
    const char letter = key < 0x80 ? ToCodeLetter(static_cast<char>(key)) : '\0';
    key = static_cast<char16_t>(letter);
    if (key == 0)
        return;
    // Always at the end, wherever the caret stands and whatever is selected.
    edtInput_->setText(edtInput_->text() + QChar(key));
    key = 0;
}

void TCJmainscreen::edtInputPaste(const QString& text)
{
    // Read as far as the limit, whatever the box itself would hold.
    const QString taken = text.left(PasteLimit);
    const PastedText pasted = ReadPastedText(taken, Characters_, Settings());
    switch (pasted.Kind) {
    case PasteKind::Letters: {
        // As typed: at the end, wherever the caret stands and whatever is selected; the change
        // handling cuts the input to five letters, as it cuts a sixth typed one.
        const std::string letters = KeepCodeLetters(taken.toStdString()).substr(0, MaxCodeLength);
        edtInput_->setText(edtInput_->text() + QString::fromLatin1(letters));
        return;
    }
    case PasteKind::Found:
        // Through the change handling, which rebuilds every level for the new letters.
        edtInput_->setText(Shown(pasted.Code.View()));
        return;
    case PasteKind::HongKong:
        QToolTip::showText(
            edtInput_->mapToGlobal(QPoint(0, edtInput_->height())),
            HongKongCharacterHint(pasted.Character, pasted.Code, Modes_->codeVersion()), edtInput_);
        return;
    case PasteKind::Missing:
        QToolTip::showText(
            edtInput_->mapToGlobal(QPoint(0, edtInput_->height())),
            MissingCharacterHint(pasted.Character, Characters_.details(pasted.Character)),
            edtInput_);
        return;
    case PasteKind::NothingIn:
        return;
    }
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

void TCJmainscreen::edtInputEnter()
{
    edtInput_->selectAll();
}

void TCJmainscreen::edtInputChange()
{
    const CodeText s = TakeInput();
    ShowSameCode(Search(s));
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
        s = CodeText(KeepCodeLetters(edtInput_->text().toStdString()));
        const QString input = Shown(s.View());
        if (edtInput_->text() != input)
            edtInput_->setText(input);
    }
    edtInputChar_->setText(edtInput_->text());
    return s;
}

void TCJmainscreen::RestartRefreshes()
{
    ChoiceIdx_ = 0;
    ExactIdx_ = 0;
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
            .Hi = tbEnd_->value()};
}

std::int32_t TCJmainscreen::Search(const CodeText& s)
{
    Ask(s, false);
    return Found_.Same.Size();
}

std::int32_t TCJmainscreen::Replay(const CodeText& s)
{
    Ask(s, true);
    return Found_.Same.Size();
}

void TCJmainscreen::Ask(const CodeText& s, bool replayed)
{
    const SearchSettings settings = Settings();
    Found_ = {};
    if (DetailsFailed_ && !settings.TableCodes())
        return;
    try {
        // The table search's levels were built under the old settings; a code list's search
        // is rebuilt by the facade when its settings change.
        Found_ = replayed && settings.TableCodes() ? Lookup_.Code(s, settings)
                                                   : Lookup_.Input(s, settings);
    } catch (const LoadError& error) {
        DetailsFailed(error);
    }
}

// A remembered setting that reads the details file reads it after the first frame, which does
// not show it, and before the first letter, which would otherwise wait for it.
void TCJmainscreen::PrepareSearch()
{
    const SearchSettings settings = Settings();
    if (settings.TableCodes() || DetailsFailed_)
        return;
    try {
        Lookup_.Prepare(settings);
    } catch (const LoadError& error) {
        DetailsFailed(error);
    }
}

void TCJmainscreen::DetailsFailed(const LoadError& error)
{
    DetailsFailed_ = true;
    reportDetailsFailure(Lookup_.DetailsPath(), error,
                         "倉頡五代 and 香港字 find nothing until the program starts again");
}

void TCJmainscreen::ShowSameCode(std::int32_t count)
{
    QString all;
    if (count > SameLabelCount) {
        // Only five have a label: the hint of each lists every one.
        all = QStringLiteral("同碼字共 %1 個：").arg(count);
        for (std::int32_t n = 1; n <= count; ++n)
            all += QString::fromUtf8(Found_.Same[n - 1].Character.View());
        // A hint that looks like markup is shown as rich text, and table text can look like
        // anything, <img src=/dev/zero> included: escaped, it is shown as it stands.
        all = QStringLiteral("<p style=\"white-space:pre\">") + all.toHtmlEscaped() +
              QStringLiteral("</p>");
    }
    for (std::int32_t n = 1; n <= SameLabelCount; ++n) {
        SameShown_[n] = n <= count ? Found_.Same.IndexAt(n - 1) : 0;
        txtSame_[n]->setText(n <= count ? QString::fromUtf8(Found_.Same[n - 1].Character.View())
                                        : QString());
        NameSame(n);
        txtSame_[n]->setToolTip(all);
    }
    AnnounceCounts(count);
}

void TCJmainscreen::NameSame(std::int32_t n)
{
    if (SameShown_[n] == 0) {
        txtSame_[n]->setAccessibleName({});
        return;
    }
    const CodeHit hit = Found_.Same[n - 1];
    txtSame_[n]->setAccessibleName(ResultName(QString::fromUtf8(hit.Character.View()),
                                              QString::fromLatin1(hit.Code.View()),
                                              QString::fromStdString(StrokeText(hit.Strokes))));
}

void TCJmainscreen::TimerSimiliarTimer()
{
    TimerSimiliar_->cancel();
    DisplaySimiliar(static_cast<std::int32_t>(edtInput_->text().size()), ChoiceIdx_);
    keys_->settle();
}

void TCJmainscreen::TimerExactTimer()
{
    TimerExact_->cancel();
    DisplayExact(static_cast<std::int32_t>(edtInput_->text().size()), ExactIdx_);
    keys_->settle();
}

void TCJmainscreen::DisplaySimiliar(std::int32_t k, std::int32_t& PageNbr)
{
    assert(k >= 0 && k <= MaxCodeLength);
    if (k == 0)
        Similiar_.Fill(nullptr, AtLeastOne, PageNbr);
    else
        Similiar_.Fill(&Found_.Near, {}, PageNbr);
}

void TCJmainscreen::DisplayExact(std::int32_t k, std::int32_t& PageNbr)
{
    assert(k >= 0 && k <= MaxCodeLength);
    // One ordered-code list for the current input, whatever its length: k only decides
    // between the placeholder and the list.
    if (k < 2)
        Exact_.Fill(nullptr, AtLeastTwo, PageNbr);
    else
        Exact_.Fill(&Found_.Ordered, {}, PageNbr);
}

void TCJmainscreen::btnDisplayUpClick()
{
    --ChoiceIdx_;
    TimerSimiliar_->schedule();
}

void TCJmainscreen::btnDisplayDownClick()
{
    ++ChoiceIdx_;
    TimerSimiliar_->schedule();
}

void TCJmainscreen::btnPracticeClick()
{
    const SearchSettings settings = Settings();
    OpenPractice(this, settings.Version, settings.Set, DetailsPath(DataDir_));
}

void TCJmainscreen::btnExactUpClick()
{
    --ExactIdx_;
    TimerExact_->schedule();
}

void TCJmainscreen::btnExactDownClick()
{
    ++ExactIdx_;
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
    edtInput_->setFocus();
    movedText->setText(QString::number(moved->value()));
    ReplayLetters();
}

void TCJmainscreen::ReplayLetters()
{
    // With no letters there is nothing to rebuild, and nothing runs.
    if (edtInput_->text().isEmpty())
        return;
    // Every level was built under the old range and each is narrowed from the one below, so
    // all are rebuilt, shortest first.
    const CodeText s = TakeInput();
    ShowSameCode(Replay(s));
    RestartRefreshes();
    // As the letters written again leave it: the caret at the end, nothing selected.
    edtInput_->end(false);
}

void TCJmainscreen::ModesChange()
{
    // Written once the lists are redrawn: a write that waits for the disk does not hold them up,
    // and switches in quick succession write once.
    timSave_->schedule();
    // An open practice follows the window's settings.
    if (auto* practice = findChild<PracticeWindow*>())
        practice->setSettings(Modes_->codeVersion(), Modes_->characterSet());
    edtInput_->setFocus();
    // Read at the switch, so that the next letter does not wait for the details file.
    PrepareSearch();
    ReplayLetters();
}

void TCJmainscreen::SaveSettings()
{
    // A save that fails keeps the window as it is: the setting holds for this run.
    SettingsFile_.save({Modes_->codeVersion(), Modes_->characterSet()});
}

void TCJmainscreen::SavePendingSettings()
{
    if (timSave_ && timSave_->isPending()) {
        timSave_->cancel();
        SaveSettings();
    }
}

void TCJmainscreen::cbHeadOrderClick()
{
    edtInput_->setFocus();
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
    const QRect pane = paneExact_->geometry();
    QPoint at = pane.topLeft();
    if (ShowSelectChar_->isWindow())
        at = {frameGeometry().left() + pane.left(), paneExact_->mapToGlobal(QPoint(0, 0)).y()};
    ShowSelectChar_->setGeometry(QRect(at, QSize(pane.width() + 4, pane.height())));
    ShowSelectChar_->Present();
}

void TCJmainscreen::txtContextPopup(ClickLabel* Sender, std::int32_t Idx, const QPoint& MousePos)
{
    if (Idx == 0)
        return;
    const QString shown = Settings().TableCodes() && Idx <= Table_.CJcount
                              ? Shown(Table_.Raw[Idx].Code.View())
                              : QString();
    pmCopy_->Offer(Sender->text(), CopiedCode(Sender->text(), shown), MousePos);
}

void TCJmainscreen::BuildKeyPath()
{
    keys_ = new PaneKeys(edtInput_, tbStart_,
                         {
                             [this](const ClickLabel* label) { return ShownCode(label); },
                             [this](const ClickLabel* label) { return CopiedCodeOf(label); },
                             [this](ClickLabel* label) { OfferByKey(label); },
                             [this] { PutAwayEnlarged(); },
                         },
                         this);
    keys_->addPane({sameList_, SameLabelCount, {}});
    keys_->addPane(
        {Exact_.List(), ExactGrid().Columns, [this](int step) { return TurnExact(step); }});
    keys_->addPane({Similiar_.List(), SimiliarGrid().Columns,
                    [this](int step) { return TurnSimiliar(step); }});
    announcer_ = new Announcer(this);
    // Wherever the focus is, the input line included, which takes Escape as a typed key.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, keys_, &PaneKeys::putAway);
    const QString keysHint =
        QStringLiteral("Tab 或 ↓：到結果；方向鍵：選字；PgUp/PgDn：翻頁；Enter：放大；Esc：返回；"
                       "Ctrl+C：複製；Ctrl+Shift+C：複製字碼；Menu 或 Shift+F10：複製選單");
    edtInput_->setToolTip(keysHint);
}

QString TCJmainscreen::ShownCode(const ClickLabel* label) const
{
    QString shown;
    // A same-code character's code is the input itself.
    for (std::int32_t n = 1; n <= SameLabelCount; ++n)
        if (txtSame_[n] == label && SameShown_[n] != 0)
            shown = edtInput_->text();
    if (shown.isEmpty())
        shown = Exact_.CodeOf(label);
    if (shown.isEmpty())
        shown = Similiar_.CodeOf(label);
    return shown;
}

QString TCJmainscreen::CopiedCodeOf(const ClickLabel* label)
{
    const QString shown = ShownCode(label);
    return shown.isEmpty() ? shown : CopiedCode(label->text(), shown);
}

// What "複製字碼" copies of a character whose slot shows code shown: under the table's own
// codes that code, its entry's; otherwise the active version's first code of the character,
// whichever of its codes the slot shows.
QString TCJmainscreen::CopiedCode(const QString& character, const QString& shown)
{
    if (Settings().TableCodes())
        return shown;
    return Characters_.firstCode(character, Modes_->codeVersion());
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
bool TCJmainscreen::TurnExact(int step)
{
    const std::int32_t before = ExactIdx_;
    ExactIdx_ += step;
    TimerExactTimer();
    return ExactIdx_ != before;
}

bool TCJmainscreen::TurnSimiliar(int step)
{
    const std::int32_t before = ChoiceIdx_;
    ChoiceIdx_ += step;
    TimerSimiliarTimer();
    return ChoiceIdx_ != before;
}

void TCJmainscreen::AnnounceCounts(std::int32_t sameCount)
{
    const std::int32_t k = static_cast<std::int32_t>(edtInput_->text().size());
    const auto count = [](const QString& list, std::int32_t n) {
        return QStringLiteral("%1 %2 個").arg(list).arg(n);
    };
    const QString exact = k < 2 ? ExactListName + QLatin1Char(' ') + AtLeastTwo
                                : count(ExactListName, Found_.Ordered.Size());
    const QString similiar = k < 1 ? SimiliarListName + QLatin1Char(' ') + AtLeastOne
                                   : count(SimiliarListName, Found_.Near.Size());
    announcer_->announce(count(SameListName, sameCount) + QStringLiteral("，") + exact +
                         QStringLiteral("，") + similiar);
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
