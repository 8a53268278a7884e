/*
 * Splits the building of the service nodes among three builders, handing the player data to the
 * start-up one alone.
 */
#include "scene/services_layout.h"

#include "scene/ads_services_layout.h"
#include "scene/feedback_services_layout.h"
#include "scene/startup_services_layout.h"

void ServicesLayout::Build(engine::Node& services, const PlayerData& data)
{
    FeedbackServicesLayout::Build(services);
    StartupServicesLayout::Build(services, data);
    AdsServicesLayout::Build(services);
}
