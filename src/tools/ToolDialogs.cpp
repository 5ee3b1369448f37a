#include "tools/ToolDialogs.h"

#include <QDialog>
#include <QMessageBox>

namespace orvex::gui {

int ToolDialogs::Run(QDialog& dialog) const
{
    return run ? run(dialog) : dialog.exec();
}

void ToolDialogs::ShowMessage(QWidget* parent, const QString& text) const
{
    if (showMessage) {
        showMessage(parent, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Orvex"), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}

} // namespace orvex::gui
