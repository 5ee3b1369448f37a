#pragma once

#include "app/ClockText.h"

#include "quotes/ServiceEndpoints.h"

#include <QString>

namespace orvex::gui {

// What a run of the program is set up with: the command line over the settings.
struct AppOptions
{
    ServiceEndpoints endpoints;
    // A file to open as the first document; empty opens a new one.
    QString documentPath;
    // False makes every browser control fail to start, as on a system without one.
    bool browserAllowed = true;
    // The time the status bar clocks show; empty for the system clock.
    ClockSource clock;
    // Whether the symbol fields' completion may fetch the maker's ticker list (its cache is read
    // either way).
    bool fetchTickerList = true;
};

} // namespace orvex::gui
