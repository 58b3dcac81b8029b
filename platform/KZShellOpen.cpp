/*
 * Sorts the text by its scheme and hands it to the desktop only after that branch's checks. A web
 * address must parse strictly and name a host; a file: URL is turned into a path and then meets
 * the same existing-file test as a plain path.
 */
#include "platform/KZShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace KZShellOpen {

namespace {

bool HasScheme(const QString &text, QLatin1StringView scheme)
{
    return text.startsWith(scheme, Qt::CaseInsensitive);
}

bool OpenLocalFile(const QString &path)
{
    const QFileInfo info(path);
    // False for a folder as well as for a missing path, so directories are refused.
    if (path.isEmpty() || !info.isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

} // namespace

bool Open(const QString &pathOrAddress)
{
    if (HasScheme(pathOrAddress, QLatin1StringView("http://")) ||
        HasScheme(pathOrAddress, QLatin1StringView("https://"))) {
        const QUrl url(pathOrAddress, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty())
            return false;
        return QDesktopServices::openUrl(url);
    }
    if (HasScheme(pathOrAddress, QLatin1StringView("file:"))) {
        const QUrl url(pathOrAddress, QUrl::StrictMode);
        if (!url.isValid() || !url.isLocalFile())
            return false;
        return OpenLocalFile(url.toLocalFile());
    }
    // Text with any other scheme, such as mailto:x, is taken for a path here and refused unless a
    // file of that name exists.
    return OpenLocalFile(pathOrAddress);
}

} // namespace KZShellOpen
