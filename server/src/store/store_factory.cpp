/*
 * Chooses the store by settings.store, checks what that kind needs before opening it, and passes
 * on the Status of the store's own Open.
 */
#include "store/store_factory.h"

#include <filesystem>

#include "store/postgres_store.h"
#include "store/sqlite_store.h"

namespace trivexa::server {

Status StoreFactory::Open(const ServerSettings& settings, std::unique_ptr<Store>* store)
{
    if (settings.store == "sqlite") {
        std::error_code error;
        // A folder that already exists is no error. The error_code overload reports failure by
        // value, so it comes back as a Status instead of an exception.
        std::filesystem::create_directories(settings.data_dir, error);
        if (error) return Status::IOError("cannot create data folder " + settings.data_dir + ": " + error.message());
        return SqliteStore::Open((std::filesystem::path(settings.data_dir) / "trivexa.sqlite3").string(), store);
    }
    if (settings.store == "postgres") {
        if (settings.postgres_url.empty()) return Status::InvalidArgument("--store postgres needs --postgres URL");
        return PostgresStore::Open(settings.postgres_url, settings.PostgresConnectionCount(), store);
    }
    return Status::InvalidArgument("unknown store " + settings.store + " (sqlite or postgres)");
}

}  // namespace trivexa::server
