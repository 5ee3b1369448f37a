#include "app/OpenUrlDialog.h"

OpenUrlDialog::OpenUrlDialog(QWidget* parent)
    : TextEntryDialog(QStringLiteral("openUrlDialog"), QStringLiteral("Open a URL"),
                      QStringLiteral("Enter  URL to be opened"), parent)
{}
