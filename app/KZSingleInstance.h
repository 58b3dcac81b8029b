#pragma once

#include "app/KZDDECommand.h"

#include <QString>

#include <vector>

class KZDDEChannel;

// Decides at start-up whether this program serves the shell's commands or hands its own to
// the program that already does. The decision is taken under a lock file, so that two
// programs started at once never both serve, and a socket left by a program that died is
// taken over.
class KZSingleInstance
{
public:
    enum Role {
        Server,     // this program listens; it runs its own commands itself
        HandedOver, // a running program ran every command; this one ends with exit code 0
        Refused,    // a running program refused or failed a command, or did not answer
        Reported,   // a running program failed a command and has told the user why; this
                    // one ends with exit code 1 and says nothing more
        Alone,      // no channel: another program serves and nothing was to be handed, or
                    // no private folder could be had
    };

    static constexpr int kLockTimeout = 5000; // milliseconds

    // The socket lives in the folder "plenmark3" of the user's runtime folder
    // ($XDG_RUNTIME_DIR, or Qt's private fallback when it is unset).
    explicit KZSingleInstance(KZDDEChannel &channel,
                              const QString &socketPath = DefaultSocketPath());

    Role Start(const std::vector<KZDDECommand> &commands);
    const QString &SocketPath() const { return m_socketPath; }

    // Empty when there is no runtime folder.
    static QString DefaultSocketPath();

private:
    // Makes the socket's folder, or accepts it, only as a real folder of this user's that no
    // one else may enter.
    bool PrepareFolder() const;

    KZDDEChannel &m_channel;
    QString m_socketPath;
};
