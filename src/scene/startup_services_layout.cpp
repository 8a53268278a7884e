#include "scene/startup_services_layout.h"

void StartupServicesLayout::Build(engine::Node& /*services*/, const PlayerData& /*data*/) {}
