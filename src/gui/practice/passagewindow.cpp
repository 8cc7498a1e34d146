// SPDX-License-Identifier: MIT
#include "gui/practice/passagewindow.h"

#include "core/base/utf8.h"
#include "gui/accessibility/announcer.h"
#include "gui/practice/passagetexts.h"
#include "gui/practice/practicetexts.h"
#include "gui/practice/progresschart.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/scrollpage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <cstdio>

namespace pelvoro
{
namespace
{

// Runs one round of typing a passage. The focused line turns keys into calls on the window, which
// passes them to the session, records each commit in the progress book, redraws and announces the
// outcome. The session holds the state of the round, and draw fills the labels afresh from it
// after an accepted change; lineDrawn_ is kept only to notice a move to another line. When the
// round ends, the results and charts are filled in and the focus goes from the line to the close
// button.
const char* const Caption = "caption";

// What a label shows, and what assistive technology reads of it: the same, or its caption
// while it shows nothing, so that flat review reads what the eye sees.
void Show(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleName(text.isEmpty() ? label->property(Caption).toString() : text);
}

// One utterance: a screen reader's log and its voice take a line break as the text's end.
QString OneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

// The line being typed, which takes the keys: letters, Backspace, the blank, digits, Escape.
// It is no text box, so that no input method takes the letters first.
class PassageTyping : public QLabel
{
public:
    PassageTyping(PassageWindow* window, QWidget* parent) : QLabel(parent), window_(window)
    {
        setFocusPolicy(Qt::StrongFocus);
        setTextFormat(Qt::RichText);
        setFont(FaceFont(KaiFace, 36));
        setMinimumSize(20 * 40 + 16, 60);
        setAutoFillBackground(true);
        setFrameShape(QFrame::StyledPanel);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        // Digits on the number pad carry KeypadModifier, which is masked out so that they choose
        // candidates like the others. Shift is let through; other combinations go to the base
        // class, so that Ctrl+A types no A.
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) {
            QLabel::keyPressEvent(event);
            return;
        }
        // Letters are told by key, not by text, so their case does not matter. The range ends at
        // Y: Z goes to the base class like any key not named here.
        if (key >= Qt::Key_A && key <= Qt::Key_Y)
            window_->typeLetter(static_cast<char>('A' + (key - Qt::Key_A)));
        else if (key == Qt::Key_Backspace)
            window_->backspace();
        else if (key == Qt::Key_Space)
            window_->commit(1);
        else if (key >= Qt::Key_1 && key <= Qt::Key_9)
            window_->commit(key - Qt::Key_0);
        else if (key == Qt::Key_Escape)
            window_->escape();
        else
            QLabel::keyPressEvent(event);
    }

private:
    PassageWindow* window_;
};

PassageWindow::PassageWindow(PassageSetup setup, ProgressBook& book, QWidget* parent)
    : QWidget(parent, Qt::Window), setup_(std::move(setup)), book_(book)
{
    setObjectName(QStringLiteral("passageWindow"));
    setWindowTitle(QStringLiteral("Pelvoro 打一段文字"));
    setAccessibleName(windowTitle());
    setPalette(LightPalette());
    setAutoFillBackground(true);
    // Made before the controls, because the title label asks the session how many characters there
    // are to type. Without details the session gets a default source.
    session_ = std::make_unique<PassageSession>(
        setup_.Text, setup_.Details ? PassageSourceOf(*setup_.Details, setup_.Version, setup_.Set)
                                    : PassageSource{});
    record_.Version = setup_.Version;
    record_.Set = setup_.Set;
    record_.Deck = std::string(PassageDeck);
    // The order matters: draw writes to the labels that createControls makes, and the announcement
    // reads the line number and description that draw has just set.
    createControls();
    draw();
    line_->setFocus();
    announcer_->announce(PassageOpeningText(setup_.Title, *session_) + QStringLiteral("　") +
                         lineNumber_->text() + QStringLiteral("：") +
                         line_->accessibleDescription());
}

PassageWindow::~PassageWindow() = default;

void PassageWindow::createControls()
{
    const auto name = [](QWidget* w, const char* object, const QString& accessible) {
        w->setObjectName(QLatin1String(object));
        w->setAccessibleName(accessible);
        // Show overwrites the accessible name with the label's text, so the caption is kept apart
        // as a property to go back to when the text is empty.
        w->setProperty(Caption, accessible);
    };
    // Every control on a page that scrolls on a screen too small for it.
    auto* content = new QWidget(this);
    titleLabel_ = new QLabel(PassageTitleText(setup_.Title, *session_), content);
    name(titleLabel_, "passageTitle", QStringLiteral("要打的文字"));
    titleLabel_->setFont(FaceFont(MingFace, 18));
    line_ = new PassageTyping(this, content);
    name(line_, "passageLine", QStringLiteral("這一行"));
    auto* keysHint =
        new QLabel(QStringLiteral("打出每個字的倉頡碼：空白鍵選第一個候選字，數字鍵 1 至 9 選其他；"
                                  "Backspace 刪去一個字母；Esc 結束"),
                   content);
    keysHint->setObjectName(QStringLiteral("passageKeys"));
    keysHint->setFont(FaceFont(MingFace, 14));
    keysHint->setTextFormat(Qt::PlainText);
    lineNumber_ = new QLabel(content);
    name(lineNumber_, "passageLineNumber", QStringLiteral("行數"));
    lineNumber_->setBuddy(line_);
    codeLabel_ = new QLabel(content);
    name(codeLabel_, "passageCode", QStringLiteral("已打的碼"));
    codeLabel_->setFont(FaceFont(KaiFace, 28));
    codeLabel_->setMinimumHeight(36);
    candidates_ = new QLabel(content);
    name(candidates_, "passageCandidates", QStringLiteral("候選字"));
    candidates_->setFont(FaceFont(KaiFace, 28));
    candidates_->setMinimumHeight(36);
    status_ = new QLabel(content);
    name(status_, "passageStatus", QStringLiteral("進度"));
    results_ = new QLabel(content);
    name(results_, "passageResults", QStringLiteral("成績"));
    results_->setWordWrap(true);
    passages_ = new ProgressChart(content, ProgressChart::Of::Passages);
    rounds_ = new ProgressChart(content, ProgressChart::Of::Rounds);
    closeButton_ = new QPushButton(QStringLiteral("關閉（Esc）"), content);
    name(closeButton_, "passageClose", QStringLiteral("關閉"));
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    // Left to itself, QLabel guesses the format, and characters from the passage could be taken
    // for markup. The line is not in this list, as it needs rich text for its colours.
    for (QLabel* label : {titleLabel_, lineNumber_, codeLabel_, candidates_, status_, results_})
        label->setTextFormat(Qt::PlainText);
    for (QLabel* label : {lineNumber_, status_, results_})
        label->setFont(FaceFont(MingFace, 16));
    announcer_ = new Announcer(this);

    auto* charts = new QHBoxLayout;
    charts->addWidget(passages_);
    charts->addWidget(rounds_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(closeButton_);
    auto* page = new QVBoxLayout(content);
    page->addWidget(titleLabel_);
    page->addWidget(line_);
    page->addWidget(keysHint);
    page->addWidget(lineNumber_);
    page->addWidget(codeLabel_);
    page->addWidget(candidates_);
    page->addLayout(bottom);
    page->addWidget(results_);
    page->addLayout(charts);
    new ScrollPage(this, content);
    setTabOrder(line_, closeButton_);
}

// Catches Escape when the focus is not on the line, as on the close button once the round is over.
void PassageWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        escape();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PassageWindow::typeLetter(char letter)
{
    // Asked before Type, since an accepted first letter starts the round. A refused letter returns
    // before the record gets its start time and Id.
    const bool first = !session_->Started();
    if (!session_->Type(letter, steadyNow()))
        return;
    if (first) {
        record_.Started = std::max<std::int64_t>(setup_.Clock.WallMs(), 0);
        // Room for eight hexadecimal digits and the closing zero. A start of 1700000000000 with a
        // random 255 gives the Id 1700000000000-000000ff; without a Random function the suffix is
        // all zeros.
        std::array<char, 9> suffix{};
        std::snprintf(suffix.data(), suffix.size(), "%08x",
                      static_cast<unsigned>(setup_.Random ? setup_.Random() : 0));
        record_.Id = std::to_string(record_.Started) + "-" + suffix.data();
    }
    draw();
    // With one candidate or none there is nothing to choose between, so nothing is read out.
    if (session_->Candidates().size() > 1)
        announcer_->announce(CandidatesText(session_->Candidates(), CandidatesShown));
}

void PassageWindow::backspace()
{
    if (session_->Backspace())
        draw();
}

void PassageWindow::commit(int choice)
{
    // Commit moves the session on, so the position is taken first; it then still finds the
    // character just typed.
    const std::size_t at = session_->Current();
    const CommitResult result = session_->Commit(choice, steadyNow());
    if (result == CommitResult::Nothing)
        return;
    const PassageChar& typed = session_->Chars()[at];
    const PassageFigures figures = session_->Figures();
    // Refreshed before Record, so that the record handed over with each answer has totals that
    // include this commit.
    record_.Answers = figures.Typed;
    record_.Right = figures.Right;
    record_.DurationMs = figures.DurationMs;
    book_.Record({0, setup_.Version, typed.CodePoint,
                  result == CommitResult::Right ? Outcome::Right : Outcome::Wrong,
                  std::max<std::int64_t>(setup_.Clock.WallMs(), 0), record_});
    // Drawn before anything is announced, because the text for a new line is read back from the
    // labels.
    const bool newLine = draw();
    if (session_->Done())
        announcer_->announce(OneLine(PassageResultsText(*session_)));
    else if (newLine)
        announcer_->announce(CommitText(typed, *session_) + QStringLiteral("　") +
                             lineNumber_->text() + QStringLiteral("：") +
                             line_->accessibleDescription());
    else
        announcer_->announce(CommitText(typed, *session_));
}

// The first press ends a round under way and shows its results; a press after that closes the
// window. Nothing is recorded here, as each commit was recorded when it was made.
void PassageWindow::escape()
{
    if (session_->Done()) {
        close();
        return;
    }
    session_->Finish();
    draw();
    announcer_->announce(OneLine(PassageResultsText(*session_)));
}

// Returns whether the passage has moved to another line, which commit uses to read the new line
// out.
bool PassageWindow::draw()
{
    const bool newLine = drawLine();
    const std::string typed(session_->Typed());
    Show(codeLabel_,
         typed.empty() ? QString() : FromUtf8(typed) + QStringLiteral("　") + Radicals(typed));
    Show(candidates_,
         typed.empty() ? QString() : CandidatesText(session_->Candidates(), CandidatesShown));
    Show(status_, PassageStatusText(*session_));
    if (session_->Done())
        drawResults();
    return newLine;
}

bool PassageWindow::drawLine()
{
    const std::size_t count = session_->Chars().size();
    // Held to the last index, so that the last line stays in view when Current has run past the
    // end; an empty text uses 0.
    const std::size_t current = std::min(session_->Current(), count == 0 ? 0 : count - 1);
    const std::size_t line = current / LineLength;
    line_->setText(LineRichText(*session_, line * LineLength, LineLength));
    // Rounds up, so that a part line counts: with lines of 20, 45 characters give (45 + 19) / 20 =
    // 3.
    const std::size_t lines = (count + LineLength - 1) / LineLength;
    Show(lineNumber_,
         lines == 0 ? QString() : QStringLiteral("第 %1 行，共 %2 行").arg(line + 1).arg(lines));
    line_->setAccessibleDescription(LinePlainText(*session_, line * LineLength, LineLength));
    // The line number labels the line, which has the focus: its focus and Where Am I read
    // where the passage stands and the character to type.
    if (lines != 0)
        lineNumber_->setAccessibleName(lineNumber_->text() + QStringLiteral("：") +
                                       line_->accessibleDescription());
    // SIZE_MAX means that no line has been drawn yet, so the first drawing does not count as a
    // move.
    const bool changed = line != lineDrawn_ && lineDrawn_ != SIZE_MAX;
    lineDrawn_ = line;
    return changed;
}

// The charts take in the last answer, because commit records it before drawing. With the focus on
// the button, Space closes the window instead of committing a candidate.
void PassageWindow::drawResults()
{
    Show(results_, PassageResultsText(*session_));
    const std::vector<RoundRecord>& rounds = book_.State().Rounds;
    passages_->setRounds(rounds);
    rounds_->setRounds(rounds);
    closeButton_->setFocus();
}

} // namespace pelvoro
