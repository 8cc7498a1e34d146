// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace pelvoro
{

// Gives the main window's controls, its enlarged view and its copy menus the names and
// descriptions that assistive technology reads, found by their object names.
void NameControls(QWidget* window);

// What a placeholder shown in a result slot stands for, for assistive technology; empty for
// any other text.
QString PlaceholderDescription(const QString& shownText);

} // namespace pelvoro
