/*
 * Answers the game's questions about the machine it runs on: a lasting identifier, network state,
 * display and safe area, and region. The identifier is read from a file through files_, or made
 * and written there, and then kept in memory. Network state comes from the options and the
 * system's interface list, while the display size comes from a live source once one is set and
 * from the options until then.
 */
#include "platform/sdl/desktop_device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <random>

#include "platform/engine/log.h"

namespace sdl {
namespace {

// Accepts just the form NewIdentifier() makes, so upper-case digits or a shortened text are
// refused.
bool IsIdentifier(const std::string& text)
{
    return text.size() == 32 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string Trimmed(const std::string& text)
{
    // Text of nothing but blanks has no first character to keep and gives an empty string.
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The host of "scheme://user@host:port/path", without brackets; empty for file:// addresses.
std::string HostOf(const std::string& url)
{
    auto schemeEnd = url.find("://");
    std::string rest = schemeEnd == std::string::npos ? url : url.substr(schemeEnd + 3);
    // The path goes first, so an "@" or ":" inside it is not taken for part of the host.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    auto at = rest.rfind('@');
    if (at != std::string::npos) rest = rest.substr(at + 1);
    // An IPv6 host holds colons itself, so it is read up to its bracket: "[::1]:80" gives "::1".
    if (!rest.empty() && rest.front() == '[') return rest.substr(1, rest.find(']') - 1);
    return rest.substr(0, rest.find(':'));
}

bool IsLocalAddress(const std::string& url)
{
    // A file address has no host to compare, so it is settled before HostOf().
    if (url.rfind("file:", 0) == 0) return true;
    std::string host = HostOf(url);
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

bool AnyOutsideInterfaceUp()
{
    ifaddrs* list = nullptr;
    // When the interfaces cannot be listed, the answer is that none is up.
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        // An interface may have no address at all, and its entry then holds a null pointer.
        if (!entry->ifa_addr) continue;
        int family = entry->ifa_addr->sa_family;
        bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        // Needs an interface that is up and running, is not loopback and has an IPv4 or IPv6
        // address. This says nothing about whether a server answers.
        found = up && !(entry->ifa_flags & IFF_LOOPBACK) && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return found;
}

// 128 random bits as 32 lower-case hex digits.
std::string NewIdentifier()
{
    std::random_device source;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(source)];
    return id;
}

}  // namespace

DesktopDevice::DesktopDevice(services::FileSystem& files, Options options) : files_(files), options_(std::move(options))
{
}

std::string DesktopDevice::UniqueIdentifier()
{
    // After the first call the file is not read again during this run.
    if (!identifier_.empty()) return identifier_;
    std::string path = files_.PersistentDataPath() + "/" + kIdFileName;
    // A missing or unreadable file counts as empty text, which fails the check below just as a
    // damaged one does; both lead to a new identifier.
    std::string stored = Trimmed(files_.ReadFile(path).value_or(""));
    if (IsIdentifier(stored)) {
        identifier_ = stored;
        return identifier_;
    }
    identifier_ = NewIdentifier();
    // Without the file the identifier still holds for this run; the next run makes a new one.
    if (!files_.WriteFile(path, identifier_ + "\n")) engine::Log::Error("Cannot write " + path);
    return identifier_;
}

bool DesktopDevice::IsNetworkReachable()
{
    // The forced offline state wins even when the servers are local.
    if (options_.offline) return false;
    return ServersAreLocal() || AnyOutsideInterfaceUp();
}

bool DesktopDevice::ServersAreLocal() const
{
    // With no addresses listed this is true, so the network then counts as reachable.
    return std::all_of(options_.serverUrls.begin(), options_.serverUrls.end(), IsLocalAddress);
}

engine::Rect DesktopDevice::SafeArea() const
{
    services::DisplaySize display = Display();
    const Insets& inset = options_.safeAreaInsets;
    // Insets larger than the display give a size of 0, not a negative one.
    float width = std::max(0, display.width - inset.left - inset.right);
    float height = std::max(0, display.height - inset.top - inset.bottom);
    // The vertical position counts from the bottom edge: a 540 by 960 display with insets of 40 at
    // the top and 20 at the bottom gives y 20 and height 900.
    return engine::Rect{static_cast<float>(inset.left), static_cast<float>(inset.bottom), width, height};
}

services::DisplaySize DesktopDevice::Display() const { return displaySource_ ? displaySource_() : options_.display; }

std::string DesktopDevice::Region() const
{
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        std::string locale = value ? value : "";
        auto underscore = locale.find('_');
        // A value such as "C" names no region, so the next variable is tried.
        if (underscore == std::string::npos) continue;
        // In "en_IN.UTF-8" the underscore is at 2 and the dot at 5, so 5 - 2 - 1 = 2 characters
        // are taken. Without a dot or "@" the length is huge and substr() stops at the end.
        std::string region = locale.substr(underscore + 1, locale.find_first_of(".@") - underscore - 1);
        if (!region.empty()) return region;
    }
    return "US";
}

}  // namespace sdl
