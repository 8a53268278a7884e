#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// The real trivexa-server binary as a child process.
class ServerProcess {
public:
    ~ServerProcess();

    // Starts it with `args` after the binary name; waits for its "listening on" line.
    bool Start(const std::vector<std::string>& args);
    std::uint16_t port() const { return port_; }
    void Signal(int signal);
    // The exit status as waitpid reports it.
    int Wait();

    // Runs the binary to completion and returns its exit code, with stdout in `out`.
    static int Run(const std::vector<std::string>& args, std::string* out);

private:
    pid_t pid_ = -1;
    int stdout_fd_ = -1;
    std::uint16_t port_ = 0;
};
