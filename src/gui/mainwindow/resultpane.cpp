// SPDX-License-Identifier: MIT
#include "gui/mainwindow/resultpane.h"
#include "gui/widgets/glyphs.h"

#include "gui/accessibility/accessiblelabel.h"
#include "gui/mainwindow/mainlayout.h"
#include "gui/widgets/clicklabel.h"
#include "gui/widgets/itemlist.h"

#include <QWidget>

namespace pelvoro
{
// Builds the labels of a result pane and writes the session's entries into them. Build has to run
// once before Fill or FitToText, which use the labels it stores. Slots count from 1 in the label
// arrays but from 0 in the view, so slot 1 shows Slots[0]. The character label carries the whole
// result as its accessible name, made by ResultName, while stroke count and code have labels of
// their own; nbr_ stays null in a pane without stroke counts.
ClickLabel* MakeSlotLabel(QWidget* parent, const SlotLabelRow& row, std::int32_t i,
                          const QPoint& place)
{
    auto* label = new ClickLabel(parent);
    label->setFont(FontOf(row.Font, parent->window()));
    label->setTextColour(ColourOf(row.Colour, parent->palette()));
    label->move(place + row.Offset);
    label->setAutoSize(true, false);
    label->setObjectName(QStringLiteral("%1[%2]").arg(QLatin1String(row.Array)).arg(i));
    // Qt keeps a child hidden when it is created under a parent that is already visible, until it
    // is shown itself.
    if (parent->isVisible())
        label->show();
    return label;
}

template <std::int32_t N>
void ResultPane<N>::Build(QWidget* pane, const PaneGrid& grid, const QString& listName)
{
    // Made first, so that the pane's own labels lie above it.
    list_ = new ItemList(listName, pane);
    // The list starts at the pane's origin, so one slot position fits both the character labels
    // inside it and the labels placed directly in the pane.
    list_->setGeometry(pane->rect());
    for (std::int32_t i = 1; i <= N; ++i) {
        const QPoint slot = SlotPlace(i, grid.Columns);
        txt_[i] = MakeSlotLabel(list_, grid.Character, i, slot);
        list_->addItem(txt_[i]);
        if (grid.Strokes.Array) {
            nbr_[i] = MakeSlotLabel(pane, grid.Strokes, i, slot);
            nbr_[i]->setProperty(SaidElsewhere, true);
        }
        tail_[i] = MakeSlotLabel(pane, grid.Code, i, slot);
        tail_[i]->setProperty(SaidElsewhere, true);
    }
}

namespace
{

QString ResultName(const QString& character, const QString& code, const QString& strokes)
{
    // The three-argument arg() replaces all markers in one pass, so a percent sequence inside an
    // entry's text is not taken for a marker.
    return QStringLiteral("%1 %2 %3 畫").arg(character, code, strokes);
}

} // namespace

QString ResultName(const SlotView& slot)
{
    if (!slot.Shows())
        return {};
    return ResultName(QString::fromStdString(slot.Character), QString::fromStdString(slot.Code),
                      QString::fromStdString(slot.Strokes));
}

template <std::int32_t N> std::int32_t ResultPane<N>::SlotOf(const ClickLabel* label) const
{
    for (std::int32_t i = 1; i <= N; ++i)
        if (txt_[i] == label)
            return i;
    return 0;
}

template <std::int32_t N> void ResultPane<N>::Fill(const PaneView& view)
{
    for (std::int32_t i = 1; i <= N; ++i) {
        const SlotView& slot = view.Slots[static_cast<std::size_t>(i - 1)];
        if (slot.Shows())
            ShowEntry(i, slot);
        else
            ShowEmpty(i, i == 1 ? QString::fromStdString(view.Placeholder) : QString());
    }
}

template <std::int32_t N> void ResultPane<N>::ShowEntry(std::int32_t i, const SlotView& slot)
{
    const QString character = QString::fromStdString(slot.Character);
    const QString strokes = QString::fromStdString(slot.Strokes);
    const QString code = QString::fromStdString(slot.Code);
    // Named before the text is set, so that the text's change is told under the new name.
    txt_[i]->setAccessibleName(ResultName(character, code, strokes));
    txt_[i]->setText(character);
    txt_[i]->setDrawnText(DrawnInstead(character));
    if (nbr_[i])
        nbr_[i]->setText(strokes);
    tail_[i]->setText(code);
}

template <std::int32_t N> void ResultPane<N>::ShowEmpty(std::int32_t i, const QString& text)
{
    // Cleared before the text changes, or the change would be told under the name of the entry
    // shown before.
    txt_[i]->setAccessibleName({});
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

// The member bodies are in this file and the header declares these instances extern, so a pane of
// another size needs its own line here and there.
template class ResultPane<ExactPageSize>;
template class ResultPane<SimiliarPageSize>;

} // namespace pelvoro
