// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

namespace pelvoro
{

class ClickLabel;

// What assistive technology reads of a ClickLabel, as of the standard widget it stands for:
// an item of its list when it lies in one, else a button when a click does something, else
// static text. Its name is the one its owner gave it, else its text; pressing it clicks it.
class AccessibleLabel : public QAccessibleWidget
{
public:
    explicit AccessibleLabel(ClickLabel* label);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    ClickLabel* label() const;
};

} // namespace pelvoro
