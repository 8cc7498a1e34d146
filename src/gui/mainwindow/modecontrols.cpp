// SPDX-License-Identifier: MIT
#include "gui/mainwindow/modecontrols.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QWidget>

namespace pelvoro
{
namespace
{

const QString VersionTip = QStringLiteral("勾選：以倉頡五代字碼查詢；不勾選：以倉頡三代字碼查詢");
const QString CharsetTip =
    QStringLiteral("勾選：加入香港增補字符集的字（香港字）；不勾選：只查 Big5 的字");

QCheckBox* CreateBox(QWidget* parent, const QString& name, const QString& text, const QRect& rect,
                     const QCheckBox* lookLike)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setGeometry(rect);
    box->setFont(lookLike->font());
    // Greyed when disabled, which the head-order box, never disabled, does not need.
    QPalette palette = lookLike->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    box->setPalette(palette);
    box->setBackgroundRole(lookLike->backgroundRole());
    box->setAutoFillBackground(lookLike->autoFillBackground());
    box->setFocusPolicy(lookLike->focusPolicy());
    box->setAccessibleName(text);
    return box;
}

void SetTip(QCheckBox* box, const QString& tip)
{
    box->setToolTip(tip);
    box->setAccessibleDescription(tip);
}

} // namespace

ModeControls::ModeControls(QWidget* parent, const QCheckBox* lookLike)
    : QObject(parent), version_(CreateBox(parent, QStringLiteral("cbCodeVersion"),
                                          QStringLiteral("倉頡五代"), VersionRect, lookLike)),
      charset_(CreateBox(parent, QStringLiteral("cbCharacterSet"), QStringLiteral("香港字"),
                         CharsetRect, lookLike))
{
    setObjectName(QStringLiteral("modeControls"));
    SetTip(version_, VersionTip);
    SetTip(charset_, CharsetTip);
    connect(version_, &QCheckBox::toggled, this, &ModeControls::changed);
    connect(charset_, &QCheckBox::toggled, this, &ModeControls::changed);
}

CodeVersion ModeControls::codeVersion() const
{
    return version_->isChecked() ? CodeVersion::Cangjie5 : CodeVersion::Cangjie3;
}

CharacterSet ModeControls::characterSet() const
{
    return charset_->isChecked() ? CharacterSet::Hkscs : CharacterSet::Big5;
}

void ModeControls::setCodeVersion(CodeVersion version)
{
    const QSignalBlocker blocker(version_);
    version_->setChecked(version == CodeVersion::Cangjie5);
}

void ModeControls::setCharacterSet(CharacterSet set)
{
    const QSignalBlocker blocker(charset_);
    charset_->setChecked(set == CharacterSet::Hkscs);
}

void ModeControls::setAvailable(bool available, const QString& detailsName)
{
    version_->setEnabled(available);
    charset_->setEnabled(available);
    if (available) {
        SetTip(version_, VersionTip);
        SetTip(charset_, CharsetTip);
        return;
    }
    const QString missing =
        QStringLiteral("找不到字元資料檔 %1，只能以倉頡三代查 Big5 的字").arg(detailsName);
    SetTip(version_, missing);
    SetTip(charset_, missing);
}

bool ModeControls::isAvailable() const
{
    return version_->isEnabled();
}

void ModeControls::placeInTabOrderAfter(QWidget* previous)
{
    QWidget::setTabOrder(previous, version_);
    QWidget::setTabOrder(version_, charset_);
}

} // namespace pelvoro
