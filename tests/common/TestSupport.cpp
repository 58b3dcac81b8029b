/*
 * Helpers for tests that need a private configuration folder, readable bytes or a running Qt event
 * loop.
 */
#include "tests/common/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace kztest {

ScopedConfigHome::ScopedConfigHome()
    : m_old(qgetenv("XDG_CONFIG_HOME")), m_hadOld(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
}

ScopedConfigHome::~ScopedConfigHome()
{
    // qgetenv gives empty bytes for both an unset and an empty variable, so m_hadOld decides
    // between restoring and removing.
    if (m_hadOld)
        qputenv("XDG_CONFIG_HOME", m_old);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString HexDump(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

bool WaitFor(const std::function<bool()> &condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of 0.
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void Press(QWidget *widget, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

void AnswerNextDialog(std::function<void(QWidget &dialog)> action)
{
    // The timer fires once the event loop runs, normally the dialog's own, so call this before
    // opening the dialog, which blocks its caller.
    QTimer::singleShot(0, [action] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog)
            action(*dialog);
        else
            ADD_FAILURE() << "no modal dialog to answer";
    });
}

} // namespace kztest
