#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace trivexa::server {

// Slows down guessing of the admin token: after a few failed tries an address waits before its
// next one, twice as long after each further failure, up to a minute. A success forgets it.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kFreeFailures = 5;
    static constexpr int kMostWaitSeconds = 60;

    // Whole seconds the address must still wait; 0 when it may try now.
    int WaitSeconds(const std::string& address, Clock::time_point now);
    void Failed(const std::string& address, Clock::time_point now);
    void Succeeded(const std::string& address);

private:
    struct Failures {
        int count = 0;
        Clock::time_point last;
        Clock::time_point blocked_until;
    };
    // Addresses whose last failure is long past are dropped once the table grows.
    void ForgetOld(Clock::time_point now);

    std::mutex mutex_;
    std::unordered_map<std::string, Failures> failures_;
};

}  // namespace trivexa::server
