#pragma once
// A loopback HTTP server for tests that stand in for outside services: binds 127.0.0.1 on a free port,
// serves on its own thread, stops when destroyed. Register handlers on server() before start().
#include <QString>
#include <httplib.h>
#include <memory>
#include <thread>

namespace testsupport {

class FakeHttpServer {
public:
    FakeHttpServer();
    ~FakeHttpServer();
    httplib::Server &server() { return *m_server; }
    void start();
    int port() const { return m_port; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = -1;
};

} // namespace testsupport
