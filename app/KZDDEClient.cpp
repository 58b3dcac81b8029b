/*
 * Uses blocking socket calls to hand one command to the serving program and turn its one-byte
 * answer into a Result.
 */
#include "app/KZDDEClient.h"

#include "app/KZDDEChannel.h"

#include <QLocalSocket>

KZDDEClient::Result KZDDEClient::Send(const QString &path, const QString &command,
                                      int answerTimeout)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kConnectTimeout))
        return NoServer;

    socket.write(command.toUtf8() + KZDDEChannel::kTerminator);
    socket.flush();
    // waitForBytesWritten() returns false when nothing is left to write, so it is called only if
    // flush() left bytes behind.
    if (socket.bytesToWrite() > 0 && !socket.waitForBytesWritten(kConnectTimeout))
        return NoAnswer;
    // A timeout here does not prove that the command failed: it may still be running.
    if (!socket.waitForReadyRead(answerTimeout))
        return NoAnswer;
    char answer = 0;
    if (socket.read(&answer, 1) != 1)
        return NoAnswer;
    switch (answer) {
    case KZDDEChannel::kAccepted:
        return Accepted;
    case KZDDEChannel::kReported:
        return Reported;
    default:
        return Refused;
    }
}

bool KZDDEClient::IsServed(const QString &path)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    const bool served = socket.waitForConnected(kConnectTimeout);
    // The server sees a connection that ends without a terminator and runs nothing.
    socket.abort();
    return served;
}
