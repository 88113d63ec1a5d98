#ifndef TALLYFORM_APP_UNEXPECTEDFAILURE_H
#define TALLYFORM_APP_UNEXPECTEDFAILURE_H

#include <exception>

#include "app/Platform.h"

// The desktop program never ends on an exception: when a command runs out of memory
// (std::bad_alloc) or meets any other exception, the command stops, an "Error" box says so, and the
// program goes on with its windows as they are. Every command the user can start (menus,
// accelerators, buttons, the form's notifications, the settings file named at start) and the
// Process run's worker go through here.

// The "Error" box for an exception a command did not expect.
MessageRequest UnexpectedFailureMessage(const std::exception_ptr& failure);

// Runs `command`. When it throws, shows the Error box for the exception over `owner` and returns
// false; returns true when the command ended normally.
template <class Command>
bool RunReportingFailures(Platform* platform, QWidget* owner, Command&& command) {
    std::exception_ptr failure;
    try {
        command();
        return true;
    } catch (...) {
        failure = std::current_exception();
    }
    // The box runs its own event loop: it is shown once the exception has been handled.
    platform->ShowMessage(owner, UnexpectedFailureMessage(failure));
    return false;
}

#endif
