#include "watch/SettingsWatchIntervalStore.h"

#include "settings/Settings.h"

namespace orvex::gui {

int SettingsWatchIntervalStore::refreshSeconds() const
{
    return Settings().value(Setting::WatchRefresh);
}

void SettingsWatchIntervalStore::setRefreshSeconds(int seconds)
{
    Settings().setValue(Setting::WatchRefresh, seconds);
}

} // namespace orvex::gui
