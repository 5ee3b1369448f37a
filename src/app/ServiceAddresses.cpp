#include "app/ServiceAddresses.h"

#include "app/Settings.h"

namespace {

bool HasScheme(std::string_view host)
{
    return host.starts_with("http://") || host.starts_with("https://");
}

std::string SiteRoot(std::string_view host, std::string_view defaultScheme)
{
    std::string root = HasScheme(host) ? std::string(host) : std::string(defaultScheme) + std::string(host);
    if (root.empty() || root.back() != '/')
        root += '/';
    return root;
}

} // namespace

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
        datekLoginSetting.empty() ? SiteRoot(endpoints.datekHost, "https://") : std::string(datekLoginSetting);
    endpoints.homePageUrl = SiteRoot(endpoints.makerHost, "http://");
}

std::string MakerPageUrl(const ServiceEndpoints& endpoints, std::string_view path)
{
    std::string root = SiteRoot(endpoints.makerHost, "http://");
    root.pop_back();
    return root + std::string(path);
}
