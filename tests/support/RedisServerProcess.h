#pragma once
// A private redis-server for one test program: loopback only, on a free port, nothing saved to
// disk, stopped when the object goes. Available() is false (with Why()) when the redis-server
// program is missing or does not start; tests then skip with that reason.

#include <filesystem>
#include <memory>
#include <string>

#include "support/ChildProcess.h"
#include "support/LoopbackPort.h"

class RedisServerProcess {
public:
    explicit RedisServerProcess(const std::filesystem::path& folder) {
        const std::filesystem::path program = "/usr/bin/redis-server";
        if (!std::filesystem::exists(program)) {
            _why = "redis-server is not installed (tools/setup.sh installs it)";
            return;
        }
        _port = LoopbackPort::Free();
        _process = std::make_unique<ChildProcess>(
            std::vector<std::string>{program.string(), "--port", std::to_string(_port), "--bind", "127.0.0.1",
                                     "--save", "", "--appendonly", "no", "--dir", folder.string(), "--protected-mode",
                                     "yes"},
            folder / "redis.log");
        if (!LoopbackPort::WaitUntilListening(_port, std::chrono::seconds(10)) || !_process->Running()) {
            _why = "redis-server did not start: " + _process->Output();
            _process.reset();
        }
    }

    bool Available() const { return _process != nullptr; }
    const std::string& Why() const { return _why; }
    int Port() const { return _port; }
    std::string Url() const { return "redis://127.0.0.1:" + std::to_string(_port); }

private:
    int _port = 0;
    std::string _why;
    std::unique_ptr<ChildProcess> _process;
};
