// SPDX-License-Identifier: MIT
#pragma once

#include "gui/characterlookup.h"
#include "lookup/codetable.h"
#include "lookup/onebased.h"
#include "lookup/pages.h"
#include "lookup/search.h"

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

class ClickLabel;
class CodeEdit;
class CopyMenu;
class DrawnRect;
class OneShotTimer;
class TShowSelectChar;

// Labels for the same-code characters in the input bar.
inline constexpr std::int32_t SameLabelCount = 5;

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
    // A text pasted or dropped into the input line. A character of the table puts its code in
    // the input, as if typed; characters that the table lacks leave the input and are named
    // in a hint at the input line. Returns false for text that holds code letters, which the
    // box takes in as its own edit.
    bool edtInputPaste(const QString& text);

    void TimerSimiliarTimer();
    void TimerExactTimer();
    void btnDisplayUpClick();
    void btnDisplayDownClick();
    void btnExactUpClick();
    void btnExactDownClick();
    void tbStartChange();
    void tbEndChange();
    void cbHeadOrderClick();
    void txtClick(ClickLabel* Sender);
    // Offers "複製" and "複製字碼" for a character label's text when its slot shows table entry
    // Idx; nothing for 0, an empty slot or a placeholder.
    void txtContextPopup(ClickLabel* Sender, std::int32_t Idx, const QPoint& MousePos);

    // The page redraws: PageNbr is read, corrected and written back.
    void DisplaySimiliar(std::int32_t k, std::int32_t& PageNbr);
    void DisplayExact(std::int32_t k, std::int32_t& PageNbr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void CreateControls();
    void CreateBuiltLabel(ClickLabel*& label, QWidget* parent, const QString& face, int pixelHeight,
                          const QColor& colour, int left, int top, bool clickable);
    // A result pane's labels, slot by slot, and the table entry each slot shows. nbr is null
    // for the ordered-code pane, which shows no stroke counts.
    template <std::int32_t N> struct PaneSlots {
        OneBasedArray<ClickLabel*, N>& txt;
        OneBasedArray<ClickLabel*, N>* nbr;
        OneBasedArray<ClickLabel*, N>& tail;
        OneBasedArray<std::int32_t, N>& shown;
    };
    // The redraw of either pane. With a list: the corrected page PageNbr of its count entries.
    // Without: every slot empty but the first, which shows placeholder; PageNbr is left as it
    // is.
    template <std::int32_t N>
    void FillSlots(const PaneSlots<N>& pane, const QString& placeholder, const TCandidateList* list,
                   std::int32_t count, std::int32_t& PageNbr);
    void StrokeRangeChange(QSlider* moved, ClickLabel* movedText, QSlider* other,
                           ClickLabel* otherText);
    void BindContextPopup(ClickLabel* label, const std::int32_t& shown);
    void NarrowAndCentre();
    void FrameMayHaveChanged();
    void DockFooter();
    void ReplayLetters();
    std::int32_t Search(const CodeText& s);
    void ShowSameCode(std::int32_t count);

    // The fixed controls, in the order they are created.
    DrawnRect* titleExact_ = nullptr;
    DrawnRect* titleDisplay_ = nullptr;
    DrawnRect* InputBox_ = nullptr;
    DrawnRect* Shape1_ = nullptr;
    ClickLabel* Label2_ = nullptr;
    ClickLabel* Label1_ = nullptr;
    ClickLabel* edtInputChar_ = nullptr;
    ClickLabel* labelExact_ = nullptr;
    ClickLabel* btnExactUp_ = nullptr;
    ClickLabel* btnExactDown_ = nullptr;
    ClickLabel* txtDisplay_ = nullptr;
    ClickLabel* btnDisplayUp_ = nullptr;
    ClickLabel* btnDisplayDown_ = nullptr;
    DrawnRect* boxExact_ = nullptr;
    DrawnRect* boxDisplay_ = nullptr;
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
    ClickLabel* txtFooter_ = nullptr;
    OneShotTimer* TimerExact_ = nullptr;
    OneShotTimer* TimerSimiliar_ = nullptr;
    OneShotTimer* timHide_ = nullptr;
    CopyMenu* pmCopy_ = nullptr;

    TCodeTable Table_;
    CharacterLookup Characters_;

    OneBasedArray<ClickLabel*, SameLabelCount> txtSame_{};
    OneBasedArray<ClickLabel*, ExactPageSize> txtExact_{};
    OneBasedArray<ClickLabel*, ExactPageSize> tailExact_{};
    OneBasedArray<ClickLabel*, SimiliarPageSize> txtSimiliar_{};
    OneBasedArray<ClickLabel*, SimiliarPageSize> nbrSimiliar_{};
    OneBasedArray<ClickLabel*, SimiliarPageSize> tailSimiliar_{};
    // The table index of the entry that each slot shows, 0 for an empty slot or a
    // placeholder: what the copy menu offers.
    OneBasedArray<std::int32_t, SameLabelCount> SameShown_{};
    OneBasedArray<std::int32_t, ExactPageSize> ExactShown_{};
    OneBasedArray<std::int32_t, SimiliarPageSize> SimiliarShown_{};

    TSearchLists Lists_;
    std::int32_t ChoiceIdx_ = 0;
    std::int32_t ExactIdx_ = 0;

    // Where the installed table lives; empty: only the current folder's is read.
    std::string DataDir_;
    // The set-up marker: the set-up runs once.
    int Tag_ = 0;
    // The frame size the width and position were last worked out with.
    QSize AppliedFrame_;
    bool RecentrePending_ = false;
    // Set once the width and position have been worked out with the window manager's frame.
    bool FrameCentred_ = false;

    TShowSelectChar* ShowSelectChar_ = nullptr;
};

} // namespace pelvoro
