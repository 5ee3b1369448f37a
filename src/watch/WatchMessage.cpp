#include "watch/WatchMessage.h"

#include <QMessageBox>

namespace orvex::gui {

void ShowOrvexMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvex"), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace orvex::gui
