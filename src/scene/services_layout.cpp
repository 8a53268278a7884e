#include "scene/services_layout.h"

void ServicesLayout::Build(engine::Node& /*services*/, const PlayerData& /*data*/) {}
