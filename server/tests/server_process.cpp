/*
 * Starts the server binary with its stdout on a pipe and learns its port from the line it prints
 * when listening. Start leaves the child running for Signal and Wait, while Run reads all output
 * and collects the exit code itself.
 */
#include "server_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

extern char** environ;

namespace {

pid_t Spawn(const std::vector<std::string>& args, int* stdout_fd)
{
    std::vector<std::string> all = {TRIVEXA_SERVER_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, which must not change until the spawn is done.
    for (auto& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end, reading would never reach the end of output.
    close(pipe_fds[1]);
    *stdout_fd = pipe_fds[0];
    return pid;
}

// Reads up to a newline or the end of output.
bool ReadLine(int fd, std::string* line)
{
    line->clear();
    // Read byte by byte, so nothing after the newline is taken from the pipe.
    char c;
    while (read(fd, &c, 1) == 1) {
        if (c == '\n') return true;
        *line += c;
    }
    return !line->empty();
}

}  // namespace

ServerProcess::~ServerProcess()
{
    if (pid_ > 0) {
        Signal(SIGKILL);
        Wait();
    }
    if (stdout_fd_ >= 0) close(stdout_fd_);
}

bool ServerProcess::Start(const std::vector<std::string>& args)
{
    if (stdout_fd_ >= 0) close(stdout_fd_);
    pid_ = Spawn(args, &stdout_fd_);
    if (pid_ < 0) return false;
    std::string line;
    const std::string marker = "listening on ";
    while (ReadLine(stdout_fd_, &line)) {
        auto at = line.find(marker);
        if (at == std::string::npos) continue;
        // The last colon starts the port, so "[::1]:9000" gives 9000.
        port_ = static_cast<std::uint16_t>(std::stoi(line.substr(line.rfind(':') + 1)));
        return true;
    }
    return false;
}

void ServerProcess::Signal(int signal)
{
    if (pid_ > 0) kill(pid_, signal);
}

int ServerProcess::Wait()
{
    int status = 0;
    if (pid_ > 0) waitpid(pid_, &status, 0);
    // Forgotten once reaped, so a later Signal cannot hit a reused pid.
    pid_ = -1;
    return status;
}

int ServerProcess::Run(const std::vector<std::string>& args, std::string* out)
{
    int fd = -1;
    pid_t pid = Spawn(args, &fd);
    if (pid < 0) return -1;
    out->clear();
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) out->append(buffer, static_cast<size_t>(n));
    close(fd);
    int status = 0;
    // Waited for only after the output is drained: a child blocked on a full pipe would not exit.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
