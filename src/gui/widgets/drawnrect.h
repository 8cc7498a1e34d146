// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace pelvoro
{

// A rectangle with a one-pixel outline and an optional fill, drawn inside its own geometry.
// It takes no mouse input, so that it never stands in the way of what lies under it.
class DrawnRect : public QWidget
{
    Q_OBJECT

public:
    DrawnRect(const QColor& outline, std::optional<QColor> fill, QWidget* parent = nullptr);

    QColor outline() const { return outline_; }
    std::optional<QColor> fill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor outline_;
    std::optional<QColor> fill_;
};

} // namespace pelvoro
