#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kztest {

// A private per-user configuration folder for one test: points XDG_CONFIG_HOME at a fresh
// temporary folder and restores the old value when it goes out of scope.
class ScopedConfigHome
{
public:
    ScopedConfigHome();
    ~ScopedConfigHome();
    ScopedConfigHome(const ScopedConfigHome &) = delete;
    ScopedConfigHome &operator=(const ScopedConfigHome &) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
    bool m_hadOld = false;
};

// Bytes as "0A 1B ..." for readable failure messages.
QString HexDump(const QByteArray &bytes);

} // namespace kztest
