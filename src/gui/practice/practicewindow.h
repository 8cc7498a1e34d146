// SPDX-License-Identifier: MIT
#pragma once

#include "core/details/details.h"
#include "core/practice/answercheck.h"
#include "core/practice/leitner.h"
#include "core/practice/practicedeck.h"
#include "core/practice/progressfile.h"
#include "gui/practice/progressstore.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pelvoro
{

class KeyboardPicture;
class PracticeEdit;
class ProgressChart;

// How a practice window is set up; the defaults are the program's.
struct PracticeOptions {
    std::string detailsPath;
    QString progressFolder;            // empty: the user's data folder
    std::optional<std::uint32_t> seed; // the order of new characters; none: a random one
    CodeVersion version = CodeVersion::Cangjie3;
    CharacterSet set = CharacterSet::Big5;
};

// The practice window: one character shown large, its code typed, checked and explained in
// radicals, missed characters brought back, progress saved after every answer.
class PracticeWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int RoundLength = 20;
    static constexpr std::size_t ReviewSize = 50;
    // How long a right answer's code stays shown.
    static constexpr int RightShownMs = 1500;

    explicit PracticeWindow(const PracticeOptions& options, QWidget* parent = nullptr);

    // The window's code version and character set, as the main window's settings give them.
    void setSettings(CodeVersion version, CharacterSet set);
    CodeVersion codeVersion() const { return version_; }
    CharacterSet characterSet() const { return set_; }

    // Practises the characters of text; false when it holds none of the set.
    bool practiseText(const QString& text);

    // The character asked now, or 0.
    char32_t current() const { return current_; }
    const ProgressState& progress() const { return progress_; }
    const RoundRecord& round() const { return round_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void layOut();
    void fillDeckChoices();
    void startDeck();
    void startRound();
    void askNext();
    void showCurrent();
    void typedChanged(const QString& letters);
    void answer(const QString& code);
    void showRight(const AnswerCheck& check);
    void showWrong(const QString& typed, const AnswerCheck& check);
    void hint();
    void goOn();
    void save();
    void showNotice(const QString& text);
    void showStatistics();
    std::span<const CodeText> currentCodes() const;
    QString deckName() const;

    DetailsTable details_;
    CodeVersion version_;
    CharacterSet set_;
    std::optional<std::uint32_t> seed_;
    ProgressStore store_;
    ProgressState progress_;
    std::vector<PracticeLevel> levels_;
    std::optional<PracticeScheduler> scheduler_;
    RoundRecord round_;
    QElapsedTimer roundClock_;
    QString text_; // the pasted text practised, when the deck is a text
    char32_t current_ = 0;
    int hints_ = 0;
    bool waiting_ = false; // a mistake is shown until Enter goes on

    QComboBox* deckBox_ = nullptr;
    QPlainTextEdit* textEdit_ = nullptr;
    QPushButton* textButton_ = nullptr;
    QLabel* charLabel_ = nullptr;
    PracticeEdit* input_ = nullptr;
    QLabel* typedLabel_ = nullptr;
    QLabel* feedback_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    QPushButton* hintButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    KeyboardPicture* keyboard_ = nullptr;
    QLabel* roundLabel_ = nullptr;
    QLabel* confusedLabel_ = nullptr;
    ProgressChart* chart_ = nullptr;
    QLabel* notice_ = nullptr;
    QTimer rightShown_;
};

// Opens the practice window of owner (one per owner, created on the first call) with the given
// settings, or brings it forward with its settings changed to these.
PracticeWindow* OpenPractice(QWidget* owner, CodeVersion version, CharacterSet set,
                             const std::string& detailsPath);

} // namespace pelvoro
