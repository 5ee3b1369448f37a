#include "app/Settings.h"

#include <QVariant>

#include <array>
#include <cstddef>

namespace orvex::gui {

namespace {

constexpr std::array kSettings{
    SettingInfo{Setting::VertPos, "Initialization", "VertPos", SettingType::Integer, 0, ""},
    SettingInfo{Setting::HorizPos, "Initialization", "HorizPos", SettingType::Integer, 0, ""},
    SettingInfo{Setting::Width, "Initialization", "Width", SettingType::Integer, -1, ""},
    SettingInfo{Setting::Height, "Initialization", "Height", SettingType::Integer, 600, ""},
    SettingInfo{Setting::UseWave, "Initialization", "Use Wave", SettingType::Integer, 0, ""},
    SettingInfo{Setting::UseDeci, "Initialization", "Use Deci", SettingType::Integer, 0, ""},
    SettingInfo{Setting::WatchRefresh, "Config", "Refresh", SettingType::Integer, 120, ""},
    SettingInfo{Setting::TipStartUp, "Tip", "StartUp", SettingType::Integer, 0, ""},
    SettingInfo{Setting::TipFilePos, "Tip", "FilePos", SettingType::Integer, 0, ""},
    SettingInfo{Setting::TipTimeStamp, "Tip", "TimeStamp", SettingType::Text, 0, ""},
    SettingInfo{Setting::BarState, "bar", "State", SettingType::Bytes, 0, ""},
    SettingInfo{Setting::BarStatusBar, "bar", "StatusBar", SettingType::Integer, 1, ""},
    SettingInfo{Setting::RecentFile1, "Recent File List", "File1", SettingType::Text, 0, ""},
    SettingInfo{Setting::RecentFile2, "Recent File List", "File2", SettingType::Text, 0, ""},
    SettingInfo{Setting::RecentFile3, "Recent File List", "File3", SettingType::Text, 0, ""},
    SettingInfo{Setting::RecentFile4, "Recent File List", "File4", SettingType::Text, 0, ""},
    SettingInfo{Setting::PreviewPages, "Settings", "PreviewPages", SettingType::Integer, 0, ""},
    SettingInfo{Setting::OlderBrowser, "Settings", "OlderBrowser", SettingType::Integer, 0, ""},
    SettingInfo{Setting::YahooHost, "Services", "YahooHost", SettingType::Text, 0, "quote.yahoo.com"},
    SettingInfo{Setting::DatekHost, "Services", "DatekHost", SettingType::Text, 0, "trading.datek.com"},
    SettingInfo{Setting::MakerHost, "Services", "MakerHost", SettingType::Text, 0, "www.vantrel.com"},
    SettingInfo{Setting::EtradeLoginUrl, "Services", "EtradeLoginUrl", SettingType::Text, 0,
                "https://trading.etrade.com/cgi-bin/cgitrade/MainMenu"},
    SettingInfo{Setting::DatekLoginUrl, "Services", "DatekLoginUrl", SettingType::Text, 0, ""},
};

constexpr bool TableFollowsEnum()
{
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
        if (static_cast<std::size_t>(kSettings[i].id) != i)
            return false;
    }
    return true;
}
static_assert(TableFollowsEnum(), "rows of the settings table must follow the order of Setting");

QString Path(Setting id)
{
    const SettingInfo& row = SettingRow(id);
    return QString::fromLatin1(row.section) + QLatin1Char('/') + QString::fromLatin1(row.key);
}

} // namespace

std::span<const SettingInfo> SettingsTable()
{
    return kSettings;
}

const SettingInfo& SettingRow(Setting id)
{
    return kSettings[static_cast<std::size_t>(id)];
}

Settings::Settings() : m_store(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(kSettingsApplication)) {}

int Settings::integer(Setting id) const
{
    const int fallback = SettingRow(id).defaultInteger;
    bool ok = false;
    const int value = m_store.value(Path(id)).toInt(&ok);
    return ok ? value : fallback;
}

void Settings::setInteger(Setting id, int value)
{
    m_store.setValue(Path(id), value);
}

QString Settings::text(Setting id) const
{
    return m_store.value(Path(id), QString::fromUtf8(SettingRow(id).defaultText)).toString();
}

void Settings::setText(Setting id, const QString& value)
{
    m_store.setValue(Path(id), value);
}

QByteArray Settings::bytes(Setting id) const
{
    return m_store.value(Path(id)).toByteArray();
}

void Settings::setBytes(Setting id, const QByteArray& value)
{
    m_store.setValue(Path(id), value);
}

bool Settings::contains(Setting id) const
{
    return m_store.contains(Path(id));
}

void Settings::remove(Setting id)
{
    m_store.remove(Path(id));
}

bool Settings::sync()
{
    m_store.sync();
    return m_store.status() == QSettings::NoError;
}

QString Settings::fileName() const
{
    return m_store.fileName();
}

} // namespace orvex::gui
