#pragma once

#include <QString>
#include <QUrl>

// The address a user or the program gives (web address, file: address, plain file path, or a
// host name without scheme) as the URL to load.
QUrl AddressToUrl(const QString& address);
