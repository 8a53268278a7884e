#pragma once

#include <memory>

#include "data/database_entity.h"
#include "platform/engine/component.h"

// Holds the player store that comes with the scene: created with the scene, before any other
// component, holding the default record; its registration goes with the scene.
class PlayerStore : public engine::Component {
public:
    PlayerStore(DBEntity defaultRecord, RedeemEntity redeem);
    ~PlayerStore() override;

    DatabaseEntity& Store() { return *store_; }

private:
    std::unique_ptr<DatabaseEntity> store_;
};
