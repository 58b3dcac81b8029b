/*
 * Runs the network fetcher against small HTTP servers on the loopback address and checks which
 * replies it hands on. LoopbackServer keeps canned bytes for each path, and Fetch starts one
 * request and waits for its callback. Client and server share a thread, so the server answers only
 * while that wait runs the event loop. A table pairs paths with the expected outcome: the body, or
 * nullopt when the reply is too long, an error or a redirect away from the site.
 */
#include "app/KZVersionsFetcher.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QMap>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// A web server on 127.0.0.1 that answers each path with canned bytes.
class LoopbackServer
{
public:
    LoopbackServer()
    {
        // With no port given the system picks a free one, so two servers can run at once.
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may arrive in pieces; they are gathered for each socket until the
                    // blank line that ends the headers.
                    m_requests[socket] += socket->readAll();
                    if (!m_requests[socket].contains("\r\n\r\n"))
                        return;
                    // The request line reads GET /ok HTTP/1.1, so the second word is the path. A
                    // path without an answer gets a 404.
                    const QByteArray path = m_requests[socket].split(' ').value(1);
                    socket->write(m_answers.value(path, Reply(404, "missing")));
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // Extra headers must each end in \r\n, because the blank line before the body is added
    // straight after them.
    static QByteArray Reply(int status, const QByteArray &body, const QByteArray &headers = {})
    {
        return "HTTP/1.1 " + QByteArray::number(status) +
               " X\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n" + headers + "\r\n" + body;
    }
    void Answer(const QByteArray &path, const QByteArray &reply) { m_answers[path] = reply; }
    QString Address(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2")
            .arg(m_server.serverPort())
            .arg(QLatin1String(path));
    }
    int Port() const { return m_server.serverPort(); }
    int connections = 0;

private:
    QTcpServer m_server;
    QMap<QByteArray, QByteArray> m_answers;
    QMap<QTcpSocket *, QByteArray> m_requests;
};

struct Fetched
{
    // Kept apart from the list, since nullopt is also the proper outcome of a refused fetch.
    bool done = false;
    std::optional<QByteArray> list;
};

Fetched Fetch(const KZUpdateSite &site, const QString &address)
{
    KZNetworkVersionsFetcher fetcher;
    Fetched fetched;
    fetcher.Start(site, QUrl(address), [&fetched](std::optional<QByteArray> list) {
        fetched.done = true;
        fetched.list = std::move(list);
    });
    EXPECT_TRUE(kztest::WaitFor([&fetched] { return fetched.done; }, 10000))
        << address.toStdString();
    return fetched;
}

TEST(KZVersionsFetcherTest, OnlyACompleteOkReplyFromTheSiteCounts)
{
    // A proxy set on the machine could otherwise catch the requests. The setting holds for the
    // whole process.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    LoopbackServer server;
    const QByteArray list = "VER;0;Plenmark;3;12;https://www.orvanta.com/d\n";
    // Exactly the largest size allowed: /full must pass, and /big with one byte more must not.
    const QByteArray limit(KZVersionsFetcher::kMaxBytes, 'x');
    server.Answer("/ok", LoopbackServer::Reply(200, list));
    server.Answer("/full", LoopbackServer::Reply(200, limit));
    server.Answer("/big", LoopbackServer::Reply(200, limit + "y"));
    server.Answer("/error", LoopbackServer::Reply(500, list));
    // A relative address stays on the same host, scheme and port, so this redirect is followed.
    server.Answer("/moved", LoopbackServer::Reply(302, {}, "Location: /ok\r\n"));
    // The same server under another name: only the host makes it refused.
    const QByteArray elsewhere = server.Address("/ok").replace("127.0.0.1", "localhost").toLatin1();
    server.Answer("/away", LoopbackServer::Reply(302, {}, "Location: " + elsewhere + "\r\n"));
    server.Answer("/secure",
                  LoopbackServer::Reply(302, {}, "Location: https://127.0.0.1:1/ok\r\n"));
    // The same host on another port is another server.
    LoopbackServer otherPort;
    // A valid list waits here too, so a fetcher that followed the redirect would return it and
    // fail the check.
    otherPort.Answer("/ok", LoopbackServer::Reply(200, list));
    server.Answer("/port",
                  LoopbackServer::Reply(
                      302, {}, "Location: " + otherPort.Address("/ok").toLatin1() + "\r\n"));
    const KZUpdateSite loopback{QStringLiteral("127.0.0.1"), QStringLiteral("http"), server.Port()};

    const struct
    {
        const char *path;
        std::optional<QByteArray> list;
    } cases[] = {
        {"/ok", list},
        {"/full", limit},
        {"/big", std::nullopt},
        {"/error", std::nullopt},
        {"/missing", std::nullopt},
        {"/moved", list},
        {"/away", std::nullopt},
        {"/secure", std::nullopt},
        {"/port", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Fetch(loopback, server.Address(c.path)).list, c.list) << c.path;

    // The program's own site takes https only: a plain address is never fetched.
    const int before = server.connections;
    const KZUpdateSite secure{QStringLiteral("127.0.0.1"), QStringLiteral("https"), server.Port()};
    EXPECT_EQ(Fetch(secure, server.Address("/ok")).list, std::nullopt);
    // A failed request would give nullopt as well; the unchanged count shows that no connection
    // was made.
    EXPECT_EQ(server.connections, before);
}

} // namespace
