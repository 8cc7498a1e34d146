// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/onebased.h"
#include "core/lookup/lookup.h"
#include "core/search/hitlist.h"
#include "core/search/pages.h"
#include "core/search/search.h"
#include "core/table/codetable.h"
#include "gui/mainwindow/characterlookup.h"
#include "gui/mainwindow/firstframeplacement.h"
#include "gui/mainwindow/modecontrols.h"
#include "gui/mainwindow/resultpane.h"
#include "gui/mainwindow/windowsettings.h"

#include <QWidget>

#include <cstdint>
#include <string>

class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class QSlider;

namespace pelvoro
{

class Announcer;
class ClickLabel;
class CodeEdit;
class ItemList;
class PaneKeys;
class CopyMenu;
class OneShotTimer;
class TShowSelectChar;

// Labels for the same-code characters in the input bar.
inline constexpr std::int32_t SameLabelCount = 5;
// How much of a pasted or dropped text the input line reads, in characters.
inline constexpr qsizetype PasteLimit = 1'000'000;

// The main window: the input bar, the ordered-code pane on the left, the near-code pane on the
// right, the stroke sliders and the head-order box. It holds the code table and the search
// lists; its handlers hand values between the controls and the core.
class TCJmainscreen : public QWidget
{
    Q_OBJECT

public:
    // Creates the controls and runs the set-up, which reads "SupportFile_CJ3.txt" from the
    // current folder, or where the current folder has none, from dataDir when given (the
    // installed data folder). A failed load is reported in an error box before this returns.
    explicit TCJmainscreen(QWidget* parent = nullptr, std::string dataDir = {});
    ~TCJmainscreen() override;

    // The enlarged character window, which registers itself here when it is created.
    void SetShowSelectChar(TShowSelectChar* window) { ShowSelectChar_ = window; }
    TShowSelectChar* ShowSelectChar() const { return ShowSelectChar_; }

    const TCodeTable& Table() const { return Table_; }
    // The table by character and the details file, read on first use.
    CharacterLookup& Characters() { return Characters_; }
    const TSearchLists& Lists() const { return Lists_; }
    // The core query the lists come from.
    const Lookup& CodeLookup() const { return Lookup_; }
    // The code version the window searches: the one whose codes "複製字碼" copies.
    CodeVersion ActiveVersion() const { return Modes_->codeVersion(); }
    // The three lists of the input, as the last search left them.
    const CodeLists& Found() const { return Found_; }
    std::int32_t ChoiceIdx() const { return ChoiceIdx_; }
    std::int32_t ExactIdx() const { return ExactIdx_; }

    // Handlers, named after their control and event.
    void FormCreate();
    void FormClose();
    void timHideTimer();

    void edtInputChange();
    void edtInputEnter();
    // The key handlers replace what they swallow by 0.
    void edtInputKeyDown(int& key);
    void edtInputKeyPress(char16_t& key);
    // A text pasted or dropped into the input line, of which the first PasteLimit characters
    // are read. Its code letters are added at the end, as typed letters are, whatever the
    // caret and the selection; else a character that the lists show under the settings puts
    // its first code of the code version in the input, as if typed; characters that they lack
    // leave the input and are named in a hint at the input line, a Hong Kong one with how to
    // find it.
    void edtInputPaste(const QString& text);

    void TimerSimiliarTimer();
    void TimerExactTimer();
    void btnDisplayUpClick();
    void btnDisplayDownClick();
    // Opens practice (練習) with the window's code version and character set.
    void btnPracticeClick();
    void btnExactUpClick();
    void btnExactDownClick();
    void tbStartChange();
    void tbEndChange();
    void cbHeadOrderClick();
    void txtClick(ClickLabel* Sender);
    // Offers "複製" and "複製字碼" for a character label's text when its slot shows the
    // character at place Idx of the details file (the table entry Idx under the table's own
    // codes); nothing for 0, an empty slot or a placeholder.
    void txtContextPopup(ClickLabel* Sender, std::int32_t Idx, const QPoint& MousePos);

    // The page redraws: PageNbr is read, corrected and written back.
    void DisplaySimiliar(std::int32_t k, std::int32_t& PageNbr);
    void DisplayExact(std::int32_t k, std::int32_t& PageNbr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void ConnectControls();
    void BuildLabels();
    void BindLabel(ClickLabel* label, const std::int32_t* shown);
    void StrokeRangeChange(QSlider* moved, ClickLabel* movedText, QSlider* other,
                           ClickLabel* otherText);
    void NarrowAndCentre();
    void DockFooter();
    void ReplayLetters();
    void ModesChange();
    void SaveSettings();
    // A write still waiting for the window to be idle, done now.
    void SavePendingSettings();
    // The first and last steps of the change handling: the input cleaned, cut and echoed; the
    // pages back to 0, both refreshes started again and the caret bar moved.
    CodeText TakeInput();
    void RestartRefreshes();
    SearchSettings Settings() const;
    std::int32_t Search(const CodeText& s);
    std::int32_t Replay(const CodeText& s);
    // The three lists of s from the core query, replayed from its first letter or typed;
    // empty where the details file they need could not be read, which is reported once.
    void Ask(const CodeText& s, bool replayed);
    void PrepareSearch();
    void DetailsFailed(const LoadError& error);
    void ShowSameCode(std::int32_t count);

    // The keyboard path and the names of the results.
    void BuildKeyPath();
    QString ShownCode(const ClickLabel* label) const;
    QString CopiedCodeOf(const ClickLabel* label);
    QString CopiedCode(const QString& character, const QString& shown);
    void OfferByKey(ClickLabel* label);
    void PutAwayEnlarged();
    bool TurnExact(int step);
    bool TurnSimiliar(int step);
    void AnnounceCounts(std::int32_t sameCount);
    void NameSame(std::int32_t n);

    // The fixed controls that the handlers use; the layout makes every one.
    ClickLabel* edtInputChar_ = nullptr;
    ClickLabel* txtStart_ = nullptr;
    ClickLabel* txtEnd_ = nullptr;
    CodeEdit* edtInput_ = nullptr;
    QWidget* paneExact_ = nullptr;
    QLabel* imgLogo_ = nullptr;
    ClickLabel* txtProgrammer_ = nullptr;
    QWidget* paneSimiliar_ = nullptr;
    QSlider* tbStart_ = nullptr;
    QSlider* tbEnd_ = nullptr;
    QCheckBox* cbHeadOrder_ = nullptr;
    QWidget* Panel1_ = nullptr;
    OneShotTimer* TimerExact_ = nullptr;
    OneShotTimer* TimerSimiliar_ = nullptr;
    OneShotTimer* timHide_ = nullptr;
    OneShotTimer* timSave_ = nullptr;
    CopyMenu* pmCopy_ = nullptr;
    ItemList* sameList_ = nullptr;
    PaneKeys* keys_ = nullptr;
    Announcer* announcer_ = nullptr;

    ModeControls* Modes_ = nullptr;
    SettingsFile SettingsFile_{windowSettingsPath()};
    TCodeTable Table_;
    CharacterLookup Characters_;

    OneBasedArray<ClickLabel*, SameLabelCount> txtSame_{};
    // The place in the details file (the table index for a table character) of the character
    // each same-code label shows, 0 for none: what the copy menu offers.
    OneBasedArray<std::int32_t, SameLabelCount> SameShown_{};
    ResultPane<ExactPageSize> Exact_;
    ResultPane<SimiliarPageSize> Similiar_;

    TSearchLists Lists_;
    Lookup Lookup_;
    // The three lists of the input, as the last search left them.
    CodeLists Found_;
    // The details file failed to load for the lists: the settings that read it find nothing.
    bool DetailsFailed_ = false;
    std::int32_t ChoiceIdx_ = 0;
    std::int32_t ExactIdx_ = 0;

    // Where the installed table lives; empty: only the current folder's is read.
    std::string DataDir_;
    // The set-up marker: the set-up runs once.
    int Tag_ = 0;
    FirstFramePlacement Placement_;

    TShowSelectChar* ShowSelectChar_ = nullptr;
};

} // namespace pelvoro
