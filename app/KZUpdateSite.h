#pragma once

#include <QString>
#include <QUrl>

// The maker's web server that the start-up services reach: the one place that says which
// addresses may be fetched or opened. The host comes from the setting "KZCallHome"/"Server";
// only https addresses on that host and its default port pass, so nothing in a downloaded list
// can send the user or the program anywhere else.
struct KZUpdateSite
{
    static constexpr const char *kDefaultHost = "www.orvanta.com";
    static constexpr const char *kVersionsPath = "/plenmark3/KZVersions.txt";
    static constexpr const char *kNewsletterPath = "/newsletter/signup.html";
    static constexpr const char *kTutorialsPath = "/tutorials/signup.html";

    QString host;
    // Tests reach a loopback server over plain http; the program always uses https.
    QString scheme = QStringLiteral("https");
    // -1: the scheme's default port; tests give the loopback server's.
    int port = -1;

    // The scheme, the host (compared without regard to case) and the port, no user name or
    // password.
    bool Allows(const QUrl &address) const;
    bool Allows(const QString &address) const { return Allows(QUrl(address, QUrl::StrictMode)); }
    QUrl Address(const char *path) const;
};
