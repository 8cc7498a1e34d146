// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QWidget>

namespace pelvoro::bench
{

// Quits the event loop once the top-level widget of the given object name has painted its first
// frame. The quit is queued, so it runs after the paint has been flushed to the display.
class QuitAfterFirstPaint : public QObject
{
public:
    explicit QuitAfterFirstPaint(const QString& windowName)
        : QObject(QCoreApplication::instance()), windowName_(windowName)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && watched->objectName() == windowName_) {
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return false;
    }

private:
    QString windowName_;
};

} // namespace pelvoro::bench
