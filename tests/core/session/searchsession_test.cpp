// SPDX-License-Identifier: MIT
// The main window's search without the window: the pages and their numbers, what each slot
// shows and copies, the same-code slots, what is announced, and the lists after a failed
// details file.
#include "core/session/searchsession.h"

#include "core/table/codepage.h"
#include "support/detailsfixture.h"
#include "support/searchreference.h"
#include "support/shippedfiles.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pelvoro
{
namespace
{

using test::Line;

// count entries 日 of 4 strokes with distinct four-letter codes that all begin with AB.
std::string LongTable(int count)
{
    const std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    std::string table;
    for (int i = 0; i < count; ++i)
        table += Line("\xA4\xE9", 4,
                      std::string("AB") + letters[static_cast<std::size_t>(i / 25)] +
                          letters[static_cast<std::size_t>(i % 25)]);
    return table;
}

// A session over a table of its own, with the shipped details file or another.
struct Opened {
    test::TempDir folder;
    std::unique_ptr<CharacterData> data;
    std::unique_ptr<SearchSession> session;

    explicit Opened(const std::string& table, const std::string& details = {})
    {
        const std::string tablePath = folder.Write(DefaultTableName, table);
        const std::string detailsPath = details.empty() ? std::string(PELVORO_DETAILS)
                                                        : folder.Write(DefaultDetailsName, details);
        data = std::make_unique<CharacterData>(DataFiles{tablePath, detailsPath});
        data->LoadTable();
        session = std::make_unique<SearchSession>(*data);
    }
};

// What a pane shows: the characters' and codes' texts of its slots, the placeholder in front.
std::vector<std::string> Texts(const PaneView& view)
{
    std::vector<std::string> texts;
    if (!view.Placeholder.empty())
        texts.push_back(view.Placeholder);
    for (const SlotView& slot : view.Slots)
        if (slot.Shows())
            texts.push_back(slot.Character + " " + slot.Code + " " + slot.Strokes);
    return texts;
}

struct PageCase {
    const char* name;
    int entries; // of LongTable, all holding AB
    std::string input;
    ResultList pane;
    std::int32_t requested;
    std::int32_t page;   // the page number afterwards
    std::int32_t first;  // the entry in slot 1, 0 for none
    std::int32_t filled; // slots that show an entry
    bool placeholder;
};

std::ostream& operator<<(std::ostream& os, const PageCase& c)
{
    return os << c.name;
}

const PageCase pageCases[] = {
    {"near_code_list_of_none_page_3_becomes_0", 0, "AB", ResultList::Near, 3, 0, 0, 0, false},
    {"sixty_entries_fill_page_0", 60, "AB", ResultList::Near, 0, 0, 1, 60, false},
    {"sixty_entries_page_1_becomes_0", 60, "AB", ResultList::Near, 1, 0, 1, 60, false},
    {"sixty_one_entries_page_1_shows_the_last", 61, "AB", ResultList::Near, 1, 1, 61, 1, false},
    {"130_entries_page_9_becomes_2", 130, "AB", ResultList::Near, 9, 2, 121, 10, false},
    {"page_minus_5_becomes_0", 130, "AB", ResultList::Near, -5, 0, 1, 60, false},
    {"no_letter_keeps_page_4_and_shows_the_placeholder", 130, "", ResultList::Near, 4, 4, 0, 0,
     true},
    {"ordered_code_list_of_31_page_1_shows_the_last", 31, "AB", ResultList::Ordered, 1, 1, 31, 1,
     false},
    {"one_letter_keeps_the_ordered_page_and_shows_its_placeholder", 130, "A", ResultList::Ordered,
     7, 7, 0, 0, true},
    {"one_letter_lists_near_codes", 61, "A", ResultList::Near, 1, 1, 61, 1, false},
};

class Pages : public testing::TestWithParam<PageCase>
{
};

TEST_P(Pages, AreCorrectedWhenDrawn)
{
    const PageCase& c = GetParam();
    Opened opened(LongTable(c.entries) + Line("\xA4\xEB", 4, "Y"));
    SearchSession& session = *opened.session;
    session.Search(CodeText(c.input), {});
    EXPECT_EQ(session.PageNumber(c.pane), 0) << "every search starts at page 0";
    session.PageNumber(c.pane) = c.requested;
    const PaneView& view =
        session.Draw(c.pane, static_cast<std::int32_t>(c.input.size()), session.PageNumber(c.pane));
    EXPECT_EQ(session.PageNumber(c.pane), c.page);
    EXPECT_EQ(&view, &session.Shown(c.pane)) << "what is drawn is what the slots show";
    ASSERT_EQ(view.Slots.size(), c.pane == ResultList::Ordered ? 30u : 60u);
    std::int32_t filled = 0;
    for (const SlotView& slot : view.Slots)
        filled += slot.Shows() ? 1 : 0;
    EXPECT_EQ(filled, c.filled);
    EXPECT_EQ(view.Placeholder, !c.placeholder                  ? ""
                                : c.pane == ResultList::Ordered ? "最少兩碼"
                                                                : "最少一碼");
    if (c.first > 0) {
        const std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXY";
        const int i = c.first - 1;
        EXPECT_EQ(view.Slots[0].Code, std::string("AB") +
                                          letters[static_cast<std::size_t>(i / 25)] +
                                          letters[static_cast<std::size_t>(i % 25)]);
        EXPECT_EQ(view.Slots[0].Character, "日");
        EXPECT_EQ(view.Slots[0].Strokes, "4");
        EXPECT_EQ(view.Slots[0].Place, c.first);
        // The page's entries fill the first slots, the rest show nothing.
        for (std::size_t i = 0; i < view.Slots.size(); ++i)
            EXPECT_EQ(view.Slots[i].Shows(), i < static_cast<std::size_t>(filled)) << "slot " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Session, Pages, testing::ValuesIn(pageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Before any search the panes show their placeholders, as the window lays them out, and no
// slot copies anything.
TEST(SearchSessionSlots, ShowThePlaceholdersFirst)
{
    Opened opened(Line("\xA4\xE9", 4, "A"));
    const SearchSession& session = *opened.session;
    EXPECT_EQ(Texts(session.Shown(ResultList::Near)), std::vector<std::string>{"最少一碼"});
    EXPECT_EQ(Texts(session.Shown(ResultList::Ordered)), std::vector<std::string>{"最少兩碼"});
    EXPECT_EQ(Texts(session.Shown(ResultList::Same)), std::vector<std::string>{});
    EXPECT_EQ(opened.session->CopiedCode(ResultList::Near, 1), "");
}

// The same-code slots hold the first five; where there are more, one text names them all.
TEST(SearchSessionSlots, SameCodeSlotsHoldFiveAndNameTheRest)
{
    std::string table;
    for (int i = 0; i < 7; ++i)
        table += Line(i % 2 ? "\xA4\xE9" : "\xA9\xFA", 8, "AB");
    Opened opened(table);
    SearchSession& session = *opened.session;
    session.Search(CodeText("AB"), {});
    EXPECT_EQ(Texts(session.Shown(ResultList::Same)),
              (std::vector<std::string>{"明 AB 8", "日 AB 8", "明 AB 8", "日 AB 8", "明 AB 8"}));
    EXPECT_EQ(session.AllSame(), "同碼字共 7 個：明日明日明日明");
    session.Search(CodeText("A"), {});
    EXPECT_EQ(Texts(session.Shown(ResultList::Same)), std::vector<std::string>{});
    EXPECT_EQ(session.AllSame(), "");
}

struct CopyCase {
    const char* name;
    SearchSettings settings;
    std::string input;
    ResultList pane;
    std::string character; // the slot's, the first that shows it
    std::string copied;
};

std::ostream& operator<<(std::ostream& os, const CopyCase& c)
{
    return os << c.name;
}

const CopyCase copyCases[] = {
    {"the_table_code_of_a_near_code_slot", {}, "OHS", ResultList::Near, "作", "OHS"},
    {"the_table_code_of_a_same_code_slot", {}, "OHS", ResultList::Same, "作", "OHS"},
    {"cangjie5_copies_the_first_cangjie5_code",
     {.Version = CodeVersion::Cangjie5},
     "OOS",
     ResultList::Same,
     "作",
     "OOS"},
    {"found_at_oos_in_cangjie3_with_hkscs_is_still_the_tables",
     {.Set = CharacterSet::Hkscs},
     "OOS",
     ResultList::Same,
     "作",
     "OHS"},
    {"a_hong_kong_character_found_at_its_second_code_copies_its_first",
     {.Set = CharacterSet::Hkscs},
     "RHPU",
     ResultList::Ordered,
     "嘅",
     "RAIU"},
};

class Copies : public testing::TestWithParam<CopyCase>
{
};

// One route for the mouse and the keys: the slot, and what the session shows there.
TEST_P(Copies, GiveTheCodeOfTheSlotsEntry)
{
    const CopyCase& c = GetParam();
    test::ShippedSession shipped;
    SearchSession& session = *shipped.session;
    session.Search(CodeText(c.input), c.settings);
    if (c.pane != ResultList::Same)
        session.Draw(c.pane, static_cast<std::int32_t>(c.input.size()), session.PageNumber(c.pane));
    const std::vector<SlotView>& slots = session.Shown(c.pane).Slots;
    std::int32_t slot = 0;
    for (std::size_t i = 0; i < slots.size() && slot == 0; ++i)
        if (slots[i].Character == c.character)
            slot = static_cast<std::int32_t>(i + 1);
    ASSERT_NE(slot, 0) << c.character << " is not shown";
    EXPECT_EQ(session.CopiedCode(c.pane, slot), c.copied);
    EXPECT_EQ(session.CopiedCode(c.pane, static_cast<std::int32_t>(slots.size())), "")
        << "the last slot of a short list shows nothing";
    EXPECT_EQ(session.CopiedCode(c.pane, 0), "");
}

INSTANTIATE_TEST_SUITE_P(Session, Copies, testing::ValuesIn(copyCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnnouncementCase {
    const char* name;
    std::string input;
    std::string said;
};

std::ostream& operator<<(std::ostream& os, const AnnouncementCase& c)
{
    return os << c.name;
}

// 日 A, 明 AB, 昌 AA
const AnnouncementCase announcementCases[] = {
    {"no_letter", "", "同碼字 0 個，順碼字 最少兩碼，近碼字 最少一碼"},
    {"one_letter", "A", "同碼字 1 個，順碼字 最少兩碼，近碼字 3 個"},
    {"two_letters", "AB", "同碼字 1 個，順碼字 1 個，近碼字 1 個"},
    {"nothing_found", "YY", "同碼字 0 個，順碼字 0 個，近碼字 0 個"},
};

class Announcements : public testing::TestWithParam<AnnouncementCase>
{
};

TEST_P(Announcements, CountEveryList)
{
    const AnnouncementCase& c = GetParam();
    Opened opened(Line("\xA4\xE9", 4, "A") + Line("\xA9\xFA", 8, "AB") +
                  Line(Utf8ToAnsi("昌"), 8, "AA"));
    opened.session->Search(CodeText(c.input), {});
    EXPECT_EQ(opened.session->Announcement(), c.said);
}

INSTANTIATE_TEST_SUITE_P(Session, Announcements, testing::ValuesIn(announcementCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What is heard of a pane's pages: the page turned to, the whole list on coming into it, and
// the list's description; over 明 AB and 61 codes beginning with AB, which fill three ordered
// pages and two near ones.
struct PageSpeechCase {
    const char* name;
    std::string input;
    ResultList pane;
    std::int32_t page; // asked for; the drawing corrects it
    std::string turned;
    std::string entered;
    std::string summary;
};

std::ostream& operator<<(std::ostream& os, const PageSpeechCase& c)
{
    return os << c.name;
}

const PageSpeechCase pageSpeechCases[] = {
    {"ordered_first_page", "AB", ResultList::Ordered, 0, "順碼字 第 1 頁，共 3 頁",
     "順碼字 62 個，第 1 頁，共 3 頁", "62 個，第 1 頁，共 3 頁"},
    {"ordered_last_page", "AB", ResultList::Ordered, 2, "順碼字 第 3 頁，共 3 頁",
     "順碼字 62 個，第 3 頁，共 3 頁", "62 個，第 3 頁，共 3 頁"},
    {"ordered_beyond_the_last_page", "AB", ResultList::Ordered, 7, "順碼字 第 3 頁，共 3 頁",
     "順碼字 62 個，第 3 頁，共 3 頁", "62 個，第 3 頁，共 3 頁"},
    {"near_second_page", "AB", ResultList::Near, 1, "近碼字 第 2 頁，共 2 頁",
     "近碼字 62 個，第 2 頁，共 2 頁", "62 個，第 2 頁，共 2 頁"},
    {"one_page_says_no_pages_on_entry", "ABA", ResultList::Ordered, 0, "順碼字 第 1 頁，共 1 頁",
     "", "25 個"},
    {"an_empty_list_has_no_page", "YY", ResultList::Near, 0, "", "", "0 個"},
    {"a_placeholder_has_no_page", "A", ResultList::Ordered, 0, "", "", "最少兩碼"},
};

class PageSpeech : public testing::TestWithParam<PageSpeechCase>
{
};

TEST_P(PageSpeech, SaysThePageOfTheWholeList)
{
    const PageSpeechCase& c = GetParam();
    Opened opened(Line("\xA9\xFA", 8, "AB") + LongTable(61));
    SearchSession& session = *opened.session;
    session.Search(CodeText(c.input), {});
    std::int32_t page = c.page;
    session.Draw(c.pane, static_cast<std::int32_t>(c.input.size()), page);
    EXPECT_EQ(session.PageAnnouncement(c.pane), c.turned);
    EXPECT_EQ(session.EntryAnnouncement(c.pane), c.entered);
    EXPECT_EQ(session.ListSummary(c.pane), c.summary);
}

INSTANTIATE_TEST_SUITE_P(Session, PageSpeech, testing::ValuesIn(pageSpeechCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A paste is heard with the code it became for a character found, as the counts alone for
// letters.
TEST(SearchSessionPaste, SaysTheCodeAPastedCharacterBecame)
{
    Opened opened(Line("\xA4\xE9", 4, "A") + Line("\xA9\xFA", 8, "AB"));
    SearchSession& session = *opened.session;
    const SearchSession::PasteAction found = session.Paste(U"明", {});
    ASSERT_EQ(found.Kind, PasteKind::Found);
    session.Search(CodeText(found.Input), {});
    EXPECT_EQ(session.PasteAnnouncement(found), "明 AB，同碼字 1 個，順碼字 1 個，近碼字 1 個");
    const SearchSession::PasteAction letters = session.Paste(U"a", {});
    ASSERT_EQ(letters.Kind, PasteKind::Letters);
    session.Search(CodeText(letters.Input), {});
    EXPECT_EQ(session.PasteAnnouncement(letters), session.Announcement());
    EXPECT_EQ(session.Announcement(), "同碼字 0 個，順碼字 0 個，近碼字 0 個");
}

// Searches under settings that read a damaged details file find nothing, the table's own
// codes find as ever, and nothing throws.
TEST(SearchSessionFailure, ListsNothingThatNeedsADamagedDetailsFile)
{
    Opened opened(Line("\xA9\xFA", 8, "AB"), test::Header + "明\tU+660E\n");
    SearchSession& session = *opened.session;
    const SearchSettings cangjie5{.Version = CodeVersion::Cangjie5};
    session.Prepare(cangjie5);
    ASSERT_NE(opened.data->DetailsFailure(), nullptr);
    session.Search(CodeText("AB"), cangjie5);
    EXPECT_TRUE(session.Found().Same.Empty() && session.Found().Near.Empty());
    EXPECT_EQ(session.Announcement(), "同碼字 0 個，順碼字 0 個，近碼字 0 個");
    session.Search(CodeText("AB"), {});
    EXPECT_EQ(Texts(session.Shown(ResultList::Same)), std::vector<std::string>{"明 AB 8"});
}

// Typed letter by letter and switched between every setting, the session's lists are the
// fresh query's at every step (the lookup's rule), and the pages start again at 0.
TEST(SearchSessionRoute, ListsAfreshAtEveryStep)
{
    test::ShippedSession shipped;
    SearchSession& walked = *shipped.session;
    const SearchSettings route[] = {
        {},
        {.HeadOrder = true},
        {.Version = CodeVersion::Cangjie5, .HeadOrder = true},
        {.Version = CodeVersion::Cangjie5, .Set = CharacterSet::Hkscs, .Lo = 5, .Hi = 12},
        {.Lo = 5, .Hi = 12},
        {},
    };
    for (const std::string input : {"O", "ON", "ONF", "ON", "R", "RA", "RAI", "RAIU"}) {
        for (const SearchSettings& settings : route) {
            walked.PageNumber(ResultList::Near) = 3;
            walked.Search(CodeText(input), settings);
            EXPECT_EQ(walked.PageNumber(ResultList::Near), 0);
            test::ShippedSession once;
            SearchSession& fresh = *once.session;
            fresh.Search(CodeText(input), settings);
            const std::string where = input + " under " + reference::NameOf(settings);
            EXPECT_EQ(walked.Found().Near.Size(), fresh.Found().Near.Size()) << where;
            EXPECT_EQ(walked.Found().Ordered.Size(), fresh.Found().Ordered.Size()) << where;
            EXPECT_EQ(walked.Announcement(), fresh.Announcement()) << where;
            const std::int32_t k = static_cast<std::int32_t>(input.size());
            for (const ResultList pane : {ResultList::Ordered, ResultList::Near})
                EXPECT_EQ(Texts(walked.Draw(pane, k, walked.PageNumber(pane))),
                          Texts(fresh.Draw(pane, k, fresh.PageNumber(pane))))
                    << where;
        }
    }
}

} // namespace
} // namespace pelvoro
