// SPDX-License-Identifier: MIT
#include "gui/practice/practicewindow.h"

#include "core/base/utf8.h"
#include "core/practice/practicespeech.h"
#include "gui/practice/keyboardpicture.h"
#include "gui/practice/passagewindow.h"
#include "gui/practice/practiceedit.h"
#include "gui/practice/practicetexts.h"
#include "gui/practice/progresschart.h"
#include "gui/practice/worksheetdialog.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/palette.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace pelvoro
{
namespace
{

const QColor Cream(255, 251, 240);
const QColor Navy(0, 0, 128);

// Visible focus on every control that takes it: a blue frame 2 pixels wide.
const QString FocusStyle =
    QStringLiteral("QPushButton:focus, QComboBox:focus, QPlainTextEdit:focus, QLineEdit:focus"
                   " { border: 2px solid #0b4f9c; border-radius: 3px; }");

void Name(QWidget* widget, const char* objectName, const QString& name,
          const QString& description = {})
{
    widget->setObjectName(QLatin1String(objectName));
    widget->setAccessibleName(name);
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
}

PracticeClock SystemClock()
{
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    return {[] { return QDateTime::currentMSecsSinceEpoch(); },
            [steady] { return steady->elapsed(); }};
}

QString ProgressFolder(const QString& folder)
{
    return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                            : folder;
}

} // namespace

PracticeWindow::PracticeWindow(const PracticeOptions& options, QWidget* parent)
    : QWidget(parent, Qt::Window), details_(options.details)
{
    setObjectName(QStringLiteral("practiceWindow"));
    setWindowTitle(QStringLiteral("Pelvoro 練習"));
    setPalette(LightPalette());
    setAutoFillBackground(true);
    setStyleSheet(FocusStyle);
    createControls();
    layOut();
    ProgressStore store(QFile::encodeName(ProgressFolder(options.progressFolder)).toStdString());
    ProgressState loaded = store.Load();
    const ProgressFileState file = store.File();
    // Reports come on the saver's thread; they are taken on this one.
    saver_ = std::make_unique<ProgressSaver>(std::move(store), [this] {
        QMetaObject::invokeMethod(this, &PracticeWindow::takeSaveReports, Qt::QueuedConnection);
    });
    book_ = std::make_unique<ProgressBook>(std::move(loaded), file, saver_.get());
    PracticeSetup setup;
    setup.Details = options.details.table;
    setup.DetailsPath = options.details.path;
    setup.DetailsError = options.details.error;
    setup.Version = options.version;
    setup.Set = options.set;
    setup.Clock = SystemClock();
    setup.Random = [] { return QRandomGenerator::global()->generate(); };
    setup.DeckSeed = options.seed;
    session_ = std::make_unique<PracticeSession>(std::move(setup), *book_);
    fillDeckChoices();
    draw();
    drawStatistics();
    input_->setFocus();
}

PracticeWindow::~PracticeWindow()
{
    // The passage records on the book, which goes with this window.
    delete passage_;
    // Every answer is saved before the window goes; the saver's reports go with it.
    saver_.reset();
}

void PracticeWindow::createControls()
{
    deckBox_ = new QComboBox(this);
    Name(deckBox_, "deckBox", QStringLiteral("練習範圍"),
         QStringLiteral("香港小一至小六的字、常用字、其餘字、溫習常錯字或貼上的文字"));
    textEdit_ = new QPlainTextEdit(this);
    Name(textEdit_, "textEdit", QStringLiteral("要練習的文字"),
         QStringLiteral("貼上一段文字，按「練習這段文字」逐一練習其中的字"));
    textEdit_->setTabChangesFocus(true);
    textEdit_->setPlaceholderText(QStringLiteral("在這裏貼上要練習的文字"));
    textEdit_->setFixedHeight(56);
    textButton_ = new QPushButton(QStringLiteral("練習這段文字(&T)"), this);
    Name(textButton_, "textButton", QStringLiteral("練習這段文字"));
    passageButton_ = new QPushButton(QStringLiteral("打一段文字(&P)"), this);
    Name(
        passageButton_, "passageButton", QStringLiteral("打一段文字"),
        QStringLiteral(
            "像用輸入法一樣打出文字框裏的文字，或所選範圍的 100 個字：打碼後按空白鍵或數字鍵選字"));
    worksheetButton_ = new QPushButton(QStringLiteral("工作紙(&W)…"), this);
    Name(worksheetButton_, "worksheetButton", QStringLiteral("工作紙"),
         QStringLiteral("列印或另存 PDF：所選範圍或文字框裏的字，每字五格寫倉頡碼，附答案"));
    for (QPushButton* button : {passageButton_, worksheetButton_})
        button->setEnabled(details_.table != nullptr);

    charLabel_ = new QLabel(this);
    Name(charLabel_, "charLabel", QStringLiteral("練習的字"));
    charLabel_->setFont(FaceFont(KaiFace, 150));
    charLabel_->setAlignment(Qt::AlignCenter);
    charLabel_->setFixedSize(220, 220);
    charLabel_->setAutoFillBackground(true);
    QPalette cream = charLabel_->palette();
    cream.setColor(QPalette::Window, Cream);
    cream.setColor(QPalette::WindowText, Navy);
    charLabel_->setPalette(cream);

    input_ = new PracticeEdit(this);
    Name(input_, "practiceInput", QStringLiteral("倉頡碼"),
         QStringLiteral("打 A 至 Y 的字母，最多五個；Enter 檢查，空白鍵提示，Backspace 刪去"));
    input_->setFont(FaceFont(ArialFace, 32));
    QPalette navy = input_->palette();
    navy.setColor(QPalette::Text, Navy);
    input_->setPalette(navy);
    input_->setFixedWidth(170);
    typedLabel_ = new QLabel(this);
    Name(typedLabel_, "typedRadicals", QStringLiteral("已打的字根"));
    typedLabel_->setFont(FaceFont(KaiFace, 32));
    typedLabel_->setMinimumHeight(40);
    hintLabel_ = new QLabel(this);
    Name(hintLabel_, "hintLabel", QStringLiteral("提示"));
    hintLabel_->setFont(FaceFont(MingFace, 18));
    feedback_ = new QLabel(this);
    Name(feedback_, "feedback", QStringLiteral("結果"));
    feedback_->setFont(FaceFont(MingFace, 18));
    feedback_->setTextFormat(Qt::RichText);
    feedback_->setWordWrap(true);
    feedback_->setMinimumHeight(84);
    feedback_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hintButton_ = new QPushButton(QStringLiteral("提示（空白鍵）"), this);
    Name(hintButton_, "hintButton", QStringLiteral("提示"),
         QStringLiteral("每按一次多顯示一個字根；用過提示的答案算作未記熟"));
    nextButton_ = new QPushButton(QStringLiteral("下一個（Enter）"), this);
    Name(nextButton_, "nextButton", QStringLiteral("下一個"));
    nextButton_->setEnabled(false);

    keyboard_ = new KeyboardPicture(this);
    roundLabel_ = new QLabel(this);
    Name(roundLabel_, "roundLabel", QStringLiteral("這一輪"));
    roundLabel_->setFont(FaceFont(MingFace, 16));
    confusedLabel_ = new QLabel(this);
    Name(confusedLabel_, "confusedLabel", QStringLiteral("最常混淆的字母"));
    confusedLabel_->setFont(FaceFont(MingFace, 16));
    confusedLabel_->setWordWrap(true);
    chart_ = new ProgressChart(this);
    notice_ = new QLabel(this);
    Name(notice_, "notice", QStringLiteral("訊息"));
    notice_->setFont(FaceFont(MingFace, 14));
    notice_->setWordWrap(true);
    notice_->setStyleSheet(QStringLiteral("color: #803000"));

    // Paths and system messages are shown as they are, never read as markup.
    for (QLabel* label :
         {charLabel_, typedLabel_, hintLabel_, roundLabel_, confusedLabel_, notice_})
        label->setTextFormat(Qt::PlainText);

    rightShown_.setSingleShot(true);
    rightShown_.setInterval(RightShownMs);
    connect(&rightShown_, &QTimer::timeout, this, [this] {
        if (!session_->Prompt().Waiting)
            feedback_->clear();
    });
    connect(deckBox_, &QComboBox::currentIndexChanged, this, [this] { chooseDeck(); });
    connect(textButton_, &QPushButton::clicked, this,
            [this] { practiseText(textEdit_->toPlainText()); });
    connect(passageButton_, &QPushButton::clicked, this, &PracticeWindow::openPassage);
    connect(worksheetButton_, &QPushButton::clicked, this, &PracticeWindow::openWorksheet);
    const auto forward = [this](auto act) {
        return [this, act](auto... args) {
            (session_.get()->*act)(args...);
            draw();
        };
    };
    connect(input_, &PracticeEdit::letterTyped, this, forward(&PracticeSession::TypeLetter));
    connect(input_, &PracticeEdit::backspaced, this, forward(&PracticeSession::Backspace));
    connect(input_, &PracticeEdit::submitted, this, forward(&PracticeSession::Enter));
    connect(input_, &PracticeEdit::hintAsked, this, forward(&PracticeSession::Space));
    connect(hintButton_, &QPushButton::clicked, this, [this] {
        session_->Hint();
        draw();
        input_->setFocus();
    });
    connect(nextButton_, &QPushButton::clicked, this, [this] {
        session_->GoOn();
        draw();
        input_->setFocus();
    });
}

void PracticeWindow::layOut()
{
    auto* deckLabel = new QLabel(QStringLiteral("練習範圍(&L)："), this);
    deckLabel->setBuddy(deckBox_);
    auto* textLabel = new QLabel(QStringLiteral("文字(&X)："), this);
    textLabel->setBuddy(textEdit_);
    for (QLabel* label : {deckLabel, textLabel})
        label->setFont(FaceFont(MingFace, 16));

    auto* top = new QGridLayout;
    top->addWidget(deckLabel, 0, 0);
    top->addWidget(deckBox_, 0, 1);
    top->addWidget(textLabel, 1, 0, Qt::AlignTop);
    top->addWidget(textEdit_, 1, 1);
    auto* deckButtons = new QHBoxLayout;
    deckButtons->addWidget(passageButton_);
    deckButtons->addWidget(worksheetButton_);
    top->addLayout(deckButtons, 0, 2);
    top->addWidget(textButton_, 1, 2, Qt::AlignTop);
    top->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hintButton_);
    buttons->addWidget(nextButton_);
    buttons->addStretch();
    auto* answerColumn = new QVBoxLayout;
    answerColumn->addWidget(input_);
    answerColumn->addWidget(typedLabel_);
    answerColumn->addWidget(hintLabel_);
    answerColumn->addWidget(feedback_);
    answerColumn->addLayout(buttons);
    answerColumn->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(charLabel_, 0, Qt::AlignTop);
    middle->addSpacing(12);
    middle->addLayout(answerColumn, 1);

    auto* statsColumn = new QVBoxLayout;
    statsColumn->addWidget(roundLabel_);
    statsColumn->addWidget(confusedLabel_);
    statsColumn->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(statsColumn, 1);
    bottom->addWidget(chart_);

    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addLayout(middle);
    page->addWidget(keyboard_, 0, Qt::AlignHCenter);
    page->addLayout(bottom);
    page->addWidget(notice_);

    setTabOrder(input_, hintButton_);
    setTabOrder(hintButton_, nextButton_);
    setTabOrder(nextButton_, deckBox_);
    setTabOrder(deckBox_, textEdit_);
    setTabOrder(textEdit_, textButton_);
    setTabOrder(textButton_, passageButton_);
    setTabOrder(passageButton_, worksheetButton_);
}

void PracticeWindow::fillDeckChoices()
{
    const QSignalBlocker blocker(deckBox_);
    deckBox_->clear();
    for (const DeckChoice& deck : session_->Decks())
        deckBox_->addItem(DeckTitle(deck), QString::fromStdString(deck.Key));
    deckBox_->setCurrentIndex(
        std::max(0, deckBox_->findData(QString::fromStdString(session_->DeckKey()))));
}

void PracticeWindow::chooseDeck()
{
    session_->ChooseDeck(deckBox_->currentData().toString().toStdString(),
                         textEdit_->toPlainText().toStdString());
    draw();
}

bool PracticeWindow::practiseText(const QString& text)
{
    const bool practised = session_->PractiseText(text.toStdString());
    if (practised) {
        fillDeckChoices();
        input_->setFocus();
    }
    draw();
    return practised;
}

void PracticeWindow::setSettings(CodeVersion version, CharacterSet set)
{
    if (version == session_->Version() && set == session_->Set())
        return;
    session_->SetSettings(version, set, textEdit_->toPlainText().toStdString());
    fillDeckChoices();
    draw();
}

void PracticeWindow::takeSaveReports()
{
    std::vector<SaveReport> reports = saver_->TakeReports();
    if (reports.empty())
        return;
    for (SaveReport& report : reports)
        book_->Take(std::move(report));
    drawNotice();
    drawStatistics();
}

void PracticeWindow::waitForSaves()
{
    saver_->Flush();
    takeSaveReports();
}

void PracticeWindow::draw()
{
    drawPrompt();
    drawVerdict();
    const RoundRecord& round = session_->Round();
    if (round.Answers != answersDrawn_ || round.Id != roundDrawn_)
        drawStatistics();
    drawNotice();
}

void PracticeWindow::drawPrompt()
{
    const PracticePrompt& prompt = session_->Prompt();
    const QString shown = prompt.Char ? QString::fromStdString(EncodeUtf8(prompt.Char)) : QString();
    charLabel_->setText(shown.isEmpty() ? QStringLiteral("—") : shown);
    charLabel_->setAccessibleDescription(shown.isEmpty()
                                             ? QStringLiteral("沒有字可以練習")
                                             : QStringLiteral("打出「%1」的倉頡碼").arg(shown));
    const QString letters = FromUtf8(prompt.Typed);
    if (input_->text() != letters)
        input_->setText(letters);
    input_->setEnabled(prompt.Char != 0);
    typedLabel_->setText(Radicals(prompt.Typed));
    typedLabel_->setAccessibleDescription(
        letters.isEmpty() ? QString()
                          : QStringLiteral("%1：%2").arg(letters, Radicals(prompt.Typed)));
    keyboard_->setTyped(letters);
    hintLabel_->setText(HintText(prompt));
    hintLabel_->setAccessibleDescription(hintLabel_->text());
    // After a mistake the keys of the nearest right code, else those of the hint.
    const std::optional<PracticeVerdict>& verdict = session_->Verdict();
    keyboard_->setShown(prompt.Waiting && verdict ? FromUtf8(verdict->Check.Nearest.View())
                                                  : HintKeys(prompt));
    nextButton_->setEnabled(prompt.Waiting);
    hintButton_->setEnabled(prompt.Char != 0);
}

void PracticeWindow::drawVerdict()
{
    const std::optional<PracticeVerdict>& verdict = session_->Verdict();
    if (!verdict) {
        if (verdictDrawn_ != 0)
            feedback_->clear();
        verdictDrawn_ = 0;
        return;
    }
    if (verdict->Number == verdictDrawn_)
        return;
    verdictDrawn_ = verdict->Number;
    feedback_->setText(VerdictText(*verdict));
    feedback_->setAccessibleDescription(FromUtf8(VerdictSpeech(*verdict)));
    if (verdict->Check.Right)
        rightShown_.start();
    else
        rightShown_.stop();
}

void PracticeWindow::drawNotice()
{
    const PracticeNotice notice = session_->Notice();
    if (notice == noticeDrawn_)
        return;
    noticeDrawn_ = notice;
    const QString text = NoticeText(notice);
    notice_->setText(text);
    notice_->setAccessibleDescription(text);
}

void PracticeWindow::drawStatistics()
{
    const RoundFigures figures = session_->Figures();
    answersDrawn_ = figures.Current->Answers;
    roundDrawn_ = figures.Current->Id;
    roundLabel_->setText(RoundText(figures));
    confusedLabel_->setText(ConfusedText(figures));
    chart_->setRounds(session_->Progress().Rounds, figures.Current->Id);
}

std::string PracticeWindow::deckText() const
{
    if (session_->DeckKey() != "text")
        return {};
    const QString box = textEdit_->toPlainText();
    return box.trimmed().isEmpty() ? session_->PractisedText() : box.toStdString();
}

QString PracticeWindow::deckTitle() const
{
    for (const DeckChoice& deck : session_->Decks())
        if (deck.Key == session_->DeckKey())
            return DeckTitle(deck);
    return {};
}

PassageWindow* PracticeWindow::openPassage()
{
    if (!details_.table)
        return nullptr;
    PassageSetup setup;
    setup.Text = deckText();
    if (!setup.Text.empty()) {
        setup.Title = FromUtf8(TextTitle(setup.Text));
    } else {
        const std::span<const char32_t> chars = session_->DeckCharacters();
        setup.Text = ShuffledPassage({chars.begin(), chars.end()},
                                     QRandomGenerator::global()->generate(), PassageLength);
        setup.Title = deckTitle();
    }
    setup.Details = details_.table;
    setup.Version = session_->Version();
    setup.Set = session_->Set();
    setup.Clock = SystemClock();
    setup.Random = [] { return QRandomGenerator::global()->generate(); };
    delete passage_;
    passage_ = new PassageWindow(std::move(setup), *book_, this);
    connect(passage_, &QObject::destroyed, this, [this](QObject* gone) {
        if (gone == passage_)
            passage_ = nullptr;
    });
    passage_->setAttribute(Qt::WA_DeleteOnClose);
    passage_->show();
    passage_->raise();
    passage_->activateWindow();
    return passage_;
}

Worksheet PracticeWindow::worksheet() const
{
    if (!details_.table)
        return {};
    const std::string text = deckText();
    if (!text.empty())
        return WorksheetOfText(text, *details_.table, session_->Version(), session_->Set());
    const std::span<const char32_t> chars = session_->DeckCharacters();
    return WorksheetOfChars(chars, *details_.table, session_->Version(), deckTitle().toStdString());
}

void PracticeWindow::openWorksheet()
{
    WorksheetDialog dialog(worksheet(), this);
    dialog.exec();
}

void PracticeWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PracticeWindow::closeEvent(QCloseEvent* event)
{
    waitForSaves();
    event->accept();
}

PracticeWindow* OpenPractice(QWidget* owner, CodeVersion version, CharacterSet set,
                             const DetailsForPractice& details)
{
    auto* window =
        owner ? owner->findChild<PracticeWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (window) {
        window->setSettings(version, set);
    } else {
        PracticeOptions options;
        options.details = details;
        options.version = version;
        options.set = set;
        window = new PracticeWindow(options, owner);
        if (!owner)
            window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace pelvoro
