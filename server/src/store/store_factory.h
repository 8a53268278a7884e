#pragma once

#include <memory>

#include "config/server_settings.h"
#include "store/store.h"

namespace trivexa::server {

// Opens the store the settings name: SQLite in the data folder, or PostgreSQL at its URL.
class StoreFactory {
public:
    static Status Open(const ServerSettings& settings, std::unique_ptr<Store>* store);
};

}  // namespace trivexa::server
