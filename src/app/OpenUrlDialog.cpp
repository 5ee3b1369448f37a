#include "app/OpenUrlDialog.h"

namespace orvex::gui {

OpenUrlDialog::OpenUrlDialog(QWidget* parent)
    : TextEntryDialog(QStringLiteral("openUrlDialog"), QStringLiteral("Open a URL"),
                      QStringLiteral("Enter  URL to be opened"), parent)
{}

} // namespace orvex::gui
