#pragma once

#include <QObject>
#include <QString>

class QWidget;
class CWebBrowser;
class CWebBrowser2;

// The two browser control wrappers and the choice of the one that holds the control.
// Placeholder interface: the owner (view, Watch window) relies on these operations.
class BrowserHost : public QObject
{
    Q_OBJECT
public:
    explicit BrowserHost(QObject* parent = nullptr);
    ~BrowserHost() override;

    // Creates the control as a child of parent: the current one first, else the older one.
    bool Create(QWidget* parent, int id = 101);
    void Navigate(const QString& address);
    void GoBack();
    void GoForward();
    void Stop();

    CWebBrowser2* GetBrowser2() const; // the current control when it is the choice
    CWebBrowser* GetBrowser() const;   // the older control when it is the choice
    QWidget* widget() const;           // the chosen control's widget, or nullptr
};
