#include "app/ServiceAddresses.h"

#include "app/Settings.h"

namespace orvex::gui {

ServiceEndpoints EndpointsFromSettings(const Settings& settings)
{
    ServiceEndpoints endpoints;
    endpoints.yahooHost = settings.text(Setting::YahooHost).toStdString();
    endpoints.datekHost = settings.text(Setting::DatekHost).toStdString();
    endpoints.makerHost = settings.text(Setting::MakerHost).toStdString();
    endpoints.etradeLoginUrl = settings.text(Setting::EtradeLoginUrl).toStdString();
    CompleteEndpoints(endpoints, settings.text(Setting::DatekLoginUrl).toStdString());
    return endpoints;
}

void CompleteEndpoints(ServiceEndpoints& endpoints, std::string_view datekLoginSetting)
{
    endpoints.datekLoginUrl =
        datekLoginSetting.empty() ? HostBaseUrl(endpoints.datekHost, "https") + "/" : std::string(datekLoginSetting);
    endpoints.homePageUrl = HostBaseUrl(endpoints.makerHost, "http") + "/";
}

std::string MakerPageUrl(const ServiceEndpoints& endpoints, std::string_view path)
{
    return HostBaseUrl(endpoints.makerHost, "http") + std::string(path);
}

} // namespace orvex::gui
