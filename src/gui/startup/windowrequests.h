// SPDX-License-Identifier: MIT
#pragma once

#include "gui/startup/windowrequest.h"

#include <QObject>
#include <QPointer>

class QWindow;

namespace pelvoro
{

class RequestMailbox;
class TCJmainscreen;

// Carries out, on the window's thread, the requests that reach the mailbox: a text is taken as
// a paste into the input line is, and so is the desktop's selection (the primary selection,
// else the clipboard; nothing selected is a paste of nothing). A request from another start or
// a launcher brings the window to the front with the launcher's token; the practice window,
// when open, comes with it only if it was in front of it. On Wayland the selection is read once
// the window has the keyboard, as the compositor sends it only then.
class WindowRequests : public QObject
{
    Q_OBJECT

public:
    WindowRequests(TCJmainscreen* window, RequestMailbox& mailbox);
    ~WindowRequests() override;

    // The waiting requests, carried out now, in order.
    void TakeWaiting();

private:
    void Carry(const WindowRequest& request);
    void BringToFront(const WindowRequest& request);
    void LookUpSelection();
    void FocusChanged(QWindow* focus);

    TCJmainscreen* window_;
    RequestMailbox& mailbox_;
    // Which of the main and the practice window had the keyboard last: the one in front.
    bool practiceInFront_ = false;
    // A selection to be read once the window has the keyboard.
    bool selectionWaiting_ = false;
};

} // namespace pelvoro
