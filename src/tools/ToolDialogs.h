#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace orvex::gui {

// How the tools run their modal dialogs and tell the user something; the program passes its own
// dialog runner, tests answer without blocking.
struct ToolDialogs
{
    // Shows the dialog modally and returns its result; empty: QDialog::exec.
    std::function<int(QDialog&)> run;
    // A modal box with an OK button and the caption "Orvex"; empty: a plain message box.
    std::function<void(QWidget* parent, const QString& text)> showMessage;

    int Run(QDialog& dialog) const;
    void ShowMessage(QWidget* parent, const QString& text) const;
};

} // namespace orvex::gui
