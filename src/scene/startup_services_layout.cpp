#include "scene/startup_services_layout.h"

#include "data/database.h"
#include "game/cloud_save.h"
#include "startup/director.h"
#include "startup/internet_check.h"

void StartupServicesLayout::Build(engine::Node& services, const PlayerData& data)
{
    auto& director = services.AddChild("Director").Add<Director>();
    director.question = data.questionBank;
    // The same questions as the bank the store was laid out over, now held by the director.
    Database::SetQuestionBank(&director.question);

    services.AddChild("CloudSave").Add<CloudSave>();
    services.AddChild("InternetCheck").Add<InternetCheck>();
}
