// SPDX-License-Identifier: MIT
#pragma once

#include "core/details/details.h"
#include "core/practice/practicesession.h"
#include "core/practice/progressbook.h"
#include "core/practice/progresssaver.h"
#include "core/practice/worksheet.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pelvoro
{

class Announcer;
class KeyboardPicture;
class PassageWindow;
class PracticeEdit;
class ProgressChart;
class ScrollPage;

// The details file as practice takes it from the window that owns it: its records, or, when it
// could not be read, where it was looked for and why it failed.
struct DetailsForPractice {
    const DetailsTable* table = nullptr;
    std::string path;
    std::string error;
};

// How a practice window is set up; the defaults are the program's.
struct PracticeOptions {
    DetailsForPractice details;        // must outlive the window
    QString progressFolder;            // empty: the user's data folder
    std::optional<std::uint32_t> seed; // the order of new characters; none: a random one
    CodeVersion version = CodeVersion::Cangjie3;
    CharacterSet set = CharacterSet::Big5;
};

// The practice window: it draws what its PracticeSession says and hands it the keys; the
// session's answers are saved by a ProgressSaver off this thread.
class PracticeWindow : public QWidget
{
    Q_OBJECT

public:
    // How long a right answer's code stays shown.
    static constexpr int RightShownMs = 1500;
    // How many characters of a level (or the review) a passage takes, in a random order.
    static constexpr std::size_t PassageLength = 100;

    explicit PracticeWindow(const PracticeOptions& options, QWidget* parent = nullptr);
    ~PracticeWindow() override;

    // The window's code version and character set, as the main window's settings give them.
    void setSettings(CodeVersion version, CharacterSet set);
    CodeVersion codeVersion() const { return session_->Version(); }
    CharacterSet characterSet() const { return session_->Set(); }

    // Practises the characters of text; false when it holds none of the set.
    bool practiseText(const QString& text);

    // The character asked now, or 0.
    char32_t current() const { return session_->Prompt().Char; }
    const ProgressState& progress() const { return session_->Progress(); }
    const RoundRecord& round() const { return session_->Round(); }
    const PracticeSession& session() const { return *session_; }

    // Waits until every answer given so far has been saved (or its save has failed), and shows
    // what the saves found.
    void waitForSaves();

    // Opens a passage to type (打一段文字) of what is practised: the text in the box or the
    // text practised, else PassageLength characters of the level in a random order.
    PassageWindow* openPassage();
    // The worksheet (工作紙) of what is practised: the text's characters, or the level's.
    Worksheet worksheet() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // In practicelayout.cpp.
    void createControls();
    void layOut();
    void connectControls();
    void fillDeckChoices();
    void chooseDeck();
    void takeSaveReports();
    // After a key or a choice: the prompt, the verdict and, where answered, the figures; and
    // what changed told to assistive technology.
    void draw();
    void drawAndTell();
    // Tells step (what the session's last step changed) and a notice not yet told.
    void tell(const QString& step);
    void drawPrompt();
    void drawVerdict();
    void drawStatistics();
    void drawNotice();
    void openWorksheet();
    // The text a passage or a worksheet takes: the box's, else the one practised; empty when
    // the deck practised is not the text.
    std::string deckText() const;
    QString deckTitle() const;

    std::unique_ptr<ProgressSaver> saver_;
    std::unique_ptr<ProgressBook> book_;
    std::unique_ptr<PracticeSession> session_;
    DetailsForPractice details_;
    PassageWindow* passage_ = nullptr;
    std::uint64_t verdictDrawn_ = 0;     // the number of the verdict the feedback shows
    std::size_t roundsDrawn_ = SIZE_MAX; // what the figures were drawn from
    std::int32_t answersDrawn_ = -1;
    std::string roundDrawn_;
    PracticeNotice noticeDrawn_;
    QString noticeUntold_; // a notice drawn since the last announcement

    // What a status label reads as while it shows nothing.
    static inline const QString TypedCaption = QStringLiteral("已打的字根");
    static inline const QString HintCaption = QStringLiteral("提示");
    static inline const QString VerdictCaption = QStringLiteral("結果");
    static inline const QString NoticeCaption = QStringLiteral("訊息");

    QWidget* page_ = nullptr; // every control, in scroll_
    ScrollPage* scroll_ = nullptr;
    Announcer* announcer_ = nullptr;
    QComboBox* deckBox_ = nullptr;
    QPlainTextEdit* textEdit_ = nullptr;
    QPushButton* textButton_ = nullptr;
    QPushButton* passageButton_ = nullptr;
    QPushButton* worksheetButton_ = nullptr;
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
                             const DetailsForPractice& details);

} // namespace pelvoro
