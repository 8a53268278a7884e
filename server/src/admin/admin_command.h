#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <ostream>
#include <string>

#include "config/server_settings.h"

namespace trivexa::server {

// `trivexa-server admin ...`: the operator's view of the ledger and the documents.
class AdminCommand {
public:
    // Adds the "admin" subcommand with list, approve, reject and show to `app`.
    explicit AdminCommand(CLI::App& app);

    bool Chosen() const { return admin_->parsed(); }
    // The process exit code: 0 on success.
    int Run(const ServerSettings& settings, std::ostream& out, std::ostream& err) const;

private:
    CLI::App* admin_ = nullptr;
    CLI::App* list_ = nullptr;
    CLI::App* approve_ = nullptr;
    CLI::App* reject_ = nullptr;
    CLI::App* show_ = nullptr;
    CLI::App* ledger_ = nullptr;
    std::string state_ = "pending";
    std::int64_t request_id_ = 0;
    std::string device_id_;
};

}  // namespace trivexa::server
