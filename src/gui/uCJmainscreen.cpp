// SPDX-License-Identifier: MIT
#include "gui/uCJmainscreen.h"

#include "gui/afterfirstframe.h"
#include "gui/artwork.h"
#include "gui/charhint.h"
#include "gui/clicklabel.h"
#include "gui/codeedit.h"
#include "gui/copymenu.h"
#include "gui/drawnrect.h"
#include "gui/fonts.h"
#include "gui/oneshottimer.h"
#include "gui/palette.h"
#include "gui/pastedtext.h"
#include "gui/startuplog.h"
#include "gui/tablepath.h"
#include "gui/ufShowSelectChar.h"
#include "lookup/codeletters.h"
#include "lookup/codepage.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolTip>

#include <algorithm>
#include <cassert>
#include <exception>
#include <utility>

namespace pelvoro
{
namespace
{

const QColor LightGreen(172, 255, 172);
const QColor SeaBlue(0, 128, 192);
const QColor DeepBlue(0, 64, 128);
const QColor Cream(255, 251, 240);
const QColor Navy(0, 0, 128);
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Grey(128, 128, 128);

const QString Caption = QStringLiteral("Brellwick──Pelvoro (收錄標準倉頡字碼13051個)");
const QString AtLeastOne = QStringLiteral("最少一碼");
const QString AtLeastTwo = QStringLiteral("最少兩碼");

constexpr int CaretTop = 37;
constexpr int FooterHeight = 25;
// Left and top of slot i in a result grid of 90 x 30 slots with the given columns.
constexpr int SlotLeft(int i, int columns)
{
    return 90 * ((i - 1) % columns);
}
constexpr int SlotTop(int i, int columns)
{
    return 30 * ((i - 1) / columns);
}

QString Shown(std::string_view ansi)
{
    return QString::fromStdString(AnsiToUtf8(ansi));
}

QWidget* CreatePanel(QWidget* parent, const QColor& background, const QRect& geometry)
{
    auto* panel = new QWidget(parent);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, background);
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
    panel->setGeometry(geometry);
    return panel;
}

DrawnRect* CreateRect(QWidget* parent, const QString& name, const QColor& outline,
                      std::optional<QColor> fill, const QRect& geometry)
{
    auto* rect = new DrawnRect(outline, fill, parent);
    rect->setObjectName(name);
    rect->setGeometry(geometry);
    return rect;
}

// A label of the layout: at left, top; sized to text unless a size is given.
ClickLabel* CreateLabel(QWidget* parent, const QString& name, const QFont& font,
                        const QColor& colour, const QString& text, const QPoint& at,
                        const QSize& fixedSize = {})
{
    auto* label = new ClickLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextColour(colour);
    label->setText(text);
    label->move(at);
    if (fixedSize.isValid()) {
        label->resize(fixedSize);
        label->setAlignment(Qt::AlignCenter);
    } else {
        label->setAutoSize(true);
    }
    return label;
}

QSlider* CreateSlider(QWidget* parent, const QString& name, int position, const QRect& geometry)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setRange(MinStrokes, MaxStrokes);
    slider->setValue(position);
    slider->setPageStep(2);
    slider->setGeometry(geometry);
    return slider;
}

} // namespace

TCJmainscreen::TCJmainscreen(QWidget* parent, std::string dataDir)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Characters_(Table_, DetailsPath(dataDir)), DataDir_(std::move(dataDir))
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
    // A text dropped anywhere on the window goes to the input line.
    setAcceptDrops(true);

    CreateControls();
    FormCreate();
    setWindowIcon(AppIcon());
}

TCJmainscreen::~TCJmainscreen() = default;

void TCJmainscreen::CreateControls()
{
    const QColor windowText = palette().color(QPalette::WindowText);
    const QColor buttonFace = palette().color(QPalette::Button);
    const QFont kai32 = FaceFont(KaiFace, 32);
    const QFont ming16 = FaceFont(MingFace, 16);
    const QFont arial32 = FaceFont(ArialFace, 32);

    // Drawn items first: the controls that are windows of their own lie above all of them.
    titleExact_ = CreateRect(this, "titleExact", SeaBlue, LightGreen, {0, 47, 271, 34});
    titleDisplay_ = CreateRect(this, "titleDisplay", DeepBlue, LightGreen, {270, 47, 541, 34});
    InputBox_ = CreateRect(this, "InputBox", Red, Cream, {170, 0, 641, 48});
    Shape1_ = CreateRect(this, "Shape1", Red, LightGreen, {0, 0, 171, 48});

    Label2_ = CreateLabel(this, "Label2", kai32, Navy, QStringLiteral("同碼字"), {305, 5});
    Label2_->setToolTip(QStringLiteral("編碼與輸入完全一樣"));
    Label1_ = CreateLabel(this, "Label1", kai32, Navy, QStringLiteral("請輸入字碼"), {5, 5});
    edtInputChar_ = CreateLabel(this, "edtInputChar", arial32, Navy, {}, {175, 5});
    edtInputChar_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labelExact_ = CreateLabel(this, "labelExact", kai32, Navy, QStringLiteral("順碼字"), {5, 47});
    labelExact_->setToolTip(QStringLiteral("當中有編碼與輸入字碼次序一致"));
    btnExactUp_ = CreateLabel(this, "btnExactUp", ming16, Navy, QStringLiteral("上一頁"), {130, 55},
                              {61, 21});
    btnExactDown_ = CreateLabel(this, "btnExactDown", ming16, Navy, QStringLiteral("下一頁"),
                                {195, 55}, {61, 21});
    txtDisplay_ = CreateLabel(this, "txtDisplay", kai32, Navy, QStringLiteral("近碼字"), {560, 47});
    txtDisplay_->setToolTip(QStringLiteral("不考慮次序，顯示當中有輸入的字碼"));
    btnDisplayUp_ = CreateLabel(this, "btnDisplayUp", ming16, Navy, QStringLiteral("上一頁"),
                                {660, 55}, {61, 21});
    btnDisplayDown_ = CreateLabel(this, "btnDisplayDown", ming16, Navy, QStringLiteral("下一頁"),
                                  {725, 55}, {61, 21});
    boxExact_ = CreateRect(this, "boxExact", SeaBlue, std::nullopt, {0, 80, 271, 301});
    boxDisplay_ = CreateRect(this, "boxDisplay", DeepBlue, std::nullopt, {270, 80, 541, 301});
    txtStart_ =
        CreateLabel(this, "txtStart", font(), windowText, QStringLiteral("1"), {780, 1}, {30, 23});
    txtStart_->setOpaque(buttonFace);
    txtEnd_ =
        CreateLabel(this, "txtEnd", font(), windowText, QStringLiteral("48"), {780, 24}, {30, 23});
    txtEnd_->setOpaque(buttonFace);

    edtInput_ = new CodeEdit(this);
    edtInput_->setObjectName(QStringLiteral("edtInput"));
    edtInput_->setGeometry(175, CaretTop, 22, 3);
    edtInput_->setFrame(false);
    edtInput_->setFont(arial32);
    // Text at the top: the three-pixel bar shows the empty band above the capitals, so the
    // box is seen as a red caret and nothing else.
    edtInput_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette edit = edtInput_->palette();
    edit.setColor(QPalette::Base, Red);
    edit.setColor(QPalette::Text, Navy);
    edtInput_->setPalette(edit);
    edtInput_->installEventFilter(this);

    paneExact_ = CreatePanel(this, Cream, {2, 81, 269, 299});
    paneExact_->setObjectName(QStringLiteral("paneExact"));
    imgLogo_ = new QLabel(paneExact_);
    imgLogo_->setObjectName(QStringLiteral("imgLogo"));
    imgLogo_->setGeometry(2, 233, 56, 66);
    imgLogo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgLogo_->setPixmap(LogoPixmap(imgLogo_->size(), imgLogo_->devicePixelRatio()));
    imgLogo_->setToolTip(QStringLiteral("歡迎瀏覽作者的倉頡輸入法教學網頁"));
    txtProgrammer_ = CreateLabel(paneExact_, "txtProgrammer", FaceFont(MingFace, 12), Grey,
                                 QStringLiteral("程式編寫：Brellwick"), {59, 287});
    txtProgrammer_->setOpaque(Cream);

    paneSimiliar_ = CreatePanel(this, Cream, {271, 81, 539, 299});
    paneSimiliar_->setObjectName(QStringLiteral("paneSimiliar"));

    tbStart_ = CreateSlider(this, "tbStart", MinStrokes, {565, 1, 216, 23});
    tbEnd_ = CreateSlider(this, "tbEnd", MaxStrokes, {565, 24, 216, 23});

    cbHeadOrder_ = new QCheckBox(QStringLiteral("頭順"), this);
    cbHeadOrder_->setObjectName(QStringLiteral("cbHeadOrder"));
    cbHeadOrder_->setGeometry(280, 55, 97, 17);
    cbHeadOrder_->setFont(ming16);
    QPalette box = cbHeadOrder_->palette();
    box.setColor(QPalette::Window, LightGreen);
    box.setColor(QPalette::WindowText, Navy);
    cbHeadOrder_->setPalette(box);
    // A button's own background role is the button face.
    cbHeadOrder_->setBackgroundRole(QPalette::Window);
    cbHeadOrder_->setAutoFillBackground(true);

    Panel1_ = CreatePanel(this, buttonFace, {0, 384, 854, FooterHeight});
    Panel1_->setObjectName(QStringLiteral("Panel1"));
    txtFooter_ = CreateLabel(Panel1_, "txtFooter", FaceFont(MingFace, 15), Navy,
                             QStringLiteral("倉頡字碼查詢　Brellwick 編寫於 2026 年，"
                                            "歡迎複製作教學之用"),
                             {5, 2});
    txtFooter_->setOpaque(buttonFace);

    TimerExact_ = new OneShotTimer(300, this);
    TimerExact_->setObjectName(QStringLiteral("TimerExact"));
    TimerSimiliar_ = new OneShotTimer(200, this);
    TimerSimiliar_->setObjectName(QStringLiteral("TimerSimiliar"));
    timHide_ = new OneShotTimer(5000, this);
    timHide_->setObjectName(QStringLiteral("timHide"));
    pmCopy_ = new CopyMenu(this);

    for (QWidget* panel : {paneExact_, paneSimiliar_, Panel1_})
        panel->setFocusPolicy(Qt::NoFocus);
    setTabOrder(edtInput_, tbStart_);
    setTabOrder(tbStart_, tbEnd_);
    setTabOrder(tbEnd_, cbHeadOrder_);
    edtInput_->setFocus();

    connect(edtInput_, &QLineEdit::textChanged, this, &TCJmainscreen::edtInputChange);
    connect(btnExactUp_, &ClickLabel::clicked, this, &TCJmainscreen::btnExactUpClick);
    connect(btnExactDown_, &ClickLabel::clicked, this, &TCJmainscreen::btnExactDownClick);
    connect(btnDisplayUp_, &ClickLabel::clicked, this, &TCJmainscreen::btnDisplayUpClick);
    connect(btnDisplayDown_, &ClickLabel::clicked, this, &TCJmainscreen::btnDisplayDownClick);
    connect(tbStart_, &QSlider::valueChanged, this, &TCJmainscreen::tbStartChange);
    connect(tbEnd_, &QSlider::valueChanged, this, &TCJmainscreen::tbEndChange);
    connect(cbHeadOrder_, &QCheckBox::toggled, this, &TCJmainscreen::cbHeadOrderClick);
    connect(TimerExact_, &OneShotTimer::tick, this, &TCJmainscreen::TimerExactTimer);
    connect(TimerSimiliar_, &OneShotTimer::tick, this, &TCJmainscreen::TimerSimiliarTimer);
    connect(timHide_, &OneShotTimer::tick, this, &TCJmainscreen::timHideTimer);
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

    const QString ming = MingFace;
    const int character = PointsToPixels(20);
    for (int i = 1; i <= ExactPageSize; ++i) {
        CreateBuiltLabel(txtExact_[i], paneExact_, ming, character, Blue, SlotLeft(i, 3),
                         SlotTop(i, 3), true);
        CreateBuiltLabel(tailExact_[i], paneExact_, ArialFace, PointsToPixels(12), Navy,
                         SlotLeft(i, 3) + 28, SlotTop(i, 3) + 6, true);
        txtExact_[i]->setObjectName(QStringLiteral("txtExact[%1]").arg(i));
        BindContextPopup(txtExact_[i], ExactShown_[i]);
        tailExact_[i]->setObjectName(QStringLiteral("tailExact[%1]").arg(i));
    }
    for (int i = 1; i <= SimiliarPageSize; ++i) {
        CreateBuiltLabel(txtSimiliar_[i], paneSimiliar_, ming, character, Blue, SlotLeft(i, 6),
                         SlotTop(i, 6), true);
        CreateBuiltLabel(nbrSimiliar_[i], paneSimiliar_, ArialFace, PointsToPixels(9), Navy,
                         SlotLeft(i, 6) + 28, SlotTop(i, 6), false);
        CreateBuiltLabel(tailSimiliar_[i], paneSimiliar_, ArialFace, PointsToPixels(11), Navy,
                         SlotLeft(i, 6) + 28, SlotTop(i, 6) + 12, false);
        txtSimiliar_[i]->setObjectName(QStringLiteral("txtSimiliar[%1]").arg(i));
        BindContextPopup(txtSimiliar_[i], SimiliarShown_[i]);
        nbrSimiliar_[i]->setObjectName(QStringLiteral("nbrSimiliar[%1]").arg(i));
        tailSimiliar_[i]->setObjectName(QStringLiteral("tailSimiliar[%1]").arg(i));
    }
    for (int i = 1; i <= SameLabelCount; ++i) {
        CreateBuiltLabel(txtSame_[i], this, KaiFace, PointsToPixels(24), Red, 40 * i + 380, 7,
                         true);
        txtSame_[i]->setObjectName(QStringLiteral("txtSame[%1]").arg(i));
        BindContextPopup(txtSame_[i], SameShown_[i]);
        // In front of the drawn items, still under the edit box, panels and sliders.
        txtSame_[i]->stackUnder(edtInput_);
    }

    txtSimiliar_[1]->setText(AtLeastOne);
    txtExact_[1]->setText(AtLeastTwo);

    // The other built labels are empty and draw nothing: their sizes, and the font engines
    // that measuring them builds, wait until the first frame is on the screen, and come before
    // any input event is handled.
    new AfterFirstFrame(this, [this] {
        for (int i = 1; i <= ExactPageSize; ++i)
            for (ClickLabel* label : {txtExact_[i], tailExact_[i]})
                label->fitToText();
        for (int i = 1; i <= SimiliarPageSize; ++i)
            for (ClickLabel* label : {txtSimiliar_[i], nbrSimiliar_[i], tailSimiliar_[i]})
                label->fitToText();
        for (int i = 1; i <= SameLabelCount; ++i)
            txtSame_[i]->fitToText();
    });
}

void TCJmainscreen::CreateBuiltLabel(ClickLabel*& label, QWidget* parent, const QString& face,
                                     int pixelHeight, const QColor& colour, int left, int top,
                                     bool clickable)
{
    label = new ClickLabel(parent);
    label->setFont(FaceFont(face, pixelHeight));
    label->setTextColour(colour);
    label->move(left, top);
    label->setAutoSize(true, false);
    if (clickable) {
        ClickLabel* sender = label;
        connect(label, &ClickLabel::clicked, this, [this, sender] { txtClick(sender); });
    }
    if (isVisible())
        label->show();
}

// Only the character labels: a code or a stroke count is not what a user wants to copy.
void TCJmainscreen::BindContextPopup(ClickLabel* label, const std::int32_t& shown)
{
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(label, &QWidget::customContextMenuRequested, this,
            [this, label, &shown](const QPoint& pos) {
                txtContextPopup(label, shown, label->mapToGlobal(pos));
            });
}

void TCJmainscreen::NarrowAndCentre()
{
    // The outer width and the centring count the window manager's frame, once it is known.
    const QSize frame = frameGeometry().size() - size();
    AppliedFrame_ = frame;
    const int outerWidth = paneSimiliar_->x() + paneSimiliar_->width() + 9;
    resize(outerWidth - frame.width(), height());
    DockFooter();
    const int outerHeight = height() + frame.height();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(outerWidth, outerHeight);
    move((screenSize.width() - outerWidth) / 2, (screenSize.height() - outerHeight) / 2 - 2);
}

void TCJmainscreen::timHideTimer()
{
    timHide_->cancel();
    imgLogo_->hide();
    txtProgrammer_->hide();
}

void TCJmainscreen::FormClose()
{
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

void TCJmainscreen::FrameMayHaveChanged()
{
    // The window manager's frame is known only once the window is shown. Worked out again
    // after the event that brought it, so that no geometry of the show itself comes later;
    // and only for that first frame: from then on maximising, restoring and resizing are the
    // window manager's and the user's, and a frame that changes with them is left alone.
    if (Tag_ == 0 || FrameCentred_ || RecentrePending_ ||
        frameGeometry().size() - size() == AppliedFrame_)
        return;
    RecentrePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            RecentrePending_ = false;
            if (FrameCentred_ || frameGeometry().size() - size() == AppliedFrame_)
                return;
            FrameCentred_ = true;
            if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                NarrowAndCentre();
        },
        Qt::QueuedConnection);
}

void TCJmainscreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    DockFooter();
    FrameMayHaveChanged();
}

void TCJmainscreen::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    FrameMayHaveChanged();
}

bool TCJmainscreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edtInput_)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        edtInputEnter();
        return false;
    }
    // The box's own pastes: a middle click pastes the selection where the platform has one,
    // a drop the dragged text. Text it should not take in is taken here.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
        QGuiApplication::clipboard()->supportsSelection())
        return edtInputPaste(QGuiApplication::clipboard()->text(QClipboard::Selection));
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasText() || !edtInputPaste(drop->mimeData()->text()))
            return false;
        drop->acceptProposedAction();
        // The box drew a caret where the text would have gone; this puts it away.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(edtInput_, &leave);
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;

    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    int key = keyEvent->key();
    edtInputKeyDown(key);
    if (key == 0)
        return true;
    // Ctrl+V types a control character, which the key press would swallow: the paste keys
    // paste, whatever character they type.
    if (keyEvent->matches(QKeySequence::Paste)) {
        if (!edtInputPaste(QGuiApplication::clipboard()->text()))
            edtInput_->paste();
        return true;
    }
    // Keys that type no character are the box's own: caret moves, Delete.
    // Tab and Backtab belong to the focus chain.
    const QString text = keyEvent->text();
    if (text.isEmpty() || key == Qt::Key_Delete || key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    // With Ctrl, Alt or Meta held a key is a command, not a typed letter.
    const bool command =
        keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    bool passed = false;
    for (const QChar c : text) {
        char16_t k = command ? u'\0' : c.unicode();
        edtInputKeyPress(k);
        passed = passed || k != 0;
    }
    return !passed;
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

bool TCJmainscreen::edtInputPaste(const QString& text)
{
    const PastedText pasted = ReadPastedText(text, Characters_);
    switch (pasted.Kind) {
    case PasteKind::Letters:
        return false;
    case PasteKind::InTable:
        // Through the change handling, which rebuilds every level for the new letters.
        edtInput_->setText(Shown(Table_.Raw[pasted.Entry].Code.View()));
        return true;
    case PasteKind::Missing:
        QToolTip::showText(
            edtInput_->mapToGlobal(QPoint(0, edtInput_->height())),
            MissingCharacterHint(pasted.Character, Characters_.details(pasted.Character)),
            edtInput_);
        return true;
    case PasteKind::NothingIn:
        return true;
    }
    return true;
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
    // Code letters go in as a paste would put them.
    const QString text = event->mimeData()->text();
    if (!edtInputPaste(text))
        edtInput_->insert(text);
    event->acceptProposedAction();
}

void TCJmainscreen::edtInputEnter()
{
    edtInput_->selectAll();
}

void TCJmainscreen::edtInputChange()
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

    ShowSameCode(Search(s));

    ChoiceIdx_ = 0;
    ExactIdx_ = 0;
    TimerSimiliar_->schedule();
    TimerExact_->schedule();
    edtInput_->move(edtInputChar_->x() + edtInputChar_->width(), CaretTop);
}

std::int32_t TCJmainscreen::Search(const CodeText& s)
{
    return SearchInput(
        Table_, Lists_, s,
        {.HeadOrder = cbHeadOrder_->isChecked(), .Lo = tbStart_->value(), .Hi = tbEnd_->value()});
}

void TCJmainscreen::ShowSameCode(std::int32_t count)
{
    QString all;
    if (count > SameLabelCount) {
        // Only five have a label: the hint of each lists every one.
        all = QStringLiteral("同碼字共 %1 個：").arg(count);
        for (std::int32_t n = 1; n <= count; ++n)
            all += Shown(Table_.Raw[Lists_.Same[n]].Character.View());
        // A hint that looks like markup is shown as rich text, and table text can look like
        // anything, <img src=/dev/zero> included: escaped, it is shown as it stands.
        all = QStringLiteral("<p style=\"white-space:pre\">") + all.toHtmlEscaped() +
              QStringLiteral("</p>");
    }
    for (std::int32_t n = 1; n <= SameLabelCount; ++n) {
        SameShown_[n] = n <= count ? Lists_.Same[n] : 0;
        txtSame_[n]->setText(SameShown_[n] != 0 ? Shown(Table_.Raw[SameShown_[n]].Character.View())
                                                : QString());
        txtSame_[n]->setToolTip(all);
    }
}

void TCJmainscreen::TimerSimiliarTimer()
{
    TimerSimiliar_->cancel();
    DisplaySimiliar(static_cast<std::int32_t>(edtInput_->text().size()), ChoiceIdx_);
}

void TCJmainscreen::TimerExactTimer()
{
    TimerExact_->cancel();
    DisplayExact(static_cast<std::int32_t>(edtInput_->text().size()), ExactIdx_);
}

void TCJmainscreen::DisplaySimiliar(std::int32_t k, std::int32_t& PageNbr)
{
    assert(k >= 0 && k <= MaxCodeLength);
    const PaneSlots<SimiliarPageSize> pane{txtSimiliar_, &nbrSimiliar_, tailSimiliar_,
                                           SimiliarShown_};
    if (k == 0)
        FillSlots(pane, AtLeastOne, nullptr, 0, PageNbr);
    else
        FillSlots(pane, {}, &Lists_.Choice[k], Lists_.ChoiceLen[k], PageNbr);
}

void TCJmainscreen::DisplayExact(std::int32_t k, std::int32_t& PageNbr)
{
    assert(k >= 0 && k <= MaxCodeLength);
    // One ordered-code list for the current input, whatever its length: k only decides
    // between the placeholder and the list.
    const PaneSlots<ExactPageSize> pane{txtExact_, nullptr, tailExact_, ExactShown_};
    if (k < 2)
        FillSlots(pane, AtLeastTwo, nullptr, 0, PageNbr);
    else
        FillSlots(pane, {}, &Lists_.Exact, Lists_.ExactLen, PageNbr);
}

template <std::int32_t N>
void TCJmainscreen::FillSlots(const PaneSlots<N>& pane, const QString& placeholder,
                              const TCandidateList* list, std::int32_t count, std::int32_t& PageNbr)
{
    TPage page;
    if (list) {
        page = ComputePage(count, N, PageNbr);
        PageNbr = page.Number;
    }
    for (std::int32_t i = 1; i <= N; ++i) {
        const std::int32_t j = list ? page.SlotEntry(i) : 0;
        const std::int32_t idx = j != 0 ? (*list)[j].Idx : 0;
        pane.shown[i] = idx;
        if (idx != 0) {
            const TCodeEntry& e = Table_.Raw[idx];
            pane.txt[i]->setText(Shown(e.Character.View()));
            if (pane.nbr)
                (*pane.nbr)[i]->setText(QString::fromStdString(StrokeText(e.Strokes)));
            pane.tail[i]->setText(Shown(e.Code.View()));
        } else {
            pane.txt[i]->setText(i == 1 ? placeholder : QString());
            if (pane.nbr)
                (*pane.nbr)[i]->setText({});
            pane.tail[i]->setText({});
        }
    }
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
    // Every level was built under the old range and each is narrowed from the one below, so
    // all are rebuilt, shortest first, through the change handling.
    const CodeText s(edtInput_->text().toStdString());
    edtInput_->setText(QString());
    ForEachPrefix(s, [this](const CodeText& prefix) {
        edtInput_->setText(Shown(prefix.View()));
        edtInputChange();
    });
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
    ShowSelectChar_->pubCaption = ShortFromUtf8<2>(Sender->text().toStdString());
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
    if (Idx != 0)
        pmCopy_->Offer(Sender->text(), Shown(Table_.Raw[Idx].Code.View()), MousePos);
}

} // namespace pelvoro
