#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the program was started with, beside Qt's own options.
struct CommandLine
{
    std::optional<QString> home;       // --home DIR
    std::optional<QString> yahooHost;  // --yahoo-host HOST
    std::optional<QString> datekHost;  // --datek-host HOST
    std::optional<QString> makerHost;  // --maker-host HOST
    std::optional<QString> datekLogin; // --datek-login URL
    QString document;                  // a file to open as the document
    bool help = false;
    QString error; // not empty when the arguments are wrong
};

// Reads the arguments (the program name first, as QCoreApplication::arguments gives them).
CommandLine ParseCommandLine(const QStringList& arguments);

// The --help text.
QString CommandLineHelp();
