// SPDX-License-Identifier: MIT
#include "gui/mainwindow/modecontrols.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QWidget>

namespace pelvoro
{
namespace
{

// Keeps the character set and punctuation in fields and draws them on a check box and its menu,
// while the version is simply the tick of its own box. Clicks on the set box and menu choices go
// through choose, which stores the new state, redraws by showSet and emits changed if something
// differs. The setters for stored settings share the redraw but stay silent. The window connects
// changed to its own handler, which searches again and schedules a save.
const QString VersionTip = QStringLiteral("勾選：以倉頡五代字碼查詢；不勾選：以倉頡三代字碼查詢");
const QString CharsetTip =
    QStringLiteral("勾選：加入香港增補字符集的字（香港字）；不勾選：只查 Big5 的字。"
                   "右鍵（或選單鍵）：全部中文字、標點符號");

// Takes the look from lookLike once, at creation; parent owns the box.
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
    // larger_ and punctuation_ are read when the box is toggled, so a tick restores the latest
    // larger set, and clearing the box keeps the punctuation choice.
    connect(charset_, &QCheckBox::toggled, this,
            [this](bool on) { choose(on ? larger_ : CharacterSet::Big5, punctuation_); });
    auto* sets = new QActionGroup(this);
    const std::array<std::pair<CharacterSet, QString>, 3> choices = {
        std::pair{CharacterSet::Big5, QStringLiteral("只查 Big5 的字")},
        std::pair{CharacterSet::Hkscs, QStringLiteral("香港字")},
        std::pair{CharacterSet::All, QStringLiteral("全部中文字")}};
    for (std::size_t i = 0; i < choices.size(); ++i) {
        QAction* action = sets->addAction(choices[i].second);
        action->setCheckable(true);
        const CharacterSet set = choices[i].first;
        // Uses triggered rather than toggled: setChecked in showSet does not emit triggered, so
        // redrawing cannot call choose again.
        connect(action, &QAction::triggered, this, [this, set] { choose(set, punctuation_); });
        actions_[i] = action;
    }
    // Left out of the exclusive group, so it can be ticked beside any of the three sets.
    actions_[3] = new QAction(QStringLiteral("標點符號（Z 字碼）"), this);
    actions_[3]->setCheckable(true);
    connect(actions_[3], &QAction::triggered, this, [this](bool on) { choose(set_, on); });
    charset_->setContextMenuPolicy(Qt::ActionsContextMenu);
    charset_->addActions({actions_[0], actions_[1], actions_[2]});
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    charset_->addAction(separator);
    charset_->addAction(actions_[3]);
    // Needs all four actions in place, since showSet dereferences them.
    showSet();
}

void ModeControls::choose(CharacterSet set, bool punctuation)
{
    // Compared before the fields are overwritten. Choosing the set already ticked in the menu
    // still triggers its action, but then changed is not emitted.
    const bool same = set == set_ && punctuation == punctuation_;
    set_ = set;
    punctuation_ = punctuation;
    // Big5 never replaces larger_. After All is chosen and the box cleared, set_ is Big5 and
    // larger_ still All, so the next tick gives All again.
    if (set != CharacterSet::Big5)
        larger_ = set;
    showSet();
    if (!same)
        emit changed();
}

void ModeControls::showSet()
{
    // Without the blocker, setChecked would emit toggled and run choose from inside the redraw,
    // announcing a restored setting as a change.
    const QSignalBlocker blocker(charset_);
    charset_->setChecked(set_ != CharacterSet::Big5);
    // The box keeps its size: its text is what ticking it gives.
    const QString text =
        larger_ == CharacterSet::All ? QStringLiteral("全部字") : QStringLiteral("香港字");
    if (charset_->text() != text) {
        charset_->setText(text);
        charset_->setAccessibleName(text);
    }
    // The enumerator's value is the index, so CharacterSet must keep the order of choices in the
    // constructor. The exclusive group clears the previous tick.
    actions_[static_cast<std::size_t>(set_)]->setChecked(true);
    actions_[3]->setChecked(punctuation_);
}

CodeVersion ModeControls::codeVersion() const
{
    return version_->isChecked() ? CodeVersion::Cangjie5 : CodeVersion::Cangjie3;
}

CharacterSet ModeControls::characterSet() const
{
    return set_;
}

bool ModeControls::punctuation() const
{
    return punctuation_;
}

void ModeControls::setCodeVersion(CodeVersion version)
{
    // The box's toggled signal is wired straight to changed, so it is blocked here.
    const QSignalBlocker blocker(version_);
    version_->setChecked(version == CodeVersion::Cangjie5);
}

void ModeControls::setCharacterSet(CharacterSet set, bool punctuation)
{
    set_ = set;
    punctuation_ = punctuation;
    if (set != CharacterSet::Big5)
        larger_ = set;
    showSet();
}

void ModeControls::setAvailable(bool available, const QString& detailsName)
{
    // Ticks and fields stay as they are; the window loads stored settings only when isAvailable is
    // true, so without the file the defaults remain.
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
