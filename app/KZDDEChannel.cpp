/*
 * Serves a local socket on which other processes of one user send a command each.
 * AcceptConnections() checks the peer's user id and gives each accepted socket a Connection, which
 * gathers bytes up to the zero terminator and passes them to Run(). Run() decodes and parses them
 * and calls the handler, and the outcome goes back as one byte before the socket closes.
 */
#include "app/KZDDEChannel.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// One sender: collects its command within the size and time bounds, has it run and answers.
// Deletes itself when the sender is gone or has had its answer.
class Connection : public QObject
{
public:
    using Runner = std::function<KZDDEChannel::Outcome(const QByteArray &bytes)>;

    Connection(QLocalSocket *socket, Runner runner, int readTimeout, QObject *parent)
        : QObject(parent), m_socket(socket), m_runner(std::move(runner))
    {
        // nextPendingConnection() gives a socket parented to the server; taking it over makes it
        // die with this object.
        m_socket->setParent(this);
        // Qt stops taking bytes from the sender once this much waits unread.
        m_socket->setReadBufferSize(KZDDEChannel::kMaxCommandBytes);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { Drop(); });
        connect(m_socket, &QLocalSocket::readyRead, this, [this] { ReadCommand(); });
        connect(m_socket, &QLocalSocket::disconnected, this, [this] {
            if (!m_running)
                deleteLater();
        });
        // One timer covers the whole command: arriving bytes do not restart it, so a trickle of
        // them cannot stretch the limit.
        m_timer.start(readTimeout);
        ReadCommand(); // bytes may have come with the connection
    }

private:
    void ReadCommand()
    {
        if (m_running || m_answered)
            return;
        // Never collects more than 1558 bytes (519 * 3 + 1). The longest command fills 1557 and
        // has its zero at index 1557, so it is found before the size test below can refuse it.
        m_buffer += m_socket->read(KZDDEChannel::kMaxCommandBytes - m_buffer.size());
        const qsizetype end = m_buffer.indexOf(KZDDEChannel::kTerminator);
        if (end < 0) {
            if (m_buffer.size() >= KZDDEChannel::kMaxCommandBytes)
                Answer(KZDDEChannel::Failed);
            return;
        }
        m_timer.stop();
        // The handler may run an event loop of its own, say for a message box. Meanwhile this flag
        // stops a second read and keeps a disconnect from deleting the object under the running
        // call.
        m_running = true;
        const KZDDEChannel::Outcome outcome = m_runner(m_buffer.left(end));
        m_running = false;
        Answer(outcome);
    }

    void Answer(KZDDEChannel::Outcome outcome)
    {
        m_answered = true;
        m_timer.stop();
        // The sender may have left while the command ran; the disconnected slot skipped the delete
        // then, so it is done here.
        if (m_socket->state() != QLocalSocket::ConnectedState) {
            deleteLater();
            return;
        }
        const char answer = outcome == KZDDEChannel::Done     ? KZDDEChannel::kAccepted
                            : outcome == KZDDEChannel::Failed ? KZDDEChannel::kRefused
                                                              : KZDDEChannel::kReported;
        m_socket->write(&answer, 1);
        // Out now: a message box the handler left to follow must not hold the answer back.
        m_socket->flush();
        m_socket->disconnectFromServer(); // after the answer is written
        if (m_socket->state() == QLocalSocket::UnconnectedState)
            deleteLater();
    }

    void Drop()
    {
        m_answered = true;
        m_socket->abort();
        deleteLater();
    }

    QLocalSocket *m_socket;
    Runner m_runner;
    QTimer m_timer;
    QByteArray m_buffer;
    bool m_running = false;
    bool m_answered = false;
};

} // namespace

KZDDEChannel::KZDDEChannel(QObject *parent)
    : QObject(parent), m_server(new QLocalServer(this)), m_allowedUser(::getuid())
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &KZDDEChannel::AcceptConnections);
}

KZDDEChannel::~KZDDEChannel() = default;

bool KZDDEChannel::Listen(const QString &path)
{
    // QLocalServer::listen() fails on a server that is already listening.
    Close();
    return m_server->listen(path);
}

void KZDDEChannel::Close()
{
    m_server->close();
}

bool KZDDEChannel::IsListening() const
{
    return m_server->isListening();
}

std::optional<uid_t> KZDDEChannel::PeerUser(qintptr descriptor)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (descriptor < 0 ||
        ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

void KZDDEChannel::AcceptConnections()
{
    // One signal can stand for several waiting sockets, so the queue is emptied.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        const std::optional<uid_t> user = PeerUser(socket->socketDescriptor());
        if (!user || *user != m_allowedUser) {
            socket->abort(); // a stranger gets no answer at all
            socket->deleteLater();
            continue;
        }
        new Connection(
            socket, [this](const QByteArray &bytes) { return Run(bytes); }, m_readTimeout, this);
    }
}

KZDDEChannel::Outcome KZDDEChannel::Run(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    // Decoding happens when the result is turned into a QString, so the error flag has a meaning
    // only after that line.
    if (decoder.hasError())
        return Failed;
    const std::optional<KZDDECommand> command = KZDDECommand::Parse(text);
    return command && m_handler ? m_handler(*command) : Failed;
}
