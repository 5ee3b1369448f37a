// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ClockText.h"

#include "quotes/ServiceEndpoints.h"

#include <QString>
#include <QStringList>

namespace orvex::gui {

// What a run of the program is set up with: the command line over the settings.
struct AppOptions
{
    // The endpoints at start; COrvexApp::setEndpoints moves them while the program runs.
    ServiceEndpoints endpoints;
    // Run the bundled quote service for the settings' quote source and point the endpoints at it. Off when
    // hosts are given on the command line: they are the other hosts of this run.
    bool localQuoteService = false;
    // This run's source of the bundled service in place of the settings' ("yahoo"); empty takes the settings'.
    QString quoteSource;
    // The bundled service's program; found beside the program when empty.
    QString quoteServiceProgram;
    // Words after the bundled service's own (tests point its live providers at loopback stand-ins).
    QStringList quoteServiceArguments;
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
