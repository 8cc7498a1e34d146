// SPDX-License-Identifier: MIT
#pragma once

#include "core/lookup/characterdata.h"
#include "core/lookup/lookup.h"
#include "core/search/pages.h"
#include "core/search/settings.h"
#include "core/session/pastedtext.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoro
{

/// The slots of the same-code list in the input bar.
inline constexpr std::int32_t SameSlotCount = 5;

/// The three lists a search window shows, each in slots.
enum class ResultList {
    Same,    ///< the same-code characters in the input bar (同碼字)
    Ordered, ///< the ordered-code pane (順碼字), 30 a page
    Near,    ///< the near-code pane (近碼字), 60 a page
};

/// What one slot shows: an entry's character, code and stroke count as text, or nothing.
struct SlotView {
    std::int32_t Place = 0; ///< the character's place in the details file (the table index
                            ///< for a table character); 0 for a slot that shows no entry
    std::string Character;  ///< UTF-8
    std::string Code;       ///< as ShownCode shows it
    std::string Strokes;    ///< as StrokeText shows it
    bool Shows() const { return Place != 0; }
};

/// A pane's slots as the last drawing left them: an entry each from the page shown, or a
/// placeholder in the first slot when the input is too short for the pane.
struct PaneView {
    std::vector<SlotView> Slots; ///< one a slot of the pane
    std::string Placeholder;     ///< "最少一碼" or "最少兩碼", else empty
    std::int32_t Page = 0;       ///< the page shown, 0 for the first
    std::int32_t Pages = 0;      ///< the pages of its list; 0 for an empty list or a placeholder
    std::int32_t Count = 0;      ///< the entries of its list
};

/// What the main window's search holds and decides, without the window: the input and the
/// settings it was searched under, the three lists, the two page numbers, the failure of the
/// details file, what each slot of each pane shows, the code each slot copies, the counts
/// announced, and what a pasted text does. The window hands it the input and the settings of
/// its controls, and draws the views it returns.
class SearchSession
{
public:
    /// A session over data, which outlives it. Many searches follow: the lookup keeps what they
    /// share.
    explicit SearchSession(CharacterData& data);

    /// Reads now what the searches under settings read from the details file, so that the
    /// first letter does not wait for it; a failure is the data's, reported once, and makes
    /// those searches find nothing.
    void Prepare(const SearchSettings& settings);

    /// The change handling's search: the lists of input (letters A to Y, at most five) under
    /// settings, the same-code slots filled from them, both page numbers back to 0. An empty
    /// input searches nothing and lists nothing. Lists that need a details file that cannot be
    /// read are empty.
    void Search(const CodeText& input, const SearchSettings& settings);
    const CodeText& Input() const { return input_; }
    const SearchSettings& Settings() const { return settings_; }
    /// The lists of the last search, read in place until the next.
    const CodeLists& Found() const { return found_; }
    /// The table search's lists, every level included, as the last search left them.
    const TSearchLists& Lists() const { return lookup_.Lists(); }
    const Lookup& CodeLookup() const { return lookup_; }

    /// The page number of the ordered-code (Ordered) or near-code (Near) pane: stepped by its
    /// buttons without bound, corrected when the pane is drawn.
    std::int32_t& PageNumber(ResultList pane)
    {
        return pane == ResultList::Ordered ? orderedPage_ : nearPage_;
    }
    std::int32_t PageNumber(ResultList pane) const
    {
        return pane == ResultList::Ordered ? orderedPage_ : nearPage_;
    }
    /// Draws the Ordered or Near pane for an input of k letters (0 to 5): with k too short
    /// for the pane (fewer than one letter near-code, two ordered-code), its placeholder and
    /// pageNbr left as it is; else the corrected page pageNbr of the pane's list, pageNbr
    /// written back. What it shows stays the pane's until it is drawn again.
    const PaneView& Draw(ResultList pane, std::int32_t k, std::int32_t& pageNbr);
    /// What each slot of pane shows now (the same-code slots since the last search).
    const PaneView& Shown(ResultList pane) const;
    /// Every same-code character of the last search in one text, where more than the slots
    /// hold them ("同碼字共 7 個：..."); empty otherwise.
    const std::string& AllSame() const { return allSame_; }

    /// The code that a copy of slot (from 1) of pane gives, by the mouse or by a key alike:
    /// under the table's own codes the code the slot shows, its entry's; otherwise the first
    /// code of the slot's character in the settings' version, whichever of its codes the slot
    /// shows. Empty for a slot that shows no entry.
    std::string CopiedCode(ResultList pane, std::int32_t slot);

    /// The counts of the last search as a screen reader hears them: "同碼字 1 個，順碼字 32
    /// 個，近碼字 120 個", the placeholder's text where the input is too short for a list.
    std::string Announcement() const;

    /// What a text pasted or dropped into the input does: the text the input is to hold
    /// (Letters: the input with the letters typed after it; Found: the code), or the character
    /// a hint names (HongKong, Missing). Reads the first PasteLimit characters.
    struct PasteAction {
        PasteKind Kind = PasteKind::NothingIn;
        std::string Input;
        char32_t Character = 0;
        CodeText Code;       ///< HongKong, OtherSet: the character's first code of the version
        OtherSet Other = {}; ///< OtherSet: the set that lists it
    };
    PasteAction Paste(std::u32string_view text, const SearchSettings& settings);
    /// What is heard once the input holds what paste asked for (Letters or Found): the counts,
    /// after the character and the code it became for Found ("倉 OIAR，同碼字 1 個，...").
    std::string PasteAnnouncement(const PasteAction& paste) const;

    /// The page of the Ordered or Near pane shown, as heard when a page is turned: "順碼字 第 2
    /// 頁，共 6 頁"; empty while the pane shows no entry.
    std::string PageAnnouncement(ResultList pane) const;
    /// The size of the Ordered or Near pane's whole list and the page shown, for the pane's
    /// list of slots, which holds one page: "179 個，第 1 頁，共 6 頁"; "3 個" for one page;
    /// the placeholder's text while the input is too short.
    std::string ListSummary(ResultList pane) const;
    /// What is heard as the keyboard comes into the Ordered or Near pane, whose list of slots
    /// holds one page: "順碼字 179 個，第 1 頁，共 6 頁" for a list of more than one page, else
    /// empty (the list's own size is the whole).
    std::string EntryAnnouncement(ResultList pane) const;

private:
    // The file the settings' lists come from could not be read: they find nothing.
    bool Unreadable(const SearchSettings& settings) const;
    static std::int32_t Slots(ResultList pane);
    PaneView& View(ResultList pane);

    CharacterData& data_;
    Lookup lookup_;
    CodeText input_;
    SearchSettings settings_;
    CodeLists found_;
    std::int32_t nearPage_ = 0;
    std::int32_t orderedPage_ = 0;
    std::array<PaneView, 3> views_; // by ResultList
    std::string allSame_;
};

} // namespace pelvoro
