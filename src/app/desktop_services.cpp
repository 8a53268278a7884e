/*
 * Translates the settings into the forms the platform classes take and builds them in one go. The
 * HTTP and download clients are both made from the same transfers object, which is declared before
 * them in the class and so is constructed first and destroyed last.
 */
#include "app/desktop_services.h"

namespace app {
namespace {

sdl::CurlTimeouts TimeoutsOf(const Settings& settings)
{
    // Multiplies before the cast, so a fractional setting keeps its milliseconds: 2.5 becomes
    // 2500.
    return {static_cast<long>(settings.connectTimeoutSeconds * 1000),
            static_cast<long>(settings.requestTimeoutSeconds * 1000)};
}

sdl::DesktopDevice::Options DeviceOptionsOf(const Settings& settings, std::vector<std::string> serverUrls)
{
    sdl::DesktopDevice::Options options;
    options.offline = settings.offline;
    options.serverUrls = std::move(serverUrls);
    // The order is left, top, right, bottom.
    options.safeAreaInsets = {settings.safeAreaLeft, settings.safeAreaTop, settings.safeAreaRight,
                              settings.safeAreaBottom};
    options.display = {settings.width, settings.height};
    return options;
}

}  // namespace

DesktopServices::DesktopServices(const Settings& settings, services::FileSystem& files,
                                 std::vector<std::string> serverUrls)
    : transfers(TimeoutsOf(settings)), device(files, DeviceOptionsOf(settings, std::move(serverUrls)))
{
}

}  // namespace app
