#include "watch/SettingsWatchIntervalStore.h"

#include "app/Settings.h"

int SettingsWatchIntervalStore::refreshSeconds() const
{
    return Settings().integer(Setting::WatchRefresh);
}

void SettingsWatchIntervalStore::setRefreshSeconds(int seconds)
{
    Settings().setInteger(Setting::WatchRefresh, seconds);
}
