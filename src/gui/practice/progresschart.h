// SPDX-License-Identifier: MIT
#pragma once

#include "core/practice/progressfile.h"

#include <QList>
#include <QPointF>
#include <QWidget>

#include <span>
#include <string_view>

namespace pelvoro
{

// Accuracy and speed over the last rounds of code practice, or over the last typed passages:
// accuracy as a line from 0 to 100 %, speed as bars up to the fastest shown, the oldest on the
// left.
class ProgressChart : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxRounds = 20;

    enum class Of { Rounds, Passages };

    explicit ProgressChart(QWidget* parent = nullptr, Of of = Of::Rounds);

    // The rounds in time order; the last MaxRounds with answers are drawn, except the one
    // named leaveOut (the round being practised).
    void setRounds(std::span<const RoundRecord> rounds, std::string_view leaveOut = {});

    // Where each round's accuracy point is, and the top of its speed bar, in the widget.
    QList<QPointF> accuracyPoints() const;
    QList<QPointF> speedTops() const;
    double fastest() const { return fastest_; }

    QSize sizeHint() const override { return {320, 120}; }

    static QColor accuracyColour();
    static QColor speedColour();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF plotArea() const;
    double slotWidth() const;

    Of of_;
    QList<double> accuracy_; // 0 to 1
    QList<double> speed_;    // answers a minute
    double fastest_ = 0;
};

} // namespace pelvoro
