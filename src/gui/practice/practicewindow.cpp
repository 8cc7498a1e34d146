// SPDX-License-Identifier: MIT
#include "gui/practice/practicewindow.h"

#include "core/base/utf8.h"
#include "core/practice/practicespeech.h"
#include "gui/accessibility/announcer.h"
#include "gui/practice/keyboardpicture.h"
#include "gui/practice/passagewindow.h"
#include "gui/practice/practiceedit.h"
#include "gui/practice/practicetexts.h"
#include "gui/practice/progresschart.h"
#include "gui/practice/worksheetdialog.h"
#include "gui/widgets/palette.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStringList>

namespace pelvoro
{
namespace
{

// Visible focus on every control that takes it: a blue frame 2 pixels wide.
const QString FocusStyle =
    QStringLiteral("QPushButton:focus, QComboBox:focus, QPlainTextEdit:focus, QLineEdit:focus"
                   " { border: 2px solid #0b4f9c; border-radius: 3px; }");

// A label's text, and what assistive technology reads of it: its content, or while it shows
// nothing, its caption, so that flat review and a label relation read what the eye sees.
void Show(QLabel* label, const QString& shown, const QString& spoken, const QString& caption)
{
    label->setText(shown);
    label->setAccessibleName(spoken.isEmpty() ? caption : spoken);
}

PracticeClock SystemClock()
{
    // The shared pointer lets every copy of the clock read one timer and keeps it alive as long as
    // the last copy. Each call of SystemClock starts a timer of its own, so steady times from two
    // clocks cannot be compared.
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
    // session_ is still null here, so the handlers attached must look it up when they run and
    // nothing may set them off before it is made.
    connectControls();
    ProgressStore store(QFile::encodeName(ProgressFolder(options.progressFolder)).toStdString());
    ProgressState loaded = store.Load();
    // Has to be read before the store is moved into the saver below.
    const ProgressFileState file = store.File();
    // Reports come on the saver's thread; they are taken on this one.
    saver_ = std::make_unique<ProgressSaver>(std::move(store), [this] {
        // Queued, the call runs from this window's event loop, and Qt drops it if the window is
        // destroyed first.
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
    // draw() skips the figures if the round's count and Id equal the values the window starts
    // with, so they are drawn once regardless.
    drawStatistics();
    // There is no step to report, but a notice that came up while loading is told now.
    tell({});
    // Follows draw(), which enables the input when there is a character; a disabled widget takes
    // no focus.
    input_->setFocus();
}

PracticeWindow::~PracticeWindow()
{
    // The passage records on the book, which goes with this window.
    delete passage_;
    // Every answer is saved before the window goes; the saver's reports go with it.
    saver_.reset();
}

void PracticeWindow::connectControls()
{
    rightShown_.setSingleShot(true);
    rightShown_.setInterval(RightShownMs);
    connect(&rightShown_, &QTimer::timeout, this, [this] {
        // Clears a right answer's verdict once its time is up. While the prompt is Waiting the
        // feedback stays, as the user still has to read the correct code.
        if (!session_->Prompt().Waiting)
            Show(feedback_, {}, {}, VerdictCaption);
    });
    connect(deckBox_, &QComboBox::currentIndexChanged, this, [this] { chooseDeck(); });
    connect(textButton_, &QPushButton::clicked, this,
            [this] { practiseText(textEdit_->toPlainText()); });
    connect(passageButton_, &QPushButton::clicked, this, &PracticeWindow::openPassage);
    connect(worksheetButton_, &QPushButton::clicked, this, &PracticeWindow::openWorksheet);
    // Makes a handler that passes a signal's arguments to one session method and then redraws. It
    // calls session_.get() on each signal, not once here, where the pointer is still null;
    // unique_ptr has no ->* of its own.
    const auto forward = [this](auto act) {
        return [this, act](auto... args) {
            (session_.get()->*act)(args...);
            drawAndTell();
        };
    };
    connect(input_, &PracticeEdit::letterTyped, this, forward(&PracticeSession::TypeLetter));
    connect(input_, &PracticeEdit::backspaced, this, forward(&PracticeSession::Backspace));
    connect(input_, &PracticeEdit::submitted, this, forward(&PracticeSession::Enter));
    connect(input_, &PracticeEdit::hintAsked, this, forward(&PracticeSession::Space));
    connect(hintButton_, &QPushButton::clicked, this, [this] {
        session_->Hint();
        drawAndTell();
        // The click took the focus; giving it back lets the next letter land in the code box.
        input_->setFocus();
    });
    connect(nextButton_, &QPushButton::clicked, this, [this] {
        session_->GoOn();
        drawAndTell();
        input_->setFocus();
    });
}

void PracticeWindow::drawAndTell()
{
    // Drawing comes first: drawNotice may leave a new notice in noticeUntold_, which tell() then
    // speaks after the step.
    draw();
    tell(FromUtf8(PracticeAnnouncement(*session_)));
}

void PracticeWindow::tell(const QString& step)
{
    QStringList said;
    // Empty parts are dropped and equal ones said once, as when a refused text's reason is also
    // the new notice.
    for (const QString& part : {step, noticeUntold_})
        if (!part.isEmpty() && !said.contains(part))
            said.append(part);
    // Cleared once taken, or each later step would repeat the notice.
    noticeUntold_.clear();
    if (!said.isEmpty())
        announcer_->announce(said.join(QStringLiteral("。")));
}

void PracticeWindow::fillDeckChoices()
{
    // Clearing and refilling moves the current index. Unblocked, that would run chooseDeck and
    // change the session's range in the middle of the refill.
    const QSignalBlocker blocker(deckBox_);
    deckBox_->clear();
    for (const DeckChoice& deck : session_->Decks())
        deckBox_->addItem(DeckTitle(deck), QString::fromStdString(deck.Key));
    // findData returns -1 for a key that is not listed; max turns that into the first entry.
    deckBox_->setCurrentIndex(
        std::max(0, deckBox_->findData(QString::fromStdString(session_->DeckKey()))));
}

void PracticeWindow::chooseDeck()
{
    session_->ChooseDeck(deckBox_->currentData().toString().toStdString(),
                         textEdit_->toPlainText().toStdString());
    drawAndTell();
}

bool PracticeWindow::practiseText(const QString& text)
{
    const bool practised = session_->PractiseText(text.toStdString());
    if (practised) {
        // The session's range may have changed with the text, so the box is filled again and set
        // to the session's key.
        fillDeckChoices();
        input_->setFocus();
    }
    draw();
    // A text refused says why, whatever graver notice stays shown.
    tell(practised ? FromUtf8(PracticeAnnouncement(*session_))
                   : NoticeText({NoticeKind::TextWithoutChars, {}, {}, 0, {}}));
    return practised;
}

void PracticeWindow::setSettings(CodeVersion version, CharacterSet set)
{
    // Unchanged settings leave the practice alone, so opening the window again through
    // OpenPractice does not disturb it.
    if (version == session_->Version() && set == session_->Set())
        return;
    session_->SetSettings(version, set, textEdit_->toPlainText().toStdString());
    fillDeckChoices();
    drawAndTell();
}

void PracticeWindow::takeSaveReports()
{
    std::vector<SaveReport> reports = saver_->TakeReports();
    // waitForSaves may have taken the reports before the queued call arrives, which then finds
    // none.
    if (reports.empty())
        return;
    for (SaveReport& report : reports)
        book_->Take(std::move(report));
    drawNotice();
    drawStatistics();
    tell({});
}

void PracticeWindow::waitForSaves()
{
    // Flushes, then takes the reports directly, because the saver's queued call would run only
    // after control is back in the event loop.
    saver_->Flush();
    takeSaveReports();
}

void PracticeWindow::draw()
{
    drawPrompt();
    drawVerdict();
    const RoundRecord& round = session_->Round();
    // The figures and chart are redrawn only when an answer was counted or a round began, not on
    // each key. The Id matters too: a new round with as many answers as the last one drawn would
    // otherwise go unnoticed.
    if (round.Answers != answersDrawn_ || round.Id != roundDrawn_)
        drawStatistics();
    drawNotice();
}

void PracticeWindow::drawPrompt()
{
    const PracticePrompt& prompt = session_->Prompt();
    // A Char of 0 means there is nothing to practise: a dash is shown, and the input and the hint
    // button are turned off below.
    const QString shown = prompt.Char ? QString::fromStdString(EncodeUtf8(prompt.Char)) : QString();
    Show(charLabel_, shown.isEmpty() ? QStringLiteral("—") : shown, FromUtf8(PromptSpeech(prompt)),
         {});
    const QString letters = FromUtf8(prompt.Typed);
    // Setting the same letters again would still reset the cursor and selection.
    if (input_->text() != letters)
        input_->setText(letters);
    input_->setEnabled(prompt.Char != 0);
    Show(typedLabel_, Radicals(prompt.Typed), FromUtf8(TypedSpeech(prompt.Typed)), TypedCaption);
    keyboard_->setTyped(letters);
    const QString hint = HintText(prompt);
    Show(hintLabel_, hint, hint, HintCaption);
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
            Show(feedback_, {}, {}, VerdictCaption);
        verdictDrawn_ = 0;
        return;
    }
    // draw() runs after every step, often with the same verdict still held. Drawing it again would
    // bring back a right answer that the timer has already wiped.
    if (verdict->Number == verdictDrawn_)
        return;
    verdictDrawn_ = verdict->Number;
    Show(feedback_, VerdictText(*verdict), FromUtf8(VerdictSpeech(*verdict)), VerdictCaption);
    // A right answer starts the timer afresh. A mistake stops it, so that time left over from an
    // earlier right answer does not run out on the new verdict.
    if (verdict->Check.Right)
        rightShown_.start();
    else
        rightShown_.stop();
}

void PracticeWindow::drawNotice()
{
    const PracticeNotice notice = session_->Notice();
    // An unchanged notice stays on screen but is not put into noticeUntold_ again, so it is told
    // once.
    if (notice == noticeDrawn_)
        return;
    noticeDrawn_ = notice;
    const QString text = NoticeText(notice);
    Show(notice_, text, text, NoticeCaption);
    // A new notice is told, after what the step that brought it says.
    noticeUntold_ = text;
}

void PracticeWindow::drawStatistics()
{
    const RoundFigures figures = session_->Figures();
    // Remembered for draw(), which compares them with the round to see whether the figures are out
    // of date.
    answersDrawn_ = figures.Current->Answers;
    roundDrawn_ = figures.Current->Id;
    const QString round = RoundText(figures);
    const QString confused = ConfusedText(figures);
    Show(roundLabel_, round, round, {});
    Show(confusedLabel_, confused, confused, {});
    chart_->setRounds(session_->Progress().Rounds, figures.Current->Id);
}

std::string PracticeWindow::deckText() const
{
    // For other ranges the empty result tells openPassage and worksheet to use the range's
    // characters instead.
    if (session_->DeckKey() != "text")
        return {};
    const QString box = textEdit_->toPlainText();
    // A box holding nothing but blanks counts as empty, and the text the session last practised is
    // used.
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
        // Without a text, the passage is drawn from the range's characters, shuffled by a fresh
        // random seed, so opening it again gives another order.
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
    // One passage is open at a time. Deleting the old one emits destroyed, whose handler clears
    // passage_ before the new window is assigned.
    delete passage_;
    passage_ = new PassageWindow(std::move(setup), *book_, this);
    connect(passage_, &QObject::destroyed, this, [this](QObject* gone) {
        // The passage deletes itself when closed; clearing the pointer keeps the destructor and
        // the next openPassage from deleting it a second time.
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
    // Arrives here from the code box too, since PracticeEdit ignores Escape.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PracticeWindow::closeEvent(QCloseEvent* event)
{
    // Waits until pending answers are written, so closing can take as long as the save does.
    waitForSaves();
    event->accept();
}

PracticeWindow* OpenPractice(QWidget* owner, CodeVersion version, CharacterSet set,
                             const DetailsForPractice& details)
{
    // An owner has one practice window. Closing it merely hides it, so it is found here again with
    // its session as it was; the details passed in are then not used.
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
        // With no owner there is no parent to delete the window, so it deletes itself on closing,
        // and each such call makes a new one.
        if (!owner)
            window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace pelvoro
