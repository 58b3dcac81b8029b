/*
 * Start makes sure of a private folder, takes the lock file beside the socket, asks whether a
 * server answers, and then either has the channel listen or sends the commands one after another.
 * The channel is touched only on the listening path; handing over uses static client calls and
 * keeps nothing here.
 */
#include "app/KZSingleInstance.h"

#include "app/KZDDEChannel.h"
#include "app/KZDDEClient.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

KZSingleInstance::KZSingleInstance(KZDDEChannel &channel, const QString &socketPath)
    : m_channel(channel), m_socketPath(socketPath)
{
}

QString KZSingleInstance::DefaultSocketPath()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return QString();
    return runtime + QStringLiteral("/plenmark3/dde");
}

KZSingleInstance::Role KZSingleInstance::Start(const std::vector<KZDDECommand> &commands)
{
    if (m_socketPath.isEmpty() || !PrepareFolder())
        return Alone;

    QLockFile lock(QFileInfo(m_socketPath).absolutePath() + QStringLiteral("/dde.lock"));
    if (!lock.tryLock(kLockTimeout))
        return Alone;
    // The probe and Listen both happen under the lock, which its destructor releases on return, so
    // the next program to get it finds the matter settled.
    if (!KZDDEClient::IsServed(m_socketPath))
        return m_channel.Listen(m_socketPath) ? Server : Alone;
    lock.unlock(); // the running program may take its time over the commands

    if (commands.empty())
        return Alone;
    // A failure nobody has told the user of outweighs one the running program reports.
    Role role = HandedOver;
    // A failure does not stop the loop, and the worst answer stands: Reported, Refused, Accepted
    // ends as Refused.
    for (const KZDDECommand &command : commands) {
        switch (KZDDEClient::Send(m_socketPath, command.ToString())) {
        case KZDDEClient::Accepted:
            break;
        case KZDDEClient::Reported:
            if (role == HandedOver)
                role = Reported;
            break;
        default:
            role = Refused;
            break;
        }
    }
    return role;
}

bool KZSingleInstance::PrepareFolder() const
{
    const QByteArray folder = QFile::encodeName(QFileInfo(m_socketPath).absolutePath());
    if (::mkdir(folder.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    struct stat status;
    // lstat does not follow links, so a symbolic link in the folder's place fails S_ISDIR even
    // when it leads to a folder.
    if (::lstat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::getuid())
        return false;
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return true;
    return ::chmod(folder.constData(), S_IRWXU) == 0;
}
