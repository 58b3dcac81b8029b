/*
 * Checks and builds addresses against one scheme, host and port.
 */
#include "app/KZUpdateSite.h"

namespace {

int DefaultPort(const QString &scheme)
{
    return scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1;
}

} // namespace

bool KZUpdateSite::Allows(const QUrl &address) const
{
    const int expected = port < 0 ? DefaultPort(scheme) : port;
    // The default port fills in a missing one, so https addresses with no port and with :443 both
    // compare as 443; an empty host allows nothing.
    return address.isValid() && !host.isEmpty() && address.scheme() == scheme &&
           address.host().compare(host, Qt::CaseInsensitive) == 0 && address.userInfo().isEmpty() &&
           expected > 0 && address.port(DefaultPort(scheme)) == expected;
}

QUrl KZUpdateSite::Address(const char *path) const
{
    QUrl address;
    address.setScheme(scheme);
    address.setHost(host);
    if (port >= 0)
        address.setPort(port);
    address.setPath(QString::fromLatin1(path));
    return address;
}
