#pragma once

#include <QString>

// The sending end of the shell's commands: a later start hands its files to the program that
// serves the channel and waits for the real result.
class KZDDEClient
{
public:
    enum Result {
        Accepted, // the command ran and did what was asked
        Refused,  // malformed, too long, or it failed
        Reported, // it failed, and the running program tells the user why
        NoServer, // nobody listens at the path
        NoAnswer, // the connection closed or the time ran out before an answer came
    };

    static constexpr int kConnectTimeout = 2000; // milliseconds
    // Opening or printing a drawing may wait on the user (a message box), so be patient.
    static constexpr int kAnswerTimeout = 60000;

    // Blocking; for a thread without a running event loop, like start-up before it has one.
    static Result Send(const QString &path, const QString &command,
                       int answerTimeout = kAnswerTimeout);
    // Whether a program listens at the path.
    static bool IsServed(const QString &path);
};
