// SPDX-License-Identifier: MIT
#pragma once

#include "core/details/details.h"
#include "gui/mainwindow/mainlayout.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <array>

class QAction;
class QCheckBox;
class QWidget;

namespace pelvoro
{

// The two search settings of the window, the code version (倉頡五代 ticked, 倉頡三代 not) and the
// character set (香港字 ticked adds the Hong Kong characters to the table's Big5 ones), as two
// check boxes that look like the head-order box and stand to its right in the header row.
// The set box's menu (its context menu: a right click, the Menu key or Shift+F10) offers every
// set: the table's, with Hong Kong's, every Chinese character (the box then reads 全部字), and
// the punctuation marks and symbols beside any of them; ticking the box takes the larger set
// last chosen. Both read the details file, so without one they are disabled and say which file
// is missing.
class ModeControls : public QObject
{
    Q_OBJECT

public:
    // The boxes' rectangles in their parent, as the layout places them.
    static constexpr QRect VersionRect = VersionBoxRect;
    static constexpr QRect CharsetRect = CharsetBoxRect;
    static std::array<QRect, 2> rectangles() { return {VersionRect, CharsetRect}; }

    // Two boxes in parent, with the font and colours of lookLike.
    ModeControls(QWidget* parent, const QCheckBox* lookLike);

    CodeVersion codeVersion() const;
    CharacterSet characterSet() const;
    bool punctuation() const;
    // These do not emit changed: a setting put back from the store is not a user's change.
    void setCodeVersion(CodeVersion version);
    void setCharacterSet(CharacterSet set, bool punctuation = false);
    // The set menu's actions: Big5, Hong Kong, every Chinese character, then the punctuation.
    std::array<QAction*, 4> setActions() const { return actions_; }

    // With no details file (available false) both boxes are disabled, and their tool tips name
    // the file that was not found.
    void setAvailable(bool available, const QString& detailsName);
    bool isAvailable() const;

    // Tab order: the version box after previous, the character-set box after it.
    void placeInTabOrderAfter(QWidget* previous);

    QCheckBox* versionBox() const { return version_; }
    QCheckBox* charsetBox() const { return charset_; }

signals:
    // The user ticked or cleared one of the boxes.
    void changed();

private:
    void showSet();
    void choose(CharacterSet set, bool punctuation);

    QCheckBox* version_;
    QCheckBox* charset_;
    CharacterSet set_ = CharacterSet::Big5;
    CharacterSet larger_ = CharacterSet::Hkscs; // what ticking the box takes
    bool punctuation_ = false;
    std::array<QAction*, 4> actions_{};
};

} // namespace pelvoro
