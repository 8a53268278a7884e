#pragma once

#include <string>
#include <vector>

#include "admin/earning_limits.h"
#include "store/balance_change.h"
#include "store/redemption.h"

namespace trivexa::server {

// Reasons for an operator to look twice at a request. They never refuse anything: the operator
// decides.
class RedemptionHints {
public:
    explicit RedemptionHints(EarningLimits limits) : limits_(limits) {}

    // `ledger` is every request of every device; `history` the requesting device's balances.
    std::vector<std::string> For(const Redemption& request, const std::vector<Redemption>& ledger,
                                 const std::vector<BalanceChange>& history) const;

private:
    void RiseInOneSave(const Redemption& request, const std::vector<BalanceChange>& history,
                       std::vector<std::string>* hints) const;
    void FasterThanPlay(const Redemption& request, const std::vector<BalanceChange>& history,
                        std::vector<std::string>* hints) const;
    static void EarlierRejections(const Redemption& request, const std::vector<Redemption>& ledger,
                                  std::vector<std::string>* hints);
    static void SharedMobile(const Redemption& request, const std::vector<Redemption>& ledger,
                             std::vector<std::string>* hints);

    EarningLimits limits_;
};

}  // namespace trivexa::server
