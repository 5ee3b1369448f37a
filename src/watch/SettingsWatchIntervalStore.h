#pragma once

#include "watch/WatchIntervalStore.h"

// The interval in the per-user settings: organisation "Corvane v1.3.2", application "Orvex", key
// "Refresh" of group "Config". Each call opens the settings afresh, so every window sees the last
// value written by any of them.
class SettingsWatchIntervalStore final : public WatchIntervalStore
{
public:
    int refreshSeconds() const override;
    void setRefreshSeconds(int seconds) override;
};
