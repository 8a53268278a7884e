#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

#include "admin/admin_command.h"
#include "config/settings_loader.h"
#include "server_instance.h"

using trivexa::server::AdminCommand;
using trivexa::server::ServerInstance;
using trivexa::server::ServerSettings;
using trivexa::server::SettingsLoader;

namespace {

// Blocked in every thread so that only the main thread's sigwait sees them.
sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

int Serve(const ServerSettings& settings) {
    sigset_t signals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    ServerInstance server;
    auto status = server.Start(settings);
    if (!status.ok()) {
        std::cerr << "trivexa-server: " << status.ToString() << "\n";
        return 1;
    }
    std::cout << "trivexa-server listening on " << settings.listen_host << ":" << server.port() << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    std::cout << "trivexa-server stopping" << std::endl;
    server.Stop();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"trivexa-server: player documents, question pictures and gift-card redemptions for Trivexa"};
    SettingsLoader loader(app);
    AdminCommand admin(app);
    CLI11_PARSE(app, argc, argv);

    ServerSettings settings;
    std::string error;
    if (!loader.Finish(&settings, error)) {
        std::cerr << "trivexa-server: " << error << "\n";
        return 2;
    }
    if (admin.Chosen()) return admin.Run(settings, std::cout, std::cerr);
    return Serve(settings);
}
