/*
 * Keeps a count of failed tries per address in one table behind a mutex and turns it into a
 * waiting time. A caller asks WaitSeconds before a try, then reports the outcome through Failed or
 * Succeeded. The caller passes in the time.
 */
#include "admin/login_throttle.h"

#include <algorithm>

namespace trivexa::server {

namespace {

constexpr std::size_t kTableSize = 4096;
constexpr auto kForgetAfter = std::chrono::minutes(15);

}  // namespace

int LoginThrottle::WaitSeconds(const std::string& address, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    auto found = failures_.find(address);
    if (found == failures_.end() || found->second.blocked_until <= now) return 0;
    // Rounded up, so 0.2 s left gives 1; rounding down would give 0, which means no wait.
    auto left = std::chrono::ceil<std::chrono::seconds>(found->second.blocked_until - now);
    return static_cast<int>(left.count());
}

void LoginThrottle::Failed(const std::string& address, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    if (failures_.size() >= kTableSize) ForgetOld(now);
    Failures& entry = failures_[address];
    entry.count += 1;
    entry.last = now;
    if (entry.count < kFreeFailures) return;
    // The fifth failure waits 1 s, the sixth 2 s, the eleventh 64 s cut to 60.
    int doublings = std::min(entry.count - kFreeFailures, 6);
    int wait = std::min(1 << doublings, kMostWaitSeconds);
    entry.blocked_until = now + std::chrono::seconds(wait);
}

void LoginThrottle::Succeeded(const std::string& address)
{
    std::lock_guard lock(mutex_);
    failures_.erase(address);
}

void LoginThrottle::ForgetOld(Clock::time_point now)
{
    // Runs under the lock Failed holds; locking again would deadlock.
    std::erase_if(failures_, [now](const auto& entry) { return now - entry.second.last > kForgetAfter; });
    // Still full: so many addresses fail at once that one address's count tells little.
    if (failures_.size() >= kTableSize) failures_.clear();
}

}  // namespace trivexa::server
