// SPDX-License-Identifier: MIT
#include "gui/mainwindow/resultpane.h"

#include "core/table/codetable.h"
#include "gui/mainwindow/mainlayout.h"
#include "gui/mainwindow/windowdata.h"
#include "gui/widgets/clicklabel.h"
#include "gui/widgets/itemlist.h"

#include <QWidget>

namespace pelvoro
{
ClickLabel* MakeSlotLabel(QWidget* parent, const SlotLabelRow& row, std::int32_t i,
                          const QPoint& place)
{
    auto* label = new ClickLabel(parent);
    label->setFont(FontOf(row.Font, parent->window()));
    label->setTextColour(ColourOf(row.Colour, parent->palette()));
    label->move(place + row.Offset);
    label->setAutoSize(true, false);
    label->setObjectName(QStringLiteral("%1[%2]").arg(QLatin1String(row.Array)).arg(i));
    if (parent->isVisible())
        label->show();
    return label;
}

template <std::int32_t N>
void ResultPane<N>::Build(QWidget* pane, const PaneGrid& grid, const QString& listName)
{
    // Made first, so that the pane's own labels lie above it.
    list_ = new ItemList(listName, pane);
    list_->setGeometry(pane->rect());
    for (std::int32_t i = 1; i <= N; ++i) {
        const QPoint slot = SlotPlace(i, grid.Columns);
        txt_[i] = MakeSlotLabel(list_, grid.Character, i, slot);
        list_->addItem(txt_[i]);
        if (grid.Strokes.Array)
            nbr_[i] = MakeSlotLabel(pane, grid.Strokes, i, slot);
        tail_[i] = MakeSlotLabel(pane, grid.Code, i, slot);
    }
}

QString ResultName(const QString& character, const QString& code, const QString& strokes)
{
    if (character.isEmpty())
        return {};
    return QStringLiteral("%1 %2 %3 畫").arg(character, code, strokes);
}

template <std::int32_t N>
void ResultPane<N>::NameSlot(std::int32_t i, const QString& character, const QString& code,
                             const QString& strokes)
{
    Codes_[i] = code;
    txt_[i]->setAccessibleName(ResultName(character, code, strokes));
}

template <std::int32_t N> QString ResultPane<N>::CodeOf(const ClickLabel* label) const
{
    for (std::int32_t i = 1; i <= N; ++i)
        if (txt_[i] == label)
            return Codes_[i];
    return {};
}

template <std::int32_t N> std::int32_t ResultPane<N>::ShownCount() const
{
    std::int32_t count = 0;
    for (std::int32_t i = 1; i <= N; ++i)
        count += Codes_[i].isEmpty() ? 0 : 1;
    return count;
}

template <std::int32_t N>
void ResultPane<N>::Fill(const HitList* list, const QString& placeholder, std::int32_t& PageNbr)
{
    TPage page;
    if (list) {
        page = ComputePage(list->Size(), N, PageNbr);
        PageNbr = page.Number;
    }
    for (std::int32_t i = 1; i <= N; ++i) {
        // Only the page shown is turned into hits.
        const std::int32_t j = list ? page.SlotEntry(i) : 0;
        if (j != 0)
            ShowEntry(i, (*list)[j - 1]);
        else
            ShowEmpty(i, i == 1 ? placeholder : QString());
    }
}

template <std::int32_t N> void ResultPane<N>::ShowEntry(std::int32_t i, const CodeHit& hit)
{
    Shown_[i] = hit.Index;
    const QString character = QString::fromUtf8(hit.Character.View());
    const QString strokes = QString::fromStdString(StrokeText(hit.Strokes));
    const QString code = codeText(hit.Code);
    // Named before the text is set, so that the text's change is told under the new name.
    NameSlot(i, character, code, strokes);
    txt_[i]->setText(character);
    if (nbr_[i])
        nbr_[i]->setText(strokes);
    tail_[i]->setText(code);
}

template <std::int32_t N> void ResultPane<N>::ShowEmpty(std::int32_t i, const QString& text)
{
    Shown_[i] = 0;
    NameSlot(i, {}, {}, {});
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

template class ResultPane<ExactPageSize>;
template class ResultPane<SimiliarPageSize>;

} // namespace pelvoro
