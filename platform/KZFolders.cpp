#include "platform/KZFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace KZFolders {

QString UserAppData()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString AllUsersAppData()
{
    return QStringLiteral("/etc/xdg");
}

QString WindowsFolder()
{
    return QStringLiteral("/etc");
}

QString DataFolder()
{
    // An installed program finds its data beside its bin folder, wherever the prefix is;
    // a program run from a build uses the source tree's resources.
    if (QCoreApplication::instance()) {
        const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                  QStringLiteral("/../share/plenmark3"));
        if (QFileInfo(installed).isDir())
            return installed;
    }
    return QStringLiteral(KZ_SOURCE_RESOURCES);
}

QString UserData()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString Pictures()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

QString Temp()
{
    return QDir::tempPath();
}

QString MyDocuments()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace KZFolders
