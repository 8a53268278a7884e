/*
 * Compares a redemption request with the device's balance history and with the ledger of all
 * requests, and returns a sentence for each oddity found. For runs four independent checks that
 * append to one list, so their order is the order of the hints. The two balance checks take their
 * bounds from the limits and need the history oldest first; the two ledger checks work in any
 * order.
 */
#include "admin/redemption_hints.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace trivexa::server {

namespace {

// Balances are floats in the game; a rise within this of a limit is the limit.
constexpr double kTolerance = 0.005;

// Two decimals without trailing zeros: 2.50 becomes "2.5" and 100.00 becomes "100". The format
// writes a point, and the loop stops there at the latest, so zeros before it stay.
std::string Money(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

// Minutes are cut to whole ones while hours keep one decimal: 119 gives "119 s", 179 gives "2
// min", 7200 gives "2.0 h".
std::string Duration(std::int64_t seconds)
{
    char text[32];
    if (seconds < 120)
        std::snprintf(text, sizeof text, "%lld s", static_cast<long long>(seconds));
    else if (seconds < 7200)
        std::snprintf(text, sizeof text, "%lld min", static_cast<long long>(seconds / 60));
    else
        std::snprintf(text, sizeof text, "%.1f h", static_cast<double>(seconds) / 3600);
    return text;
}

std::string Plural(std::size_t count, const std::string& one, const std::string& many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::vector<std::string> RedemptionHints::For(const Redemption& request, const std::vector<Redemption>& ledger,
                                              const std::vector<BalanceChange>& history) const
{
    std::vector<std::string> hints;
    RiseInOneSave(request, history, &hints);
    FasterThanPlay(request, history, &hints);
    EarlierRejections(request, ledger, &hints);
    SharedMobile(request, ledger, &hints);
    return hints;
}

void RedemptionHints::RiseInOneSave(const Redemption& request, const std::vector<BalanceChange>& history,
                                    std::vector<std::string>* hints) const
{
    double most = limits_.MostAtOnce(request.is_indian);
    double largest = 0;
    // Starts at 1 because a rise needs a balance before it; an empty or single-entry history gives
    // no hint.
    for (size_t i = 1; i < history.size(); ++i)
        if (history[i].source == BalanceChange::kSave)
            largest = std::max(largest, history[i].doller - history[i - 1].doller);
    if (largest > most + kTolerance)
        hints->push_back("Doller rose by " + Money(largest) + " in one save; play adds at most " + Money(most) +
                         " at once");
}

void RedemptionHints::FasterThanPlay(const Redemption& request, const std::vector<BalanceChange>& history,
                                     std::vector<std::string>* hints) const
{
    if (history.size() < 2) return;
    // Only what the saves added: the server's own debits and refunds are not play. A save's rise
    // beyond one conversion is the other hint's; it is not counted twice.
    double at_once = limits_.MostAtOnce(request.is_indian);
    // With 10 at most per conversion, saves that add 4 and 25 count as 4 + 10 = 14.
    double earned = 0;
    for (size_t i = 1; i < history.size(); ++i)
        if (history[i].source == BalanceChange::kSave && history[i].doller > history[i - 1].doller)
            earned += std::min(history[i].doller - history[i - 1].doller, at_once);
    std::int64_t seconds = history.back().at - history.front().at;
    // One conversion's worth more: coins held before the first recorded balance.
    double most = limits_.MostPerHour(request.is_indian) * static_cast<double>(seconds) / 3600 + at_once;
    // At 20 an hour and 10 at once, half an hour allows 10 + 10 = 20, so 25 earned gives a hint.
    if (earned > most + kTolerance)
        hints->push_back("Doller grew by " + Money(earned) + " in " + Duration(seconds) + "; play earns at most " +
                         Money(most) + " in that time");
}

void RedemptionHints::EarlierRejections(const Redemption& request, const std::vector<Redemption>& ledger,
                                        std::vector<std::string>* hints)
{
    // The lower id marks an earlier request, so neither this request nor a later one counts.
    std::size_t rejected = 0;
    for (const Redemption& other : ledger)
        if (other.android_id == request.android_id && other.id < request.id && other.state == Redemption::kRejected)
            ++rejected;
    if (rejected > 0)
        hints->push_back(Plural(rejected, "earlier request", "earlier requests") + " from this device rejected");
}

void RedemptionHints::SharedMobile(const Redemption& request, const std::vector<Redemption>& ledger,
                                   std::vector<std::string>* hints)
{
    // A set, so a device that sent several requests with this number counts once.
    std::set<std::string> devices;
    for (const Redemption& other : ledger)
        if (other.mobile_no == request.mobile_no && other.android_id != request.android_id)
            devices.insert(other.android_id);
    if (!devices.empty())
        hints->push_back("mobile number also used by " + Plural(devices.size(), "other device", "other devices"));
}

}  // namespace trivexa::server
