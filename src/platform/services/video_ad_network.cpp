/*
 * Gives each show result its text; a value outside the enum also reads "Failed".
 */
#include "platform/services/video_ad_network.h"

namespace services {

const char* ShowResultName(ShowResult result)
{
    switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
    }
    return "Failed";
}

}  // namespace services
