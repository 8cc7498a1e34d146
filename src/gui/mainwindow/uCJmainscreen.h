// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/onebased.h"
#include "core/lookup/characterdata.h"
#include "core/search/pages.h"
#include "core/session/searchsession.h"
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
class LayoutArea;
class PaneKeys;
class CopyMenu;
class HintPopup;
class KeyboardOrigin;
class OneShotTimer;
class TShowSelectChar;

// Labels for the same-code characters in the input bar.
inline constexpr std::int32_t SameLabelCount = SameSlotCount;

// The main window: the input bar, the ordered-code pane on the left, the near-code pane on the
// right, the stroke sliders and the head-order box, over the process's data. Its handlers
// hand the controls' values to the search session and draw what the session shows.
class TCJmainscreen : public QWidget
{
    Q_OBJECT

public:
    // Creates the controls and runs the set-up, which reads the table of data (OpenWindowData
    // decides where it is). A failed load is reported in an error box before this returns.
    // data outlives the window.
    explicit TCJmainscreen(CharacterData& data, QWidget* parent = nullptr);
    ~TCJmainscreen() override;

    // The enlarged character window, which registers itself here when it is created.
    void SetShowSelectChar(TShowSelectChar* window) { ShowSelectChar_ = window; }
    TShowSelectChar* ShowSelectChar() const { return ShowSelectChar_; }

    // The table, the details file and the code lists: the hint, paste and copy read them here.
    CharacterData& Data() { return Data_; }
    const TCodeTable& Table() const { return Data_.Table(); }
    // What the window shows, without the window.
    const SearchSession& Session() const { return Session_; }
    const TSearchLists& Lists() const { return Session_.Lists(); }
    const Lookup& CodeLookup() const { return Session_.CodeLookup(); }
    // The code version the window searches: the one whose codes "複製字碼" copies.
    CodeVersion ActiveVersion() const { return Modes_->codeVersion(); }
    // The three lists of the input, as the last search left them.
    const CodeLists& Found() const { return Session_.Found(); }
    std::int32_t ChoiceIdx() const { return Session_.PageNumber(ResultList::Near); }
    std::int32_t ExactIdx() const { return Session_.PageNumber(ResultList::Ordered); }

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
    // A text handed to the window from outside it (a later start, the selection's action):
    // pasted as above, with both panes drawn at once, as no typing follows to coalesce.
    void LookUpHandedText(const QString& text);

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
    // Shows the details of a shown text (a character's, or a code's radicals) at globalPos
    // until the next key or click, and reads them aloud; nothing for any other text.
    void ShowDetails(const QString& text, const QPoint& globalPos);
    // Puts text (a character, or a code where code is true) on the clipboard, and says so.
    void Copy(const QString& text, bool code);
    // Offers "複製" and "複製字碼" for a character label's text when its slot shows an
    // entry, with the code the slot copies; nothing for an empty slot or a placeholder.
    void txtContextPopup(ClickLabel* Sender, const QPoint& MousePos);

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
    // A middle click on any part of the input bar pastes, as on its box.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void ConnectControls();
    void BuildLabels();
    void BindLabel(ClickLabel* label, bool copies);
    void StrokeRangeChange(QSlider* moved, ClickLabel* movedText, QSlider* other,
                           ClickLabel* otherText);
    void NarrowAndCentre();
    // Says once on stderr when every Chinese character is listed and no face draws the
    // extensions.
    void CheckSetFonts();
    // The layout's area over the window again, and the footer along the layout's bottom.
    void FitLayout();
    void DockFooter();
    void ReplayLetters();
    // After a click on control, or a change the program made, the keyboard goes back to the
    // input line; after a key on it, it stays.
    void ReturnFocusUnlessKeyed(const QWidget* control);
    void ModesChange();
    void SaveSettings();
    // A write still waiting for the window to be idle, done now.
    void SavePendingSettings();
    // The steps of the change handling: the input cleaned, cut and echoed; the session's
    // search and the same-code labels; the refreshes started again and the caret bar moved.
    CodeText TakeInput();
    void Search(const CodeText& s);
    void RestartRefreshes();
    SearchSettings Settings() const;
    void ShowSameCode();

    // The keyboard path and the copies of the results.
    void BuildKeyPath();
    // The pane and slot (from 1) that label shows; false for no result label.
    bool SlotOfLabel(const ClickLabel* label, ResultList& pane, std::int32_t& slot) const;
    // The pane of a result label; Same for a label of none.
    ResultList PaneOf(const ClickLabel* label) const;
    QString ShownCodeOf(const ClickLabel* label) const;
    QString CopiedCodeOf(const ClickLabel* label);
    void OfferByKey(ClickLabel* label);
    void PutAwayEnlarged();
    bool Turn(ResultList pane, int step);
    // The page a pane shows, told to assistive technology after a turn of the page, with the
    // result focused, where given.
    void AnnouncePage(ResultList pane, const ClickLabel* focused = nullptr);
    // The whole size and the page of a list of several pages the keyboard came into.
    void AnnounceEntry(const ClickLabel* focused);
    void ShowDetailsOf(const ClickLabel* label);
    // The size of a pane's whole list and its page, on the list of the pane's slots.
    void DescribeList(ResultList pane);
    void ShowHint(const QString& text);

    // The scroll area that holds the fixed layout, and the fixed controls that the handlers
    // use; the layout makes every one.
    LayoutArea* layoutArea_ = nullptr;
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
    KeyboardOrigin* origin_ = nullptr;
    HintPopup* hint_ = nullptr;
    // A page button was pressed: the redraw that follows tells the page.
    bool nearPageTurned_ = false;
    bool orderedPageTurned_ = false;

    ModeControls* Modes_ = nullptr;
    bool extensionFontsChecked_ = false;
    SettingsFile SettingsFile_{windowSettingsPath()};
    CharacterData& Data_;
    SearchSession Session_;

    OneBasedArray<ClickLabel*, SameLabelCount> txtSame_{};
    ResultPane<ExactPageSize> Exact_;
    ResultPane<SimiliarPageSize> Similiar_;

    // The set-up marker: the set-up runs once.
    int Tag_ = 0;
    FirstFramePlacement Placement_;

    TShowSelectChar* ShowSelectChar_ = nullptr;
};

} // namespace pelvoro
