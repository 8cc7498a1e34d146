// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/onebased.h"
#include "core/search/hitlist.h"
#include "core/search/pages.h"
#include "core/search/search.h"

#include <QPoint>
#include <QString>

#include <cstdint>

class QWidget;

namespace pelvoro
{

class ClickLabel;
class ItemList;
struct PaneGrid;
struct TCodeTable;

// A result pane of N slots: each slot's labels (the character, the stroke count where the
// pane shows one, the code) and the character the slot shows.
template <std::int32_t N> class ResultPane
{
public:
    // Makes the labels in pane as grid lays them out, slot by slot: character, stroke count,
    // code; each named "Array[i]" for its array. The character labels are the items of a list
    // named listName that covers the pane and draws nothing.
    void Build(QWidget* pane, const PaneGrid& grid, const QString& listName);

    // With a list: the corrected page PageNbr of its entries, PageNbr written back.
    // Without: every slot empty but the first, which shows placeholder; PageNbr is left as it
    // is.
    void Fill(const HitList* list, const QString& placeholder, std::int32_t& PageNbr);

    // Sizes every label to its text, as the first text would.
    void FitToText();

    ClickLabel* Character(std::int32_t i) const { return txt_[i]; }
    // Null where the pane shows no stroke counts.
    ClickLabel* Strokes(std::int32_t i) const { return nbr_[i]; }
    ClickLabel* Code(std::int32_t i) const { return tail_[i]; }
    // The place in the details file (the table index for a table character) of the character
    // slot i shows, 0 for an empty slot or a placeholder.
    const std::int32_t& Shown(std::int32_t i) const { return Shown_[i]; }
    ItemList* List() const { return list_; }
    // The code of the entry label shows, empty for none of this pane's or no entry.
    QString CodeOf(const ClickLabel* label) const;

    // What assistive technology reads of slot i's character: the character, its code and its
    // strokes, also where the pane shows no stroke counts; empty texts for an empty slot.
    void NameSlot(std::int32_t i, const QString& character, const QString& code,
                  const QString& strokes);
    // How many slots show an entry.
    std::int32_t ShownCount() const;

private:
    void ShowEntry(std::int32_t i, const CodeHit& hit);
    void ShowEmpty(std::int32_t i, const QString& text);

    OneBasedArray<ClickLabel*, N> txt_{};
    OneBasedArray<ClickLabel*, N> nbr_{};
    OneBasedArray<ClickLabel*, N> tail_{};
    OneBasedArray<std::int32_t, N> Shown_{};
    OneBasedArray<QString, N> Codes_{};
    ItemList* list_ = nullptr;
};

// The accessible name of a result: "倉 OIAR 10 畫"; empty for no character.
QString ResultName(const QString& character, const QString& code, const QString& strokes);

extern template class ResultPane<ExactPageSize>;
extern template class ResultPane<SimiliarPageSize>;

// A built label of row for slot i, at place in parent: empty, sized to its text (once it has
// one), transparent, in the row's own font and colour.
ClickLabel* MakeSlotLabel(QWidget* parent, const struct SlotLabelRow& row, std::int32_t i,
                          const QPoint& place);

} // namespace pelvoro
