#include "scene/startup_services_layout.h"

#include "data/database.h"
#include "data/database_entity.h"
#include "startup/cloud_save.h"
#include "startup/director.h"
#include "startup/internet_check.h"

void StartupServicesLayout::Build(engine::Node& services, const PlayerData& data)
{
    auto& director = services.AddChild("Director").Add<Director>();
    director.question = data.questionBank;
    Database::SetQuestionBank(&director.question);
    // The store was made before the bank was known: give its record the bank's levels.
    DatabaseEntity::Init();

    services.AddChild("CloudSave").Add<CloudSave>();
    services.AddChild("InternetCheck").Add<InternetCheck>();
}
