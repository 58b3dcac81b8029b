/*
 * Sorts the program's arguments into switches and parameters, then derives from them what the
 * start has to do. Parse fills the object in one pass and settles the file names afterwards;
 * Action reduces the result to one start action, and Commands builds on Action to list the files
 * to open or print. The last two only read, so they can be called repeatedly and in either order.
 */
#include "app/KZCommandLineInfo.h"

#include <QDir>

#include <array>

namespace {

enum SwitchKind { Command, Embedding, Automation };

struct Switch
{
    const char *name;
    SwitchKind kind;
    KZCommandLineInfo::ShellCommand command;
    bool perUser;
};

// Names are compared whole and without regard to case, so "pt" is not mistaken for "p" and the
// order of rows is free. The count must match the rows, since a spare one would have a null name.
constexpr std::array<Switch, 13> kSwitches = {{
    {"p", Command, KZCommandLineInfo::FilePrint, false},
    {"pt", Command, KZCommandLineInfo::FilePrintTo, false},
    {"dde", Command, KZCommandLineInfo::FileDDE, false},
    {"Register", Command, KZCommandLineInfo::AppRegister, false},
    {"Regserver", Command, KZCommandLineInfo::AppRegister, false},
    {"RegisterPerUser", Command, KZCommandLineInfo::AppRegister, true},
    {"RegserverPerUser", Command, KZCommandLineInfo::AppRegister, true},
    {"Unregister", Command, KZCommandLineInfo::AppUnregister, false},
    {"Unregserver", Command, KZCommandLineInfo::AppUnregister, false},
    {"UnregisterPerUser", Command, KZCommandLineInfo::AppUnregister, true},
    {"UnregserverPerUser", Command, KZCommandLineInfo::AppUnregister, true},
    {"Embedding", Embedding, KZCommandLineInfo::FileNew, false},
    {"Automation", Automation, KZCommandLineInfo::FileNew, false},
}};

const Switch *FindSwitch(const QString &name)
{
    for (const Switch &entry : kSwitches) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

} // namespace

KZCommandLineInfo KZCommandLineInfo::Parse(const QStringList &arguments)
{
    KZCommandLineInfo info;
    QStringList parameters;
    for (const QString &argument : arguments) {
        if (argument.isEmpty())
            continue;
        // Even an unknown switch counts as an argument, so a start with just "-x" ends in
        // WaitForCommands and not in a new document.
        info.m_empty = false;
        // A slash also begins an absolute path, so "/home/plan" is tried as a switch and, being
        // none, kept as a parameter. A word after a dash is never kept.
        if (argument.startsWith(QLatin1Char('-'))) {
            info.ParseSwitch(argument.mid(1)); // unknown switches are ignored
        } else if (!argument.startsWith(QLatin1Char('/')) || !info.ParseSwitch(argument.mid(1))) {
            parameters.append(argument);
        }
    }

    // Decided after the loop, so the switch may stand anywhere: "plan -pt A B C" gives the file
    // plan, printer A, driver B and port C. takeFirst moves the printer to index 0, and value
    // gives an empty text for a missing parameter.
    if (info.m_shellCommand == FilePrintTo) {
        if (!parameters.isEmpty())
            info.m_fileNames.append(QDir::current().absoluteFilePath(parameters.takeFirst()));
        info.m_printerName = parameters.value(0);
        info.m_driverName = parameters.value(1);
        info.m_portName = parameters.value(2);
    } else {
        for (const QString &parameter : parameters)
            info.m_fileNames.append(QDir::current().absoluteFilePath(parameter));
    }
    // Files named without a print switch open, the shell's own "dde" start included.
    if ((info.m_shellCommand == FileNew || info.m_shellCommand == FileDDE) &&
        !info.m_fileNames.isEmpty())
        info.m_shellCommand = FileOpen;
    return info;
}

bool KZCommandLineInfo::ParseSwitch(const QString &name)
{
    const Switch *entry = FindSwitch(name);
    if (!entry)
        return false;
    switch (entry->kind) {
    case Command:
        // Both fields are set together, so the last command switch wins completely:
        // "/RegisterPerUser /p" leaves no per-user mark behind.
        m_shellCommand = entry->command;
        m_registerPerUser = entry->perUser;
        break;
    case Embedding:
        m_runEmbedded = true;
        break;
    case Automation:
        m_runAutomated = true;
        break;
    }
    return true;
}

KZCommandLineInfo::StartAction KZCommandLineInfo::Action() const
{
    // These flags outrank a command switch or file names, whatever their order in the arguments.
    if (m_runEmbedded || m_runAutomated)
        return NewDocument;
    switch (m_shellCommand) {
    case AppUnregister:
        return UnregisterShell;
    case AppRegister:
        return RegisterShell;
    case FileOpen:
        return OpenDocuments;
    case FilePrint:
    case FilePrintTo:
        // A print switch without a file falls through to the end, where m_empty is false and the
        // program waits.
        if (!m_fileNames.isEmpty())
            return PrintDocuments;
        break;
    case FileNew:
    case FileDDE:
        break;
    }
    return m_empty ? NewDocument : WaitForCommands;
}

std::vector<KZDDECommand> KZCommandLineInfo::Commands() const
{
    std::vector<KZDDECommand> commands;
    const StartAction action = Action();
    if (action != OpenDocuments && action != PrintDocuments)
        return commands;
    if (m_shellCommand == FilePrintTo) {
        // front() has a file here, because Action answers PrintDocuments only when the list is not
        // empty.
        commands.emplace_back(KZDDECommand::PrintTo, m_fileNames.front(),
                              QStringList{m_printerName, m_driverName, m_portName});
        return commands;
    }
    const KZDDECommand::Verb verb =
        action == OpenDocuments ? KZDDECommand::Open : KZDDECommand::Print;
    for (const QString &fileName : m_fileNames)
        commands.emplace_back(verb, fileName);
    return commands;
}
