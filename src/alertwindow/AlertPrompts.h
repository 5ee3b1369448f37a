#pragma once

#include "net/FetchUrl.h"

#include <QString>

#include <functional>

class QWidget;

namespace orvex::gui {

// A box with an OK button and the caption "Orvex", modal to window alone: the main windows go on
// while the Alerts window waits for the user.
void ShowWindowModalMessage(QWidget* window, const QString& text);

// The credentials prompt of the Alerts window's fetches, called on its worker thread: it asks in a
// dialog of window on the user-interface thread and waits for the answer, giving up when cancelled
// says so or the window is gone. The user name and password are handed to the fetch only, never kept.
CredentialsPrompt AskCredentialsIn(QWidget* window, std::function<bool()> cancelled);

} // namespace orvex::gui
