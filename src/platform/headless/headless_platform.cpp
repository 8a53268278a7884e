/*
 * Points a service table at this object's own members and registers it with the locator until the
 * object goes.
 */
#include "platform/headless/headless_platform.h"

#include "platform/services/service_locator.h"

namespace headless {

HeadlessPlatform::HeadlessPlatform()
{
    services_.http = &http;
    services_.downloads = &downloads;
    services_.files = &files;
    services_.device = &device;
    services_.toast = &toast;
    services_.share = &share;
    services_.urlOpener = &urls;
    services_.screenCapture = &capture;
    services_.audio = &audio;
    services_.ads = &ads;
    services_.videoAds = &videoAds;
    services::ServiceLocator::Set(&services_);
}

HeadlessPlatform::~HeadlessPlatform()
{
    // Clears the locator only while it still points here, so a platform registered later stays in
    // place.
    if (services::ServiceLocator::IsSet() && &services::ServiceLocator::Get() == &services_) {
        services::ServiceLocator::Set(nullptr);
    }
}

}  // namespace headless
