#pragma once

// HTTP headers by which the game and its server agree on the server's own changes to the
// money balance (a gift card's debit, a rejected request's credit). Each change is an entry
// in the device's money ledger, numbered from 1; the game says which entries its copy of the
// record already holds, and the server adds the others before it stores the copy.
namespace LedgerHeaders {

// Request: the last ledger entry the sent record holds. Response: the device's last entry,
// which the stored record (or the record returned) now holds.
inline constexpr const char* Entry = "Trivexa-Ledger";
// Response: what the server added to the sent record's balance (the entries it lacked).
inline constexpr const char* Added = "Trivexa-Money-Added";

}  // namespace LedgerHeaders
