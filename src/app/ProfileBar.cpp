#include "app/ProfileBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvex::gui {

namespace {

// An editable combo box that tells a choice from its drop-down list apart from the other ways
// QComboBox emits activated (Enter in the text field, leaving it, the completer).
class DropDownSelector : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // True while the list that just closed is delivering its choice.
    bool listClosing() const { return m_listClosing; }

    void hidePopup() override
    {
        QComboBox::hidePopup();
        // The choice is emitted right after the list hides, within the same event.
        m_listClosing = true;
        QTimer::singleShot(0, this, [this] { m_listClosing = false; });
    }

private:
    bool m_listClosing = false;
};

template <typename Control>
Control* Named(Control* control, const char* objectName, const QString& accessibleName)
{
    control->setObjectName(QString::fromLatin1(objectName));
    control->setAccessibleName(accessibleName);
    return control;
}

} // namespace

ProfileBar::ProfileBar(QWidget* parent) : QDockWidget(QStringLiteral("Profile"), parent)
{
    setObjectName(QStringLiteral("profileBar"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("profileBarBody"));

    const QString profileText = QStringLiteral("Profile");
    const QString symbolsText = QStringLiteral("Symbols");
    auto* profileLabel = new QLabel(profileText, body);
    auto* selector = Named(new DropDownSelector(body), "profileSelector", profileText);
    m_profileSelector = selector;
    m_profileSelector->setEditable(true);
    m_profileSelector->setInsertPolicy(QComboBox::NoInsert);
    connect(selector, &QComboBox::activated, this, [this, selector](int index) {
        if (selector->listClosing())
            emit profileChosen(index);
    });
    profileLabel->setBuddy(m_profileSelector);

    auto* symbolsLabel = new QLabel(symbolsText, body);
    m_symbolList = Named(new QListWidget(body), "symbolList", symbolsText);
    m_symbolList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    symbolsLabel->setBuddy(m_symbolList);

    m_symbolField = Named(new QLineEdit(body), "symbolField", QStringLiteral("Symbols to add"));
    m_symbolField->setPlaceholderText(QStringLiteral("Symbols to add"));

    m_addButton = Named(new QPushButton(QStringLiteral("Add"), body), "addButton", QStringLiteral("Add"));
    m_deleteButton = Named(new QPushButton(QStringLiteral("Del"), body), "deleteButton", QStringLiteral("Del"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_deleteButton);

    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(profileLabel);
    layout->addWidget(m_profileSelector);
    layout->addWidget(symbolsLabel);
    layout->addWidget(m_symbolList, 1);
    layout->addWidget(m_symbolField);
    layout->addLayout(buttons);
    setWidget(body);
}

} // namespace orvex::gui
