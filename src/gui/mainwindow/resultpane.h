// SPDX-License-Identifier: MIT
#pragma once

#include "core/base/onebased.h"
#include "core/search/pages.h"
#include "core/session/searchsession.h"

#include <QPoint>
#include <QString>

#include <cstdint>

class QWidget;

namespace pelvoro
{

class ClickLabel;
class ItemList;
struct PaneGrid;

// A result pane of N slots: each slot's labels (the character, the stroke count where the
// pane shows one, the code), drawn from the session's view of the pane.
template <std::int32_t N> class ResultPane
{
public:
    // Makes the labels in pane as grid lays them out, slot by slot: character, stroke count,
    // code; each named "Array[i]" for its array. The character labels are the items of a list
    // named listName that covers the pane and draws nothing.
    void Build(QWidget* pane, const PaneGrid& grid, const QString& listName);

    // Shows view: each slot's entry, or nothing, and the placeholder in the first slot.
    void Fill(const PaneView& view);

    // Sizes every label to its text, as the first text would.
    void FitToText();

    ClickLabel* Character(std::int32_t i) const { return txt_[i]; }
    // Null where the pane shows no stroke counts.
    ClickLabel* Strokes(std::int32_t i) const { return nbr_[i]; }
    ClickLabel* Code(std::int32_t i) const { return tail_[i]; }
    ItemList* List() const { return list_; }
    // The slot (from 1) whose character label is label, 0 for none of this pane's.
    std::int32_t SlotOf(const ClickLabel* label) const;

private:
    void ShowEntry(std::int32_t i, const SlotView& slot);
    void ShowEmpty(std::int32_t i, const QString& text);

    OneBasedArray<ClickLabel*, N> txt_{};
    OneBasedArray<ClickLabel*, N> nbr_{};
    OneBasedArray<ClickLabel*, N> tail_{};
    ItemList* list_ = nullptr;
};

// The accessible name of a result: "倉 OIAR 10 畫", also where the pane shows no stroke
// count; empty for a slot that shows no entry.
QString ResultName(const SlotView& slot);

extern template class ResultPane<ExactPageSize>;
extern template class ResultPane<SimiliarPageSize>;

// A built label of row for slot i, at place in parent: empty, sized to its text (once it has
// one), transparent, in the row's own font and colour.
ClickLabel* MakeSlotLabel(QWidget* parent, const struct SlotLabelRow& row, std::int32_t i,
                          const QPoint& place);

} // namespace pelvoro
