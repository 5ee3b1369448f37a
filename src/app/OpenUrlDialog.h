#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// "Open a URL": one address typed by the user, handed back as typed.
class OpenUrlDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OpenUrlDialog(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

private:
    QLineEdit* m_address = nullptr;
};
