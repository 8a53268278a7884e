/*
 * Command-line entry of the server. The settings loader and the admin command both attach to one
 * CLI11 app before it parses; the loader then produces the settings, and control goes either to
 * the admin command or to Serve. Serve starts the server, sleeps until SIGTERM or SIGINT arrives,
 * and stops it in order.
 */
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

#include "admin/admin_command.h"
#include "config/settings_loader.h"
#include "log/server_log.h"
#include "server_instance.h"
#include "trivexa/version.h"

using trivexa::server::AdminCommand;
using trivexa::server::ServerInstance;
using trivexa::server::ServerLog;
using trivexa::server::ServerSettings;
using trivexa::server::SettingsLoader;

namespace {

// The documented exit codes; CLI11's own (105 to 109) never reach the shell.
constexpr int kRunFailure = 1;
constexpr int kUsageError = 2;

// Blocked in every thread so that only the main thread's sigwait sees them.
sigset_t StopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

int Serve(const ServerSettings& settings)
{
    // The mask must be set before Start: new threads inherit it, and a thread with these signals
    // unblocked could take one and end the process without Stop.
    sigset_t signals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    ServerLog::Debug("data in " + settings.data_dir + ", pictures from " + settings.content_dir +
                     ", gift-card values from " + settings.redeem_settings);
    ServerInstance server;
    auto status = server.Start(settings);
    if (!status.ok()) {
        ServerLog::Error("trivexa-server: " + status.ToString());
        return kRunFailure;
    }
    ServerLog::Info("trivexa-server listening on " + settings.listen_host + ":" + std::to_string(server.port()));
    int received = 0;
    // Returns once a blocked signal is pending, so one that arrived during Start is not lost.
    sigwait(&signals, &received);
    ServerLog::Info("trivexa-server stopping");
    server.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app{"trivexa-server: player documents, question pictures and gift-card redemptions for Trivexa"};
    app.set_version_flag("--version", trivexa::VersionText("trivexa-server"));
    SettingsLoader loader(app);
    AdminCommand admin(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        return app.exit(done);  // --help or --version
    } catch (const CLI::ParseError& failure) {
        // Called to print the message; its return value is dropped for the documented code.
        app.exit(failure);
        return kUsageError;
    }

    ServerSettings settings;
    std::string error;
    if (!loader.Finish(&settings, error)) {
        std::cerr << "trivexa-server: " << error << "\n";
        return kUsageError;
    }
    // The dereference needs log_level to be one of the four names LevelNamed knows. Set this
    // early, the level already governs the first Debug line in Serve.
    ServerLog::SetLevel(*ServerLog::LevelNamed(settings.log_level));
    if (admin.Chosen()) return admin.Run(settings, std::cout, std::cerr);
    return Serve(settings);
}
