// SPDX-License-Identifier: MIT
#include "core/session/searchsession.h"

#include "core/base/codeletters.h"
#include "core/base/utf8.h"

#include <optional>

namespace pelvoro
{
namespace
{

// Keeps one search's input, settings and result lists, and turns them into slot texts, copied
// codes and spoken summaries. Search replaces the lists, fills the same-code slots and resets both
// page numbers; Draw then turns one page of the ordered or near list into that pane's view.
// Announcement counts from the lists themselves, so it is right straight after Search, while the
// page and list summaries read the views and need Draw first. Paste only works out what the input
// should become and searches nothing.
const std::string AtLeastOne = "最少一碼";
const std::string AtLeastTwo = "最少兩碼";
const std::string SameListName = "同碼字";
const std::string OrderedListName = "順碼字";
const std::string NearListName = "近碼字";

// The enumerator's value is the index into views_, so the values must stay within that array's
// three places.
std::size_t At(ResultList pane)
{
    return static_cast<std::size_t>(pane);
}

// A slot counts as filled by its Place alone, so hit.Index has to be non-zero for the entry to
// show.
SlotView SlotOf(const CodeHit& hit)
{
    return {hit.Index, std::string(hit.Character.View()), ShownCode(hit.Code),
            StrokeText(hit.Strokes)};
}

// The one character that utf8 is, or 0.
char32_t SoleCharacter(std::string_view utf8)
{
    // The length test turns down a text that goes on after its first character.
    const std::optional<Utf8Char> c = DecodeUtf8Char(utf8);
    return c && c->Length == utf8.size() ? c->Value : 0;
}

} // namespace

// Each pane's slot vector gets its full size here and keeps it: Search and Draw overwrite slots in
// place and index them without growing the vector.
SearchSession::SearchSession(CharacterData& data) : data_(data), lookup_(data)
{
    lookup_.ExpectMany();
    for (const ResultList pane : {ResultList::Same, ResultList::Ordered, ResultList::Near})
        View(pane).Slots.resize(static_cast<std::size_t>(Slots(pane)));
    // As the window lays them out, before the first search.
    View(ResultList::Ordered).Placeholder = AtLeastTwo;
    View(ResultList::Near).Placeholder = AtLeastOne;
}

// This number is both the slots a pane has and the entries on one of its pages, so Draw's page
// arithmetic and the vector sizes agree.
std::int32_t SearchSession::Slots(ResultList pane)
{
    switch (pane) {
    case ResultList::Same:
        return SameSlotCount;
    case ResultList::Ordered:
        return ExactPageSize;
    case ResultList::Near:
        break;
    }
    return SimiliarPageSize;
}

PaneView& SearchSession::View(ResultList pane)
{
    return views_[At(pane)];
}

const PaneView& SearchSession::Shown(ResultList pane) const
{
    return views_[At(pane)];
}

bool SearchSession::Unreadable(const SearchSettings& settings) const
{
    if (settings.TableCodes())
        return false;
    return settings.AllCharacters() ? data_.AllCharactersFailure() != nullptr
                                    : data_.DetailsFailure() != nullptr;
}

void SearchSession::Prepare(const SearchSettings& settings)
{
    if (settings.TableCodes() || Unreadable(settings))
        return;
    try {
        lookup_.Prepare(QueryKind::Code, settings);
    } catch (const LoadError&) {
        // The data reports it, once.
    }
}

void SearchSession::Search(const CodeText& input, const SearchSettings& settings)
{
    input_ = input;
    settings_ = settings;
    // Cleared before anything can fail, so that a skipped or throwing lookup leaves empty lists
    // and not those of the former input.
    found_ = {};
    if (!Unreadable(settings)) {
        try {
            found_ = lookup_.Ask(Query::OfCode(input), settings).Lists;
        } catch (const LoadError&) {
            // The data reports it, once; the settings that read the details file find nothing.
        }
    }
    const std::int32_t count = found_.Same.Size();
    PaneView& same = View(ResultList::Same);
    // Runs over all the slots, not just the hits, so that entries of the former search are
    // blanked: with 2 hits, slots 3 to 5 become empty.
    for (std::int32_t n = 1; n <= SameSlotCount; ++n)
        same.Slots[static_cast<std::size_t>(n - 1)] =
            n <= count ? SlotOf(found_.Same[n - 1]) : SlotView{};
    allSame_.clear();
    if (count > SameSlotCount) {
        // Only five have a slot: the window's hint lists every one.
        allSame_ = SameListName + "共 " + std::to_string(count) + " 個：";
        for (std::int32_t n = 0; n < count; ++n)
            allSame_ += found_.Same[n].Character.View();
    }
    // The ordered and near views still show the former search at this point; they change when Draw
    // is called for each.
    nearPage_ = 0;
    orderedPage_ = 0;
}

const PaneView& SearchSession::Draw(ResultList pane, std::int32_t k, std::int32_t& pageNbr)
{
    PaneView& view = View(pane);
    const bool ordered = pane == ResultList::Ordered;
    // One ordered-code list for the current input, whatever its length: k only decides
    // between the placeholder and the list.
    const bool placeholder = ordered ? k < OrderedMinLetters : k < 1;
    for (SlotView& slot : view.Slots)
        slot = {};
    // Set on both paths: ListSummary takes a non-empty placeholder to mean that the pane has no
    // list.
    view.Placeholder = !placeholder ? std::string() : ordered ? AtLeastTwo : AtLeastOne;
    view.Page = 0;
    view.Pages = 0;
    view.Count = 0;
    if (placeholder)
        return view;
    const HitList& list = ordered ? found_.Ordered : found_.Near;
    // pageNbr may be out of range after free stepping; the corrected number goes back to the
    // caller, so the next step starts from the page really shown.
    const TPage page = ComputePage(list.Size(), Slots(pane), pageNbr);
    pageNbr = page.Number;
    view.Page = page.Number;
    view.Count = list.Size();
    // Rounds up: 179 entries at 30 a page give (179 + 29) / 30 = 6 pages, and an empty list gives
    // 0.
    view.Pages = (list.Size() + Slots(pane) - 1) / Slots(pane);
    // Only the page shown is turned into hits.
    for (std::int32_t i = 1; i <= page.Filled; ++i)
        view.Slots[static_cast<std::size_t>(i - 1)] = SlotOf(list[page.SlotEntry(i) - 1]);
    return view;
}

std::string SearchSession::CopiedCode(ResultList pane, std::int32_t slot)
{
    const std::vector<SlotView>& slots = Shown(pane).Slots;
    if (slot < 1 || slot > static_cast<std::int32_t>(slots.size()))
        return {};
    const SlotView& shown = slots[static_cast<std::size_t>(slot - 1)];
    if (!shown.Shows())
        return {};
    if (settings_.TableCodes())
        return shown.Code;
    // The slot keeps its character only as UTF-8, so it is decoded again to ask for the code.
    const char32_t c = SoleCharacter(shown.Character);
    return c == 0 ? std::string() : ShownCode(data_.FirstCode(c, settings_.Version));
}

std::string SearchSession::Announcement() const
{
    // Length comes from the input last searched, the same one the lists belong to, whereas Draw is
    // told its k by the caller.
    const std::int32_t k = input_.Length();
    const auto count = [](const std::string& list, std::int32_t n) {
        return list + " " + std::to_string(n) + " 個";
    };
    const std::string ordered = k < OrderedMinLetters
                                    ? OrderedListName + " " + AtLeastTwo
                                    : count(OrderedListName, found_.Ordered.Size());
    const std::string near =
        k < 1 ? NearListName + " " + AtLeastOne : count(NearListName, found_.Near.Size());
    return count(SameListName, found_.Same.Size()) + "，" + ordered + "，" + near;
}

// The counts are those of the last search, so the pasted input must have been searched before this
// is called.
std::string SearchSession::PasteAnnouncement(const PasteAction& paste) const
{
    if (paste.Kind != PasteKind::Found)
        return Announcement();
    return EncodeUtf8(paste.Character) + " " + ShownCode(paste.Code) + "，" + Announcement();
}

std::string SearchSession::PageAnnouncement(ResultList pane) const
{
    const PaneView& view = Shown(pane);
    // Zero pages covers both an empty list and a placeholder. Page counts from 0, hence the + 1 in
    // the text.
    if (view.Pages == 0)
        return {};
    return (pane == ResultList::Ordered ? OrderedListName : NearListName) + " 第 " +
           std::to_string(view.Page + 1) + " 頁，共 " + std::to_string(view.Pages) + " 頁";
}

std::string SearchSession::ListSummary(ResultList pane) const
{
    const PaneView& view = Shown(pane);
    if (!view.Placeholder.empty())
        return view.Placeholder;
    const std::string count = std::to_string(view.Count) + " 個";
    if (view.Pages <= 1)
        return count;
    return count + "，第 " + std::to_string(view.Page + 1) + " 頁，共 " +
           std::to_string(view.Pages) + " 頁";
}

std::string SearchSession::EntryAnnouncement(ResultList pane) const
{
    if (pane == ResultList::Same || Shown(pane).Pages <= 1)
        return {};
    return (pane == ResultList::Ordered ? OrderedListName : NearListName) + " " + ListSummary(pane);
}

// The result may be longer than a code: AB in the input and CDEFG pasted give ABCDEFG, uncut here.
// For kinds other than Letters and Found, Input stays empty and is no request to clear the input.
SearchSession::PasteAction SearchSession::Paste(std::u32string_view text,
                                                const SearchSettings& settings)
{
    const PastedText pasted = ReadPastedText(text, data_, settings);
    PasteAction action{pasted.Kind, {}, pasted.Character, pasted.Code, pasted.Other};
    if (pasted.Kind == PasteKind::Letters)
        // As typed: after the input, wherever the caret stands and whatever is selected.
        action.Input = std::string(input_.View()) + pasted.Letters;
    else if (pasted.Kind == PasteKind::Found)
        action.Input = ShownCode(pasted.Code);
    return action;
}

} // namespace pelvoro
