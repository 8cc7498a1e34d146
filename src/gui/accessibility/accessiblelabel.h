// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

namespace pelvoro
{

class ClickLabel;

// The dynamic property of a label whose text its list's item already says (a code or stroke
// count beside its character): set true, the label is left out for assistive technology, so
// that reading the window line by line does not say each code twice, once alone.
inline constexpr char SaidElsewhere[] = "pelvoroSaidElsewhere";

// What assistive technology reads of a ClickLabel, as of the standard widget it stands for:
// an item of its list when it lies in one, else a button when a click does something, else
// static text. Its name is the one its owner gave it, else its text; pressing it clicks it. A
// label that shows nothing and stands in no list, or is said elsewhere, is invisible to it.
class AccessibleLabel : public QAccessibleWidget
{
public:
    explicit AccessibleLabel(ClickLabel* label);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    ClickLabel* label() const;
    // Nothing to read: an empty label outside a list, or one said elsewhere.
    bool hidden() const;
};

} // namespace pelvoro
