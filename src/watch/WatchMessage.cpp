#include "watch/WatchMessage.h"

#include <QMessageBox>

void ShowOrvexMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvex"), text, QMessageBox::Ok, parent);
    box.exec();
}
