#pragma once
// A program started by a test: its standard output and error go to a file, it is stopped by
// signal and reaped. The destructor kills (SIGKILL) and reaps a child still running, and the
// child is killed by the system if the test program itself dies, so no test leaves a process
// behind. Start children from the test's main thread (the death signal follows the starting
// thread).

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

class ChildProcess {
public:
    // Starts `argv[0]` with `argv`; output to `logFile`. Running() is false when it could not start.
    ChildProcess(const std::vector<std::string>& argv, std::filesystem::path logFile) : _log(std::move(logFile)) {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        const pid_t parent = getpid();
        _pid = fork();
        if (_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(127);  // the parent died before the line above
            const int out = open(_log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (out >= 0) {
                dup2(out, STDOUT_FILENO);
                dup2(out, STDERR_FILENO);
            }
            execv(args[0], args.data());
            _exit(127);
        }
    }
    ~ChildProcess() {
        if (Running()) {
            kill(_pid, SIGKILL);
            Wait(std::chrono::seconds(10));
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Running() {
        if (_pid <= 0 || _exited) return false;
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) Reaped(status);
        return !_exited;
    }
    void Signal(int signal) {
        if (Running()) kill(_pid, signal);
    }
    // Waits up to `limit` for the child to end; its exit code, 128 + signal, or -1 when still running.
    int Wait(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (Running()) {
            if (std::chrono::steady_clock::now() > end) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return _exitCode;
    }
    std::string Output() const {
        std::ifstream in(_log);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    void Reaped(int status) {
        _exited = true;
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::filesystem::path _log;
    pid_t _pid = -1;
    bool _exited = false;
    int _exitCode = -1;
};
