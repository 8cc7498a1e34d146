// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QTimer>

class QPoint;

namespace pelvoro
{

// A hint that looks like a tool tip and stays until the next key pressed or the next click,
// or until it has been up long enough to read: a tool tip goes away as soon as the key that
// asked for it is released, before the hint could be read. Plain or rich text, as a label.
class HintPopup : public QLabel
{
    Q_OBJECT

public:
    explicit HintPopup(QWidget* owner);

    void showText(const QPoint& globalPos, const QString& text);
    // The text while it is shown; empty when hidden.
    QString shownText() const { return isVisible() ? text() : QString(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer expiry_;
};

} // namespace pelvoro
