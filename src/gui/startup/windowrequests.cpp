// SPDX-License-Identifier: MIT
#include "gui/startup/windowrequests.h"

#include "gui/mainwindow/uCJmainscreen.h"
#include "gui/practice/practicewindow.h"
#include "gui/startup/requestmailbox.h"
#include "gui/startup/startupnotification.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaObject>
#include <QTimer>
#include <QWindow>

namespace pelvoro
{
namespace
{

// How long a selection waits for the window to get the keyboard on Wayland; after that it is
// read as the toolkit has it.
constexpr int KeyboardWaitMs = 1000;

QString DesktopSelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        const QString selected = clipboard->text(QClipboard::Selection);
        if (!selected.isEmpty())
            return selected;
    }
    return clipboard->text(QClipboard::Clipboard);
}

PracticeWindow* Practice(TCJmainscreen* window)
{
    return window->findChild<PracticeWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

WindowRequests::WindowRequests(TCJmainscreen* window, RequestMailbox& mailbox)
    : QObject(window), window_(window), mailbox_(mailbox)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &WindowRequests::FocusChanged);
    mailbox_.SetWake([this] {
        QMetaObject::invokeMethod(this, &WindowRequests::TakeWaiting, Qt::QueuedConnection);
    });
    // What came in before the window was made.
    QMetaObject::invokeMethod(this, &WindowRequests::TakeWaiting, Qt::QueuedConnection);
}

WindowRequests::~WindowRequests()
{
    mailbox_.SetWake({});
}

void WindowRequests::TakeWaiting()
{
    while (const std::optional<WindowRequest> request = mailbox_.Take())
        Carry(*request);
}

void WindowRequests::Carry(const WindowRequest& request)
{
    if (request.Activate)
        BringToFront(request);
    switch (request.What) {
    case WindowRequest::Kind::Show:
        return;
    case WindowRequest::Kind::Text:
        window_->LookUpHandedText(QString::fromUtf8(request.Text));
        return;
    case WindowRequest::Kind::Selection:
        if (OnWayland() && !window_->isActiveWindow()) {
            selectionWaiting_ = true;
            QTimer::singleShot(KeyboardWaitMs, this, [this] {
                if (selectionWaiting_)
                    LookUpSelection();
            });
            return;
        }
        LookUpSelection();
        return;
    }
}

void WindowRequests::LookUpSelection()
{
    selectionWaiting_ = false;
    window_->LookUpHandedText(DesktopSelection());
}

void WindowRequests::FocusChanged(QWindow* focus)
{
    if (!focus)
        return;
    const PracticeWindow* practice = Practice(window_);
    if (focus == window_->windowHandle()) {
        practiceInFront_ = false;
        // The compositor sent its selection before the keyboard: it is read after both.
        if (selectionWaiting_)
            QTimer::singleShot(0, this, [this] {
                if (selectionWaiting_)
                    LookUpSelection();
            });
    } else if (practice && focus == practice->windowHandle()) {
        practiceInFront_ = true;
    }
}

void WindowRequests::BringToFront(const WindowRequest& request)
{
    PracticeWindow* practice = Practice(window_);
    const bool practiceComes =
        practice && practiceInFront_ && practice->isVisible() && !practice->isMinimized();
    // The Wayland platform reads the launcher's token at the next activation, and only then;
    // launchers before the activation-token entry gave it as the startup id.
    const std::string& token =
        request.ActivationToken.empty() ? request.StartupId : request.ActivationToken;
    if (OnWayland() && !token.empty())
        qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
    if (window_->isMinimized())
        window_->showNormal();
    else
        window_->show();
    window_->raise();
    window_->activateWindow();
    if (practiceComes)
        practice->raise();
    // The launcher's start is complete: this window stands for it.
    if (!OnWayland())
        CompleteStartup(request.StartupId, *window_);
}

} // namespace pelvoro
