/*
 * Turns the ledger position between header text and numbers, strictly on reading.
 */
#include "routes/ledger_header.h"

#include <charconv>
#include <string>

#include "data/record/ledger_headers.h"

namespace trivexa::server {

bool LedgerHeader::Read(const Request& request, std::optional<std::int64_t>* seen)
{
    auto found = request.find(LedgerHeaders::Entry);
    if (found == request.end()) {
        seen->reset();
        return true;
    }
    std::string_view text = found->value();
    std::int64_t value = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars skips no spaces, takes no plus sign and reports a number too large for 64 bits;
    // the end check refuses leftovers. So "12" passes, but "12a", "+12", "-1" and an empty value
    // do not.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return false;
    *seen = value;
    return true;
}

void LedgerHeader::Write(const LedgerCatchUp& catch_up, Response* response)
{
    response->set(LedgerHeaders::Entry, std::to_string(catch_up.last_entry));
    response->set(LedgerHeaders::Added, std::to_string(catch_up.added));
}

}  // namespace trivexa::server
