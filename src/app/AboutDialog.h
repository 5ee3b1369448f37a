#pragma once

#include <QDialog>

// "About Corvane": the program icon, the version and the maker's notice.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};
