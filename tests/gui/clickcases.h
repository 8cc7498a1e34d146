// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTest>

namespace pelvoro::test
{

// The clicks that show a text enlarged, as _data rows: what is typed first, the label clicked
// and the text the enlarged view then shows.
inline void AddEnlargingClicks()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a character of the ordered-code pane") << "ab"
                                                          << "txtExact[2]"
                                                          << "暝";
    QTest::newRow("a code ABCDE of the ordered-code pane shows AB") << "ab"
                                                                    << "tailExact[2]"
                                                                    << "AB";
    QTest::newRow("a character of the near-code pane") << "a"
                                                       << "txtSimiliar[1]"
                                                       << "日";
    QTest::newRow("a same-code character") << "ab"
                                           << "txtSame[1]"
                                           << "明";
    QTest::newRow("the placeholder 最少一碼 shows 最") << ""
                                                       << "txtSimiliar[1]"
                                                       << "最";
}

} // namespace pelvoro::test
