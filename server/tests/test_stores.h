#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "config/server_settings.h"
#include "store/store.h"

// Settings for a test server or store: a fresh data folder, a copy of the fixture pictures and,
// for PostgreSQL, a schema of its own. Skips the test when PostgreSQL is asked for but
// TRIVEXA_TEST_POSTGRES_URL is not set.
class TestStores {
public:
    explicit TestStores(const std::string& kind);
    ~TestStores();

    // False (and the test skipped) when this kind of store is not available here.
    bool Available() const { return available_; }
    trivexa::server::ServerSettings Settings() const { return settings_; }
    std::unique_ptr<trivexa::server::Store> OpenStore() const;
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    trivexa::server::ServerSettings settings_;
    std::string schema_;
    std::string admin_url_;
    bool available_ = true;
};

// Names the parameter in test names: ".../sqlite", ".../postgres".
inline std::string StoreName(const testing::TestParamInfo<std::string>& info) { return info.param; }

#define INSTANTIATE_FOR_BOTH_STORES(suite) \
    INSTANTIATE_TEST_SUITE_P(Stores, suite, testing::Values("sqlite", "postgres"), StoreName)
