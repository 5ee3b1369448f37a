#include "app/AboutDialog.h"

#include "app/AppIcon.h"

#include "OrvexVersion.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace orvex::gui {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("About Corvane"));
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    icon->setAccessibleName(QStringLiteral("Corvane"));
    auto* version = new QLabel(QStringLiteral("Corvane Version ") + QString::fromLatin1(kVersion), this);
    version->setObjectName(QStringLiteral("versionText"));
    auto* notice = new QLabel(QStringLiteral("Copyright (C) 1998 Vantrel Software. Quotes are delayed unless the "
                                             "Datek format shows them in real time."),
                              this);
    notice->setObjectName(QStringLiteral("noticeText"));
    notice->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(version, 0, 1);
    layout->addWidget(notice, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    setMinimumWidth(360);
}

} // namespace orvex::gui
