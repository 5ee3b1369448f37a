// placeholder
#include "BrowserHost.h"

BrowserHost::BrowserHost(QObject* parent) : QObject(parent) {}
BrowserHost::~BrowserHost() = default;
bool BrowserHost::Create(QWidget*, int) { return false; }
void BrowserHost::Navigate(const QString&) {}
void BrowserHost::GoBack() {}
void BrowserHost::GoForward() {}
void BrowserHost::Stop() {}
CWebBrowser2* BrowserHost::GetBrowser2() const { return nullptr; }
CWebBrowser* BrowserHost::GetBrowser() const { return nullptr; }
QWidget* BrowserHost::widget() const { return nullptr; }
