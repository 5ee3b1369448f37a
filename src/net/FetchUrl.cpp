// placeholder
#include "FetchUrl.h"

int FetchUrl(const std::string&, const std::string&, const std::string&, const FetchOptions&)
{
    return kFetchFailed;
}
