#include "watch/SettingsWatchIntervalStore.h"

#include "watch/WatchInterval.h"

#include <QSettings>
#include <QString>

namespace {

const QString kRefreshKey = QStringLiteral("Config/Refresh");

QSettings OrvexSettings()
{
    return QSettings(QStringLiteral("Corvane v1.3.2"), QStringLiteral("Orvex"));
}

} // namespace

int SettingsWatchIntervalStore::refreshSeconds() const
{
    bool ok = false;
    const int seconds = OrvexSettings().value(kRefreshKey, kDefaultWatchInterval).toInt(&ok);
    return ok ? seconds : kDefaultWatchInterval;
}

void SettingsWatchIntervalStore::setRefreshSeconds(int seconds)
{
    OrvexSettings().setValue(kRefreshKey, seconds);
}
