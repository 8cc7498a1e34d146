// SPDX-License-Identifier: MIT
#include "gui/resultpane.h"

#include "gui/clicklabel.h"
#include "gui/mainlayout.h"
#include "lookup/codepage.h"
#include "lookup/codetable.h"

#include <QWidget>

namespace pelvoro
{
// Shows one page of a hit list in N fixed slots, each made of two or three labels. Build makes the
// labels and has to run before Fill, which writes to them without checking the character and code
// labels. Fill sends each slot to ShowEntry or ShowEmpty, and these keep Shown_ in step with the
// text, 0 standing for an empty slot.
ClickLabel* MakeSlotLabel(QWidget* parent, const SlotLabelRow& row, std::int32_t i,
                          const QPoint& place)
{
    auto* label = new ClickLabel(parent);
    label->setFont(FontOf(row.Font, parent->window()));
    label->setTextColour(ColourOf(row.Colour, parent->palette()));
    label->move(place + row.Offset);
    label->setAutoSize(true, false);
    label->setObjectName(QStringLiteral("%1[%2]").arg(QLatin1String(row.Array)).arg(i));
    // A child added to a parent already on screen stays hidden until shown; otherwise the parent's
    // own show brings it up.
    if (parent->isVisible())
        label->show();
    return label;
}

template <std::int32_t N> void ResultPane<N>::Build(QWidget* pane, const PaneGrid& grid)
{
    for (std::int32_t i = 1; i <= N; ++i) {
        const QPoint slot = SlotPlace(i, grid.Columns);
        txt_[i] = MakeSlotLabel(pane, grid.Character, i, slot);
        // Grids without a stroke array get no such label, hence the null tests on nbr_ further
        // down.
        if (grid.Strokes.Array)
            nbr_[i] = MakeSlotLabel(pane, grid.Strokes, i, slot);
        tail_[i] = MakeSlotLabel(pane, grid.Code, i, slot);
    }
}

template <std::int32_t N>
void ResultPane<N>::Fill(const HitList* list, const QString& placeholder, std::int32_t& PageNbr)
{
    TPage page;
    if (list) {
        page = ComputePage(list->Size(), N, PageNbr);
        // The page settled on goes back to the caller; without a list the caller's number stays as
        // it was.
        PageNbr = page.Number;
    }
    for (std::int32_t i = 1; i <= N; ++i) {
        // Only the page shown is turned into hits.
        const std::int32_t j = list ? page.SlotEntry(i) : 0;
        // Entries count from 1 and 0 means none, so entry 1 reads (*list)[0].
        if (j != 0)
            ShowEntry(i, (*list)[j - 1]);
        else
            ShowEmpty(i, i == 1 ? placeholder : QString());
    }
}

template <std::int32_t N> void ResultPane<N>::ShowEntry(std::int32_t i, const CodeHit& hit)
{
    Shown_[i] = hit.Index;
    txt_[i]->setText(QString::fromUtf8(hit.Character.View()));
    if (nbr_[i])
        nbr_[i]->setText(QString::fromStdString(StrokeText(hit.Strokes)));
    tail_[i]->setText(QString::fromLatin1(hit.Code.View()));
}

template <std::int32_t N> void ResultPane<N>::ShowEmpty(std::int32_t i, const QString& text)
{
    Shown_[i] = 0;
    txt_[i]->setText(text);
    if (nbr_[i])
        nbr_[i]->setText({});
    tail_[i]->setText({});
}

template <std::int32_t N> void ResultPane<N>::FitToText()
{
    for (std::int32_t i = 1; i <= N; ++i)
        for (ClickLabel* label : {txt_[i], nbr_[i], tail_[i]})
            if (label)
                label->fitToText();
}

// The bodies are visible only here, so another pane size needs its own line to link.
template class ResultPane<ExactPageSize>;
template class ResultPane<SimiliarPageSize>;

} // namespace pelvoro
