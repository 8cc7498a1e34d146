// SPDX-License-Identifier: MIT
#pragma once

#include "core/practice/passage.h"
#include "core/practice/practicesession.h"
#include "core/practice/progressbook.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPushButton;

namespace pelvoro
{

class Announcer;
class PassageTyping;
class ProgressChart;

// What a passage is typed from.
struct PassageSetup {
    std::string Text; // UTF-8
    QString Title;    // what it is: a range's name or the text's first characters
    const DetailsTable* Details = nullptr;
    CodeVersion Version = CodeVersion::Cangjie3;
    CharacterSet Set = CharacterSet::Big5;
    PracticeClock Clock;
    std::function<std::uint32_t()> Random;
};

// Typing a passage (打一段文字) as the input method takes it: the current line of the text,
// the letters typed with their radicals, the candidates of the code typed (Space takes the
// first, 1 to 9 the others), and at the end the passage's figures with the charts of past
// passages and rounds. Every commit is recorded on the practice window's book.
class PassageWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::size_t LineLength = 20;
    static constexpr std::size_t CandidatesShown = 9;

    PassageWindow(PassageSetup setup, ProgressBook& book, QWidget* parent);
    ~PassageWindow() override;

    const PassageSession& session() const { return *session_; }
    const RoundRecord& record() const { return record_; }

    // What the keys do; the typing area hands them here.
    void typeLetter(char letter);
    void backspace();
    void commit(int choice);
    // Escape: ends the passage and shows its figures; once ended, closes the window.
    void escape();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    // Both say whether the line shown changed.
    bool draw();
    bool drawLine();
    void drawResults();
    std::int64_t steadyNow() const { return setup_.Clock.SteadyMs(); }

    PassageSetup setup_;
    ProgressBook& book_;
    std::unique_ptr<PassageSession> session_;
    RoundRecord record_;
    std::size_t lineDrawn_ = SIZE_MAX;

    QLabel* titleLabel_ = nullptr;
    PassageTyping* line_ = nullptr;
    QLabel* lineNumber_ = nullptr;
    QLabel* codeLabel_ = nullptr;
    QLabel* candidates_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* results_ = nullptr;
    ProgressChart* passages_ = nullptr;
    ProgressChart* rounds_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    Announcer* announcer_ = nullptr;
};

} // namespace pelvoro
