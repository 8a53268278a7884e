#include "scene/feedback_services_layout.h"

void FeedbackServicesLayout::Build(engine::Node& /*services*/) {}
