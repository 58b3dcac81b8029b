#include "app/KZUpdateSite.h"

bool KZUpdateSite::Allows(const QUrl &address) const
{
    return address.isValid() && !host.isEmpty() && address.scheme() == scheme &&
           address.host().compare(host, Qt::CaseInsensitive) == 0 && address.userInfo().isEmpty();
}

QUrl KZUpdateSite::Address(const char *path) const
{
    QUrl address;
    address.setScheme(scheme);
    address.setHost(host);
    address.setPath(QString::fromLatin1(path));
    return address;
}
