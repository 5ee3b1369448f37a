#include "app/OpenUrlDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OpenUrlDialog::OpenUrlDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("openUrlDialog"));
    setWindowTitle(QStringLiteral("Open a URL"));
    setModal(true);

    const QString labelText = QStringLiteral("Enter  URL to be opened");
    auto* label = new QLabel(labelText, this);
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("urlField"));
    m_address->setAccessibleName(labelText);
    m_address->setMinimumWidth(320);
    label->setBuddy(m_address);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_address);
    layout->addWidget(buttons);
}

QString OpenUrlDialog::text() const
{
    return m_address->text();
}

void OpenUrlDialog::setText(const QString& text)
{
    m_address->setText(text);
}
