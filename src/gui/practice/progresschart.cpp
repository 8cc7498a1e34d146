// SPDX-License-Identifier: MIT
#include "gui/practice/progresschart.h"

#include "core/practice/practicestats.h"
#include "gui/widgets/fonts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace pelvoro
{

ProgressChart::ProgressChart(QWidget* parent, Of of) : QWidget(parent), of_(of)
{
    setObjectName(of == Of::Rounds ? QStringLiteral("progressChart")
                                   : QStringLiteral("passageChart"));
    setAccessibleName(of == Of::Rounds ? QStringLiteral("過往各輪的準確率與速度")
                                       : QStringLiteral("過往各段文字的準確率與速度"));
    setFocusPolicy(Qt::NoFocus);
    // At this smallest size, 320 by 120, plotArea() is still 248 by 94 and a slot 12.4 wide, so
    // the plot never shrinks to nothing.
    setMinimumSize(sizeHint());
}

QColor ProgressChart::accuracyColour()
{
    return QColor(0x00, 0x60, 0x20);
}

QColor ProgressChart::speedColour()
{
    return QColor(0x9d, 0xbb, 0xe8);
}

// Keeps what the chart needs of the rounds and drops the rest. accuracy_ and speed_ are filled
// together, so index k is the same round in both, and the accessible description is rebuilt from
// them.
void ProgressChart::setRounds(std::span<const RoundRecord> rounds, std::string_view leaveOut)
{
    accuracy_.clear();
    speed_.clear();
    // Walks back from the newest round and prepends, which leaves the lists oldest first. The
    // limit counts the rounds kept, so skipped ones take no slot. The deck test compares two
    // bools: a passage chart keeps PassageDeck rounds alone, a rounds chart all other decks.
    for (auto it = rounds.rbegin(); it != rounds.rend() && accuracy_.size() < MaxRounds; ++it)
        if (it->Answers > 0 && it->Id != leaveOut &&
            (it->Deck == PassageDeck) == (of_ == Of::Passages)) {
            accuracy_.prepend(Accuracy(*it));
            speed_.prepend(CharsPerMinute(*it));
        }
    // max_element of an empty list gives end(), which must not be dereferenced.
    fastest_ = speed_.isEmpty() ? 0 : *std::max_element(speed_.begin(), speed_.end());
    QString text;
    // back() is the newest round kept; an accuracy of 0.875 reads as 88%.
    if (!accuracy_.isEmpty())
        text = (of_ == Of::Rounds ? QStringLiteral("最近 %1 輪；最後一輪準確率 %2%，每分鐘 %3 字")
                                  : QStringLiteral("最近 %1 段；最後一段準確率 %2%，每分鐘 %3 字"))
                   .arg(accuracy_.size())
                   .arg(qRound(accuracy_.back() * 100))
                   .arg(speed_.back(), 0, 'f', 1);
    else
        text = of_ == Of::Rounds ? QStringLiteral("還沒有練習紀錄")
                                 : QStringLiteral("還沒有打過一段文字");
    setAccessibleDescription(text);
    update();
}

QRectF ProgressChart::plotArea() const
{
    // The side margins hold the 34 wide scale labels, the bottom one the caption.
    return QRectF(rect()).adjusted(36, 8, -36, -18);
}

double ProgressChart::slotWidth() const
{
    // Divided by MaxRounds, not by the rounds held, so a short history fills the chart from the
    // left with bars of unchanged width.
    return plotArea().width() / MaxRounds;
}

QList<QPointF> ProgressChart::accuracyPoints() const
{
    // y grows downwards, so heights are taken off the bottom. At 320 by 120 a first round with
    // accuracy 0.5 lies at x = 36 + 6.2 = 42.2, y = 102 - 47 = 55.
    const QRectF area = plotArea();
    QList<QPointF> points;
    for (qsizetype k = 0; k < accuracy_.size(); ++k)
        points.append({area.left() + (static_cast<double>(k) + 0.5) * slotWidth(),
                       area.bottom() - accuracy_[k] * area.height()});
    return points;
}

QList<QPointF> ProgressChart::speedTops() const
{
    const QRectF area = plotArea();
    QList<QPointF> tops;
    // Bars are relative to the fastest round: speeds 20 and 40 give half and full height. When
    // fastest_ is 0 the bars are flat, which avoids dividing 0 by 0.
    for (qsizetype k = 0; k < speed_.size(); ++k)
        tops.append({area.left() + (static_cast<double>(k) + 0.5) * slotWidth(),
                     area.bottom() - (fastest_ > 0 ? speed_[k] / fastest_ : 0) * area.height()});
    return tops;
}

void ProgressChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF area = plotArea();
    painter.fillRect(rect(), QColor(0xff, 0xfb, 0xf0));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(area);
    painter.setFont(FaceFont(MingFace, 12));
    painter.setPen(accuracyColour());
    painter.drawText(QRectF(0, area.top() - 6, 34, 14), Qt::AlignRight, QStringLiteral("100%"));
    painter.drawText(QRectF(0, area.bottom() - 8, 34, 14), Qt::AlignRight, QStringLiteral("0%"));
    painter.setPen(QColor(0x30, 0x50, 0x90));
    painter.drawText(QRectF(area.right() + 2, area.top() - 6, 34, 14), Qt::AlignLeft,
                     QString::number(qRound(fastest_)));
    painter.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), 14), Qt::AlignCenter,
                     QStringLiteral("線：準確率　柱：每分鐘字數"));

    const double barWidth = slotWidth() * 0.6;
    // Bars go first, so that the accuracy line and its dots stay visible over them.
    for (const QPointF& top : speedTops())
        painter.fillRect(QRectF(top.x() - barWidth / 2, top.y(), barWidth, area.bottom() - top.y()),
                         speedColour());
    const QList<QPointF> points = accuracyPoints();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(accuracyColour(), 2));
    // A line needs two points; a single round shows as its dot alone.
    if (points.size() > 1)
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    painter.setBrush(accuracyColour());
    for (const QPointF& p : points)
        painter.drawEllipse(p, 3, 3);
}

} // namespace pelvoro
