// SPDX-License-Identifier: MIT
#include "gui/practice/practicewindow.h"

#include "core/base/radicals.h"
#include "core/base/utf8.h"
#include "core/files/loaderror.h"
#include "core/practice/practicestats.h"
#include "gui/practice/keyboardpicture.h"
#include "gui/practice/practiceedit.h"
#include "gui/practice/progresschart.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/palette.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace pelvoro
{
namespace
{

const QColor Cream(255, 251, 240);
const QColor Navy(0, 0, 128);
const QString RightColour = QStringLiteral("#006020");
const QString WrongColour = QStringLiteral("#c00000");

// Visible focus on every control that takes it: a blue frame 2 pixels wide.
const QString FocusStyle =
    QStringLiteral("QPushButton:focus, QComboBox:focus, QPlainTextEdit:focus, QLineEdit:focus"
                   " { border: 2px solid #0b4f9c; border-radius: 3px; }");

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Radicals(std::string_view code)
{
    return FromUtf8(CodeRadicals(code));
}

std::int64_t Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString LevelTitle(const PracticeLevel& level)
{
    static const QString grades[] = {QStringLiteral("小一"), QStringLiteral("小二"),
                                     QStringLiteral("小三"), QStringLiteral("小四"),
                                     QStringLiteral("小五"), QStringLiteral("小六")};
    QString title = level.Kind == LevelKind::Grade    ? grades[level.Grade - 1]
                    : level.Kind == LevelKind::Common ? QStringLiteral("常用字")
                                                      : QStringLiteral("其餘字");
    return QStringLiteral("%1（%2 字）").arg(title).arg(level.Chars.size());
}

QString LevelKey(const PracticeLevel& level)
{
    return level.Kind == LevelKind::Grade    ? QStringLiteral("grade%1").arg(level.Grade)
           : level.Kind == LevelKind::Common ? QStringLiteral("common")
                                             : QStringLiteral("rest");
}

// letters with the one at `at` marked, or a marked gap behind them when at is their end.
QString Marked(const QStringList& letters, qsizetype at)
{
    QString out;
    for (qsizetype k = 0; k < letters.size(); ++k)
        out += k == at ? QStringLiteral("<u style=\"color:%1\"><b>%2</b></u>")
                             .arg(WrongColour, letters[k].toHtmlEscaped())
                       : letters[k].toHtmlEscaped();
    if (at >= letters.size())
        out += QStringLiteral("<u style=\"color:%1\"><b>＿</b></u>").arg(WrongColour);
    return out;
}

QStringList Letters(std::string_view code)
{
    QStringList out;
    for (const char c : code)
        out.append(QString(QLatin1Char(c)));
    return out;
}

QStringList RadicalList(std::string_view code)
{
    QStringList out;
    for (const char c : code)
        out.append(FromUtf8(RadicalName(c)));
    return out;
}

void Name(QWidget* widget, const char* objectName, const QString& name,
          const QString& description = {})
{
    widget->setObjectName(QLatin1String(objectName));
    widget->setAccessibleName(name);
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
}

} // namespace

PracticeWindow::PracticeWindow(const PracticeOptions& options, QWidget* parent)
    : QWidget(parent, Qt::Window), version_(options.version), set_(options.set),
      seed_(options.seed), store_(options.progressFolder)
{
    setObjectName(QStringLiteral("practiceWindow"));
    setWindowTitle(QStringLiteral("Pelvoro 練習"));
    setPalette(LightPalette());
    setAutoFillBackground(true);
    setStyleSheet(FocusStyle);
    createControls();
    layOut();
    QString noDetails;
    try {
        details_ = LoadDetails(options.detailsPath);
    } catch (const LoadError& e) {
        noDetails = QStringLiteral("無法讀取字檔 %1：%2；沒有字可以練習。")
                        .arg(QString::fromStdString(options.detailsPath), FromUtf8(e.what()));
    }
    progress_ = store_.load();
    showNotice(store_.takeNotice());
    if (!noDetails.isEmpty())
        showNotice(noDetails);
    fillDeckChoices();
    startDeck();
    input_->setFocus();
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

    rightShown_.setSingleShot(true);
    rightShown_.setInterval(RightShownMs);
    connect(&rightShown_, &QTimer::timeout, this, [this] {
        if (!waiting_)
            feedback_->clear();
    });
    connect(deckBox_, &QComboBox::currentIndexChanged, this, [this] { startDeck(); });
    connect(textButton_, &QPushButton::clicked, this,
            [this] { practiseText(textEdit_->toPlainText()); });
    connect(input_, &QLineEdit::textChanged, this, &PracticeWindow::typedChanged);
    connect(input_, &PracticeEdit::submitted, this, &PracticeWindow::answer);
    connect(input_, &PracticeEdit::hintAsked, this, [this] {
        if (waiting_)
            goOn();
        else
            hint();
    });
    connect(hintButton_, &QPushButton::clicked, this, [this] {
        hint();
        input_->setFocus();
    });
    connect(nextButton_, &QPushButton::clicked, this, [this] {
        goOn();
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
}

void PracticeWindow::fillDeckChoices()
{
    const QSignalBlocker blocker(deckBox_);
    const QString before = deckBox_->currentData().toString();
    deckBox_->clear();
    levels_ = PracticeLevels(details_, version_, set_);
    for (const PracticeLevel& level : levels_)
        deckBox_->addItem(LevelTitle(level), LevelKey(level));
    deckBox_->addItem(QStringLiteral("溫習常錯字"), QStringLiteral("review"));
    deckBox_->addItem(QStringLiteral("貼上的文字"), QStringLiteral("text"));
    const int at = deckBox_->findData(before);
    deckBox_->setCurrentIndex(at >= 0 ? at : 0);
}

QString PracticeWindow::deckName() const
{
    return deckBox_->currentData().toString();
}

void PracticeWindow::startDeck()
{
    const QString deck = deckName();
    std::vector<char32_t> chars;
    std::optional<std::uint32_t> shuffle;
    if (deck == QStringLiteral("review")) {
        chars = ReviewDeck(progress_, details_, version_, set_, ReviewSize);
        if (chars.empty())
            showNotice(QStringLiteral("還沒有答錯過的字可以溫習。"));
    } else if (deck == QStringLiteral("text")) {
        const QString text = text_.isEmpty() ? textEdit_->toPlainText() : text_;
        chars = TextDeck(text.toStdString(), details_, version_, set_);
        if (chars.empty())
            showNotice(QStringLiteral("文字框裏沒有可以練習的字：先貼上一段文字。"));
    } else {
        for (const PracticeLevel& level : levels_)
            if (LevelKey(level) == deck)
                chars = level.Chars;
        shuffle = seed_ ? *seed_ : QRandomGenerator::global()->generate();
    }
    scheduler_.emplace(std::move(chars), shuffle);
    startRound();
    askNext();
}

void PracticeWindow::startRound()
{
    round_ = RoundRecord{};
    round_.Started = Now();
    round_.Id = QStringLiteral("%1-%2")
                    .arg(round_.Started)
                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
                    .toStdString();
    round_.Version = version_;
    round_.Set = set_;
    round_.Deck = deckName().toStdString();
    roundClock_.start();
    showStatistics();
}

bool PracticeWindow::practiseText(const QString& text)
{
    if (TextDeck(text.toStdString(), details_, version_, set_).empty()) {
        showNotice(QStringLiteral("這段文字裏沒有可以練習的字。"));
        return false;
    }
    text_ = text;
    const int at = deckBox_->findData(QStringLiteral("text"));
    if (deckBox_->currentIndex() == at)
        startDeck();
    else
        deckBox_->setCurrentIndex(at);
    input_->setFocus();
    return true;
}

void PracticeWindow::setSettings(CodeVersion version, CharacterSet set)
{
    if (version == version_ && set == set_)
        return;
    version_ = version;
    set_ = set;
    fillDeckChoices();
    startDeck();
}

std::span<const CodeText> PracticeWindow::currentCodes() const
{
    const CharDetails* record = current_ ? details_.Find(current_) : nullptr;
    return record ? CodesOf(*record, version_) : std::span<const CodeText>{};
}

void PracticeWindow::askNext()
{
    current_ = scheduler_ ? scheduler_->Next(progress_).value_or(0) : 0;
    hints_ = 0;
    waiting_ = false;
    showCurrent();
}

void PracticeWindow::showCurrent()
{
    const QString shown = current_ ? QString::fromStdString(EncodeUtf8(current_)) : QString();
    charLabel_->setText(shown.isEmpty() ? QStringLiteral("—") : shown);
    charLabel_->setAccessibleDescription(shown.isEmpty()
                                             ? QStringLiteral("沒有字可以練習")
                                             : QStringLiteral("打出「%1」的倉頡碼").arg(shown));
    input_->clear();
    input_->setEnabled(current_ != 0);
    hintLabel_->clear();
    keyboard_->setShown({});
    keyboard_->setTyped({});
    nextButton_->setEnabled(false);
    hintButton_->setEnabled(current_ != 0);
}

void PracticeWindow::typedChanged(const QString& letters)
{
    const std::string code = letters.toStdString();
    typedLabel_->setText(Radicals(code));
    typedLabel_->setAccessibleDescription(
        letters.isEmpty() ? QString() : QStringLiteral("%1：%2").arg(letters, Radicals(code)));
    keyboard_->setTyped(letters);
}

void PracticeWindow::answer(const QString& code)
{
    if (waiting_) {
        goOn();
        return;
    }
    const std::span<const CodeText> codes = currentCodes();
    if (code.isEmpty() || codes.empty())
        return;
    const std::string typed = code.toStdString();
    const AnswerCheck check = CheckAnswer(typed, codes);
    const Outcome outcome = !check.Right ? Outcome::Wrong
                            : hints_ > 0 ? Outcome::Hinted
                                         : Outcome::Right;
    RecordAnswer(progress_, current_, outcome, Now());
    CountAnswer(round_, outcome, typed, check, roundClock_.elapsed());
    PutRound(progress_, round_);
    if (check.Right) {
        showRight(check);
        if (round_.Answers >= RoundLength)
            startRound();
        askNext();
    } else {
        showWrong(code, check);
    }
    showStatistics();
    // The next character is drawn first, then saved: the disk's flush may take longer than a
    // frame, and the answer is kept in memory until it is on disk.
    if (isVisible())
        QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    save();
}

void PracticeWindow::showRight(const AnswerCheck& check)
{
    const std::string_view code = check.Nearest.View();
    const QString character = QString::fromStdString(EncodeUtf8(current_));
    feedback_->setText(QStringLiteral("<span style=\"color:%1\">✓ %2　%3　%4</span>")
                           .arg(RightColour, character, FromUtf8(code), Radicals(code)));
    feedback_->setAccessibleDescription(
        QStringLiteral("答對：%1 %2 %3").arg(character, FromUtf8(code), Radicals(code)));
    rightShown_.start();
}

void PracticeWindow::showWrong(const QString& typed, const AnswerCheck& check)
{
    const std::string typedCode = typed.toStdString();
    const auto astray = static_cast<qsizetype>(check.Astray);
    QString text = QStringLiteral("<span style=\"color:%1\">✗</span> 你打的：%2　%3<br>")
                       .arg(WrongColour, Marked(Letters(typedCode), astray),
                            Marked(RadicalList(typedCode), astray));
    QStringList plain;
    QStringList rich;
    for (const CodeText& code : currentCodes()) {
        rich.append(
            QStringLiteral("<b>%1</b>　%2").arg(FromUtf8(code.View()), Radicals(code.View())));
        plain.append(QStringLiteral("%1 %2").arg(FromUtf8(code.View()), Radicals(code.View())));
    }
    text += QStringLiteral("正確：%1<br><small>按 Enter 繼續</small>")
                .arg(rich.join(QStringLiteral("／")));
    rightShown_.stop();
    feedback_->setText(text);
    feedback_->setAccessibleDescription(
        QStringLiteral("答錯：你打的 %1，第 %2 個字母起不對；正確的是 %3")
            .arg(typed)
            .arg(astray + 1)
            .arg(plain.join(QStringLiteral("，"))));
    keyboard_->setShown(FromUtf8(check.Nearest.View()));
    waiting_ = true;
    input_->clear();
    nextButton_->setEnabled(true);
}

void PracticeWindow::hint()
{
    const std::span<const CodeText> codes = currentCodes();
    if (waiting_ || codes.empty())
        return;
    const std::string_view code = codes.front().View();
    hints_ = std::min<int>(hints_ + 1, static_cast<int>(code.size()));
    const std::string_view shown = code.substr(0, static_cast<std::size_t>(hints_));
    hintLabel_->setText(QStringLiteral("提示：%1 %2%3")
                            .arg(Radicals(shown), FromUtf8(shown),
                                 shown.size() < code.size() ? QStringLiteral("…") : QString()));
    hintLabel_->setAccessibleDescription(hintLabel_->text());
    keyboard_->setShown(FromUtf8(shown));
}

void PracticeWindow::goOn()
{
    if (!waiting_)
        return;
    feedback_->clear();
    if (round_.Answers >= RoundLength)
        startRound();
    askNext();
}

void PracticeWindow::save()
{
    store_.save(progress_);
    showNotice(store_.takeNotice());
}

void PracticeWindow::showNotice(const QString& text)
{
    if (text.isEmpty())
        return;
    notice_->setText(text);
    notice_->setAccessibleDescription(text);
}

void PracticeWindow::showStatistics()
{
    QString rounds = QStringLiteral("這一輪：答了 %1 個，準確率 %2%，每分鐘 %3 字")
                         .arg(round_.Answers)
                         .arg(qRound(Accuracy(round_) * 100))
                         .arg(CharsPerMinute(round_), 0, 'f', 1);
    for (auto it = progress_.Rounds.rbegin(); it != progress_.Rounds.rend(); ++it)
        if (it->Id != round_.Id && it->Answers > 0) {
            rounds += QStringLiteral("\n上一輪：答了 %1 個，準確率 %2%，每分鐘 %3 字")
                          .arg(it->Answers)
                          .arg(qRound(Accuracy(*it) * 100))
                          .arg(CharsPerMinute(*it), 0, 'f', 1);
            break;
        }
    roundLabel_->setText(rounds);
    QStringList confused;
    for (const Confusion& c : MostConfused(progress_.Rounds, 5))
        confused.append(QStringLiteral("%1 %2 打成 %3 %4（%5 次）")
                            .arg(QLatin1Char(c.Expected))
                            .arg(FromUtf8(RadicalName(c.Expected)))
                            .arg(QLatin1Char(c.Typed))
                            .arg(FromUtf8(RadicalName(c.Typed)))
                            .arg(c.Count));
    confusedLabel_->setText(confused.isEmpty() ? QStringLiteral("最常混淆：還沒有")
                                               : QStringLiteral("最常混淆：") +
                                                     confused.join(QStringLiteral("、")));
    chart_->setRounds(progress_.Rounds, round_.Id);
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
    save();
    event->accept();
}

PracticeWindow* OpenPractice(QWidget* owner, CodeVersion version, CharacterSet set,
                             const std::string& detailsPath)
{
    auto* window =
        owner ? owner->findChild<PracticeWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (window) {
        window->setSettings(version, set);
    } else {
        PracticeOptions options;
        options.detailsPath = detailsPath;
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
