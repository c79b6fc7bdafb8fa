#pragma once
// A tiny HTTP server on a free loopback port for the tests that need a real server: routes are
// set on server() before Start, which binds 127.0.0.1, serves on its own thread and returns once
// it accepts connections. Stop (or the destructor) ends it. BaseUrl() is "http://127.0.0.1:<port>".

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace loopback {

class LoopbackHttpServer {
public:
    // One request per connection: a kept-alive connection would hold Stop for seconds.
    LoopbackHttpServer() { _server.set_keep_alive_max_count(1); }
    ~LoopbackHttpServer() { Stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& server() { return _server; }

    // False when no port could be bound.
    bool Start() {
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0) return false;
        _thread = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 500 && !_server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return _server.is_running();
    }

    void Stop() {
        if (_thread.joinable()) {
            _server.stop();
            _thread.join();
        }
    }

    int Port() const { return _port; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
};

// A loopback port with nothing listening on it (bound once, then released).
inline int ClosedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

}  // namespace loopback
