#include "app/TextEntryDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TextEntryDialog::TextEntryDialog(Kind kind, QWidget* parent) : QDialog(parent)
{
    const bool symbols = kind == Kind::AddSymbols;
    setObjectName(symbols ? QStringLiteral("addSymbolsDialog") : QStringLiteral("profileDialog"));
    setWindowTitle(symbols ? QStringLiteral("Add symbols to current profile") : QStringLiteral("Profile"));
    setModal(true);

    const QString labelText =
        symbols ? QStringLiteral("Add Symbols (Separated by space)") : QStringLiteral("Enter profile name");
    auto* label = new QLabel(labelText, this);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QString::fromLatin1(kFieldName));
    m_field->setAccessibleName(labelText);
    m_field->setMinimumWidth(260);
    label->setBuddy(m_field);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_field);
    layout->addWidget(buttons);
}

QString TextEntryDialog::text() const
{
    return m_field->text();
}

void TextEntryDialog::setText(const QString& text)
{
    m_field->setText(text);
}
