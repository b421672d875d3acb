/*
 * Binds a free loopback port, serves on a background thread, and on destruction stops the server
 * and then joins the thread.
 */
#include "FakeHttpServer.h"

namespace testsupport {

FakeHttpServer::FakeHttpServer() : m_server(std::make_unique<httplib::Server>()) {}

FakeHttpServer::~FakeHttpServer()
{
    // Stopping first lets the listen loop return, so the join cannot block.
    m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

void FakeHttpServer::start()
{
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running()) std::this_thread::yield();
}

} // namespace testsupport
