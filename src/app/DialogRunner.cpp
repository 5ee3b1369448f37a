#include "app/DialogRunner.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>

namespace orvex::gui {

int ModalDialogRunner::Run(QDialog& dialog)
{
    return dialog.exec();
}

void ShowMessage(DialogRunner& runner, QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Orvex"), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    runner.Run(box);
}

} // namespace orvex::gui
