#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class QWidget;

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

// Runs the event loop until condition holds; false if it still does not after milliseconds.
bool WaitFor(const std::function<bool()> &condition, int milliseconds = 2000);

// A press and release of key without modifiers, sent straight to widget.
void Press(QWidget *widget, Qt::Key key, const QString &text = QString());

// Answers the next modal dialog shown with the action, which gets the dialog.
void AnswerNextDialog(std::function<void(QWidget &dialog)> action);

} // namespace kztest
