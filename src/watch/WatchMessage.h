#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace orvex::gui {

// How a Watch window tells the user something: by default a modal box with an OK button and the
// caption "Orvex"; tests answer it without blocking.
using WatchMessageSink = std::function<void(QWidget* parent, const QString& text)>;

// The default sink: a modal warning box with an OK button and the caption "Orvex".
void ShowOrvexMessage(QWidget* parent, const QString& text);

} // namespace orvex::gui
