#pragma once

#include "app/KZDDECommand.h"

#include <QString>
#include <QStringList>

#include <vector>

// The command line as start-up reads it. Switches follow "-" or "/", compared without regard
// to case; since every absolute path begins with "/", an argument after "/" is a switch only
// when it names a known one. Other arguments are file names, made absolute against the
// current folder so that a running program can open them, or for "pt" the file, printer,
// driver and port in that order.
class KZCommandLineInfo
{
public:
    // The shell command the switches ask for; the last one given wins.
    enum ShellCommand {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister
    };

    // What start-up does with the command line.
    enum StartAction {
        NewDocument,     // blank document, window shown, start-up services run
        OpenDocuments,   // the files open and the window shows; no start-up services
        PrintDocuments,  // the files print with the window hidden, then the program ends
        WaitForCommands, // window hidden until a shell command arrives; no start-up services
        RegisterShell,   // install the file types, then end without a window
        UnregisterShell, // remove them, then end without a window
    };

    // The arguments after the program's own name.
    static KZCommandLineInfo Parse(const QStringList &arguments);

    StartAction Action() const;
    // The shell commands that carry the files of OpenDocuments and PrintDocuments (none for the
    // other actions): given to a running program, or run by this one when it is the first.
    std::vector<KZDDECommand> Commands() const;

    ShellCommand GetShellCommand() const { return m_shellCommand; }
    bool RunEmbedded() const { return m_runEmbedded; }
    bool RunAutomated() const { return m_runAutomated; }
    // The "PerUser" forms: the user's own folders rather than the system's.
    bool RegisterPerUser() const { return m_registerPerUser; }
    const QStringList &FileNames() const { return m_fileNames; }
    const QString &PrinterName() const { return m_printerName; }
    const QString &DriverName() const { return m_driverName; }
    const QString &PortName() const { return m_portName; }

private:
    bool ParseSwitch(const QString &name);

    ShellCommand m_shellCommand = FileNew;
    bool m_empty = true;
    bool m_runEmbedded = false;
    bool m_runAutomated = false;
    bool m_registerPerUser = false;
    QStringList m_fileNames;
    QString m_printerName;
    QString m_driverName;
    QString m_portName;
};
