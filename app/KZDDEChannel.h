#pragma once

#include "app/KZDDECommand.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include <sys/types.h>

class QLocalServer;

// The receiving end of the shell's commands for drawing files: a local socket that one
// running program serves for later starts. One command per connection, as UTF-8 text ended by
// a zero byte; the sender gets one byte back once the command has run (done, failed, or failed
// and reported to the user by this program). Only senders running
// as this user are heard, a command has a bounded size and a bounded time to arrive, and one
// that is malformed or too long is refused without running.
class KZDDEChannel : public QObject
{
    Q_OBJECT

public:
    // What became of a command, as its sender hears it.
    enum Outcome {
        Done,              // it ran and did what was asked
        Failed,            // refused or failed, and nobody has told the user
        FailedAndReported, // failed, and this program tells the user why once it has answered
    };
    // Runs one command; the sender's answer waits for it. The later shell also answers Failed
    // while a modal dialog keeps it from acting.
    using Handler = std::function<Outcome(const KZDDECommand &command)>;

    static constexpr char kTerminator = '\0';
    static constexpr char kAccepted = 0x06;
    static constexpr char kRefused = 0x15;
    static constexpr char kReported = 0x07;
    // The longest command, its terminator included: a UTF-16 unit takes at most 3 UTF-8 bytes.
    static constexpr qsizetype kMaxCommandBytes = KZDDECommand::kMaxLength * 3 + 1;
    static constexpr int kDefaultReadTimeout = 5000; // milliseconds for the whole command

    explicit KZDDEChannel(QObject *parent = nullptr);
    ~KZDDEChannel() override;

    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    // The user whose senders are heard; this process's user unless a test names another.
    void SetAllowedUser(uid_t uid) { m_allowedUser = uid; }
    void SetReadTimeout(int milliseconds) { m_readTimeout = milliseconds; }

    // Listens at a full path in a folder that only this user can enter. Whatever is at the
    // path is replaced, so the caller first makes sure that no running program serves it.
    bool Listen(const QString &path);
    void Close();
    bool IsListening() const;

    // The user id of the process at the other end of a connected local socket.
    static std::optional<uid_t> PeerUser(qintptr descriptor);

private:
    void AcceptConnections();
    // Decodes, checks and runs one received command.
    Outcome Run(const QByteArray &bytes);

    QLocalServer *m_server;
    Handler m_handler;
    uid_t m_allowedUser;
    int m_readTimeout = kDefaultReadTimeout;
};
