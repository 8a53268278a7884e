/*
 * Ties DatabaseEntity's static registration to the life of the store owned here.
 */
#include "game/player_store.h"

PlayerStore::PlayerStore(DBEntity defaultRecord, RedeemEntity redeem)
    : store_(std::make_unique<DatabaseEntity>(std::move(defaultRecord), std::move(redeem)))
{
    DatabaseEntity::Init();
}

// The body runs before store_ is destroyed, so the store still exists here.
PlayerStore::~PlayerStore() { DatabaseEntity::ClearInstance(); }
