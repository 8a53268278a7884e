/*
 * Adds a ledger amount to the `Doller` number of a stored JSON record and writes the record back
 * into the same string.
 */
#include "store/record_balance.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace trivexa::server {

Status RecordBalance::Add(std::string* document, std::int64_t amount, double* balance)
{
    // With `false`, text that does not parse gives a discarded value instead of an exception, and
    // the check below refuses it.
    auto record = nlohmann::ordered_json::parse(*document, nullptr, false);
    if (!record.is_object()) return Status::InvalidArgument("stored record is not a JSON object");
    auto found = record.find("Doller");
    // An absent or non-numeric `Doller` counts as 0, so adding -50 gives -50.
    double current = found != record.end() && found->is_number() ? found->get<double>() : 0.0;
    *balance = current + static_cast<double>(amount);
    // Whole amounts stay whole numbers, as the game writes them.
    if (std::trunc(*balance) == *balance && std::fabs(*balance) < 1e15) {
        record["Doller"] = static_cast<std::int64_t>(*balance);
    } else {
        record["Doller"] = *balance;
    }
    *document = record.dump();
    return Status::OK();
}

}  // namespace trivexa::server
