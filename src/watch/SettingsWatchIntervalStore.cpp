#include "watch/SettingsWatchIntervalStore.h"

#include "app/Settings.h"

namespace orvex::gui {

int SettingsWatchIntervalStore::refreshSeconds() const
{
    return Settings().integer(Setting::WatchRefresh);
}

void SettingsWatchIntervalStore::setRefreshSeconds(int seconds)
{
    Settings().setInteger(Setting::WatchRefresh, seconds);
}

} // namespace orvex::gui
