#pragma once

#include "core/KZPreferenceStore.h"
#include "core/KZShellServices.h"
#include "model/GADFactory.h"
#include "model/KZModelSettings.h"
#include "platform/KZCommandRouter.h"

#include <QByteArray>
#include <QCoreApplication>

#include <chrono>
#include <future>
#include <thread>

namespace shelltest {

// The process-wide objects a whole program's start leaves behind, fresh for the next test.
inline void ResetProcessState()
{
    KZCommandRouter::ResetForTesting();
    KZShellServices::ResetForTesting();
    GADFactory::ResetGlobalForTesting();
    KZPreferenceStore::ResetMainForTesting();
    KZPreferenceStore::ResetInternationalForTesting();
    ResetModelSettings();
}

// Sets one environment variable for a test's lifetime and restores it after.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name), m_old(qgetenv(name)), m_hadOld(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (m_hadOld)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    const char *m_name;
    QByteArray m_old;
    bool m_hadOld;
};

// Runs a blocking peer on its own thread while this thread's event loop serves it, as a second
// program would be served by the first. The peer's own time-outs bound the wait.
template <typename Function> auto WhileServing(Function function)
{
    auto result = std::async(std::launch::async, function);
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return result.get();
}

} // namespace shelltest
