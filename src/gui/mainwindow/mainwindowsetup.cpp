// SPDX-License-Identifier: MIT
// The main window's controls, made from the layout and wired to their handlers, and the
// settings of the mode boxes that it keeps for the next run.
#include "gui/mainwindow/uCJmainscreen.h"

#include "core/practice/practicedeck.h"
#include "gui/accessibility/accessiblelabel.h"
#include "gui/mainwindow/keyboardorigin.h"
#include "gui/mainwindow/layoutarea.h"
#include "gui/mainwindow/mainlayout.h"
#include "gui/mainwindow/windowsettings.h"
#include "gui/practice/practicewindow.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/clicklabel.h"
#include "gui/widgets/codeedit.h"
#include "gui/widgets/copymenu.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/itemlist.h"
#include "gui/widgets/oneshottimer.h"
#include "gui/widgets/palette.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QShortcut>
#include <QSlider>

#include <cassert>
#include <string>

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

} // namespace

TCJmainscreen::TCJmainscreen(CharacterData& data, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Data_(data), Session_(data), Placement_(
                                       this, [this] { FitLayout(); },
                                       [this](const QSize& natural, const QSize& room) {
                                           return layoutArea_->fit(natural, room);
                                       })
{
    InstallFontSubstitutes();
    setObjectName(QStringLiteral("CJmainscreen"));
    setWindowTitle(Caption);
    resize(ClientSize);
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
    layoutArea_ = new LayoutArea(LayoutExtent, this, [this] { DockFooter(); });
    QWidget* canvas = layoutArea_->canvas();
    BuildLayout(canvas, MainLayout());
    const auto control = [this](const char* name) {
        QWidget* found = findChild<QWidget*>(QLatin1String(name));
        assert(found);
        return found;
    };
    edtInputChar_ = static_cast<ClickLabel*>(control("edtInputChar"));
    edtInputChar_->setProperty(SaidElsewhere, true);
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
    Modes_ = new ModeControls(canvas, cbHeadOrder_);
    const QString details = QString::fromStdString(Data_.DetailsPath());
    Modes_->setAvailable(QFileInfo::exists(details), QFileInfo(details).fileName());
    if (Modes_->isAvailable()) {
        const WindowSettings kept = SettingsFile_.load();
        Modes_->setCodeVersion(kept.Version);
        Modes_->setCharacterSet(kept.Charset, kept.Punctuation);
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
    origin_ = new KeyboardOrigin(this);
    for (QWidget* control :
         {static_cast<QWidget*>(tbStart_), static_cast<QWidget*>(tbEnd_),
          static_cast<QWidget*>(cbHeadOrder_), static_cast<QWidget*>(Modes_->versionBox()),
          static_cast<QWidget*>(Modes_->charsetBox())})
        origin_->watch(control);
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

void TCJmainscreen::BuildLabels()
{
    // A character label offers the copy menu of the entry its slot shows; codes and stroke
    // counts only take clicks, where the layout gives them any.
    const auto bind = [this](const SlotLabelRow& row, ClickLabel* label, bool copies) {
        if (row.Clicks)
            BindLabel(label, copies);
    };
    const PaneGrid& exact = ExactGrid();
    Exact_.Build(paneExact_, exact, ExactListName);
    for (int i = 1; i <= ExactPageSize; ++i) {
        bind(exact.Character, Exact_.Character(i), true);
        bind(exact.Code, Exact_.Code(i), false);
    }
    const PaneGrid& similiar = SimiliarGrid();
    Similiar_.Build(paneSimiliar_, similiar, SimiliarListName);
    for (int i = 1; i <= SimiliarPageSize; ++i) {
        bind(similiar.Character, Similiar_.Character(i), true);
        bind(similiar.Strokes, Similiar_.Strokes(i), false);
        bind(similiar.Code, Similiar_.Code(i), false);
    }
    const SlotLabelRow& same = SameLabels();
    sameList_ = new ItemList(SameListName, layoutArea_->canvas());
    sameList_->setGeometry(SameListArea);
    for (int i = 1; i <= SameLabelCount; ++i) {
        txtSame_[i] = MakeSlotLabel(sameList_, same, i,
                                    QPoint(SameLabelStep * i, 0) - SameListArea.topLeft());
        sameList_->addItem(txtSame_[i]);
        bind(same, txtSame_[i], true);
    }
    // In front of the drawn items, still under the edit box, panels and sliders.
    sameList_->stackUnder(edtInput_);
    BuildKeyPath();

    Similiar_.Character(1)->setText(AtLeastOne);
    Exact_.Character(1)->setText(AtLeastTwo);
}

// A click shows the label's text enlarged; a label that copies offers the copy menu of the
// entry its slot shows.
void TCJmainscreen::BindLabel(ClickLabel* label, bool copies)
{
    connect(label, &ClickLabel::clicked, this, [this, label] { txtClick(label); });
    if (!copies)
        return;
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(label, &QWidget::customContextMenuRequested, this,
            [this, label](const QPoint& pos) { txtContextPopup(label, label->mapToGlobal(pos)); });
}

void TCJmainscreen::btnPracticeClick()
{
    const SearchSettings settings = Settings();
    // Practice takes the window's own details file, read once for the whole process.
    const DetailsTable* details = Data_.Details();
    const LoadError* failure = Data_.DetailsFailure();
    OpenPractice(this, settings.Version, PracticeSet(settings.Set),
                 {details, Data_.DetailsPath(), failure ? failure->what() : std::string()});
}

void TCJmainscreen::ModesChange()
{
    // Written once the lists are redrawn: a write that waits for the disk does not hold them up,
    // and switches in quick succession write once.
    timSave_->schedule();
    // An open practice follows the window's settings.
    if (auto* practice = findChild<PracticeWindow*>())
        practice->setSettings(Modes_->codeVersion(), PracticeSet(Modes_->characterSet()));
    // The box switched, by the keys, has the focus.
    ReturnFocusUnlessKeyed(focusWidget());
    // Read at the switch, so that the next letter does not wait for the details file.
    Session_.Prepare(Settings());
    CheckSetFonts();
    ReplayLetters();
}

void TCJmainscreen::SaveSettings()
{
    // A save that fails keeps the window as it is: the setting holds for this run.
    SettingsFile_.save({Modes_->codeVersion(), Modes_->characterSet(), Modes_->punctuation()});
}

void TCJmainscreen::SavePendingSettings()
{
    if (timSave_ && timSave_->isPending()) {
        timSave_->cancel();
        SaveSettings();
    }
}

} // namespace pelvoro
