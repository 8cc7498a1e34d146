// SPDX-License-Identifier: MIT
#pragma once

#include "core/details/details.h"
#include "gui/mainwindow/mainlayout.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <array>

class QCheckBox;
class QWidget;

namespace pelvoro
{

// The two search settings of the window, the code version (倉頡五代 ticked, 倉頡三代 not) and the
// character set (香港字 ticked adds the Hong Kong characters to the table's Big5 ones), as two
// check boxes that look like the head-order box and stand to its right in the header row.
// Both read the details file, so without one they are disabled and say which file is missing.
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
    // These do not emit changed: a setting put back from the store is not a user's change.
    void setCodeVersion(CodeVersion version);
    void setCharacterSet(CharacterSet set);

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
    QCheckBox* version_;
    QCheckBox* charset_;
};

} // namespace pelvoro
