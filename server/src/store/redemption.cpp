/*
 * Maps a redemption's state number to its lower-case name; a number outside the enum gives
 * `unknown`.
 */
#include "store/redemption.h"

namespace trivexa::server {

const char* StateName(int state)
{
    switch (state) {
    case Redemption::kPending: return "pending";
    case Redemption::kApproved: return "approved";
    case Redemption::kRejected: return "rejected";
    }
    return "unknown";
}

}  // namespace trivexa::server
