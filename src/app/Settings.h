#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <span>

namespace orvex::gui {

// Every setting the program keeps. The settings live in the per-user store of organisation
// "Corvane v1.3.2", application "Orvex"; each value sits under "section/key".
enum class Setting
{
    VertPos,        // Initialization: top of the last destroyed main window
    HorizPos,       // Initialization: its left
    Width,          // Initialization: its width, -1 while none was saved
    Height,         // Initialization: its height
    UseWave,        // Initialization: Alerts window plays the alarm sound (0 or 1)
    UseDeci,        // Initialization: Alerts window shows decimal prices (0 or 1)
    WatchRefresh,   // Config: the Watch windows' interval in seconds
    TipStartUp,     // Tip: 0 shows the tip of the day at start-up
    TipFilePos,     // Tip: byte offset of the next tip in tips.txt
    TipTimeStamp,   // Tip: tips.txt's modification time as ctime text
    BarState,       // bar: the main window's toolbars and profile bar (QMainWindow::saveState)
    BarStatusBar,   // bar: whether the status bar is shown (1) or hidden (0)
    RecentFile1,    // Recent File List: the most recently saved document
    RecentFile2,    //
    RecentFile3,    //
    RecentFile4,    // the oldest of the four
    PreviewPages,   // Settings: pages shown side by side by the print preview
    OlderBrowser,   // Settings: 1 shows pages in the light browser instead of the embedded engine
    YahooHost,      // Services: delayed-quote server, host[:port]
    DatekHost,      // Services: realtime quote server, host[:port] or http://host:port
    MakerHost,      // Services: the maker's product pages, host[:port] or http://host:port
    EtradeLoginUrl, // Services: E*Trade's trading main menu
    DatekLoginUrl,  // Services: Datek's order site; empty means the root of DatekHost
};

enum class SettingType
{
    Integer,
    Text,
    Bytes
};

// One row of the settings table.
struct SettingInfo
{
    Setting id;
    const char* section;
    const char* key;
    SettingType type;
    int defaultInteger;      // for SettingType::Integer
    const char* defaultText; // for SettingType::Text
};

inline constexpr char kSettingsOrganisation[] = "Corvane v1.3.2";
inline constexpr char kSettingsApplication[] = "Orvex";

// The whole settings table, in the order of the Setting enum.
std::span<const SettingInfo> SettingsTable();
// The row of one setting.
const SettingInfo& SettingRow(Setting id);

// Typed access to the program's settings store. Cheap to create; every instance reads and
// writes the same store, so windows and threads each make their own.
class Settings
{
public:
    Settings();

    // The stored integer, or the table's default when nothing (or no number) is stored.
    int integer(Setting id) const;
    void setInteger(Setting id, int value);

    // The stored text, or the table's default.
    QString text(Setting id) const;
    void setText(Setting id, const QString& value);

    // The stored bytes, empty when nothing is stored.
    QByteArray bytes(Setting id) const;
    void setBytes(Setting id, const QByteArray& value);

    bool contains(Setting id) const;
    void remove(Setting id);

    // Writes pending changes to the store now; false when the store cannot be written.
    bool sync();

    // The path of the settings file.
    QString fileName() const;

private:
    mutable QSettings m_store;
};

} // namespace orvex::gui
