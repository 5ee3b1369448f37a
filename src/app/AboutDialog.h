#pragma once

#include <QDialog>

namespace orvex::gui {

// "About Corvane": the program icon, the version and the maker's notice.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace orvex::gui
