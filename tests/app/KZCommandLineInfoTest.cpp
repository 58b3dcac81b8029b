/*
 * Checks how program arguments become a start-up action, a shell command, a list of files and a
 * print target. One parameterised test runs a table of argument lists and compares action and
 * command separately because they can differ: an embedded start with a file has the command
 * FileOpen but the action NewDocument. The tests after it cover relative names, printer details
 * and the KZDDECommand list that Commands() builds from the files.
 */
#include "app/KZCommandLineInfo.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

struct CommandLineCase
{
    // Becomes the end of the test's name through the lambda under the table, so it must be unique
    // and hold only letters, digits and underscores.
    const char *name;
    QStringList arguments;
    KZCommandLineInfo::StartAction action;
    KZCommandLineInfo::ShellCommand command;
    // Files are expected here even where the action ignores them, as in the row that registers and
    // still keeps kA.
    QStringList files;
    // Both flags default to false, so a row can leave them out; embedded comes last, so a row that
    // sets it has to write perUser too.
    bool perUser = false;
    bool embedded = false;
};

class CommandLineTable : public ::testing::TestWithParam<CommandLineCase>
{
};

TEST_P(CommandLineTable, ParsesIntoWhatStartUpNeeds)
{
    const CommandLineCase &c = GetParam();
    const KZCommandLineInfo info = KZCommandLineInfo::Parse(c.arguments);
    EXPECT_EQ(info.Action(), c.action);
    EXPECT_EQ(info.GetShellCommand(), c.command);
    EXPECT_EQ(info.FileNames(), c.files);
    EXPECT_EQ(info.RegisterPerUser(), c.perUser);
    EXPECT_EQ(info.RunEmbedded(), c.embedded);
}

using Info = KZCommandLineInfo;
// Both paths are absolute and so come back unchanged. The space in kB checks that one argument
// stays one file.
const QString kA = QStringLiteral("/home/u/a.kzp");
const QString kB = QStringLiteral("/home/u/b c.kzp");

// A switch may start with / or - and must match as a whole: /Register.kzp is a file. Of two
// commands the last decides. An unknown switch leaves FileNew but turns the action into waiting,
// and printing without a file waits as well. After /pt the first argument is the file and the next
// three are printer, driver and port, so in the PrintTo row extra is dropped and kA is the one
// file.
INSTANTIATE_TEST_SUITE_P(
    Switches, CommandLineTable,
    ::testing::Values(
        CommandLineCase{"Empty", {}, Info::NewDocument, Info::FileNew, {}},
        CommandLineCase{"EmptyArgumentsOnly", {""}, Info::NewDocument, Info::FileNew, {}},
        CommandLineCase{
            "Embedding", {"-Embedding"}, Info::NewDocument, Info::FileNew, {}, false, true},
        CommandLineCase{"Automation", {"/automation"}, Info::NewDocument, Info::FileNew, {}},
        CommandLineCase{"EmbeddingWinsOverFile",
                        {"/Embedding", kA},
                        Info::NewDocument,
                        Info::FileOpen,
                        {kA},
                        false,
                        true},
        CommandLineCase{"Register", {"/Register"}, Info::RegisterShell, Info::AppRegister, {}},
        CommandLineCase{
            "RegserverAnyCase", {"-REGSERVER"}, Info::RegisterShell, Info::AppRegister, {}},
        CommandLineCase{"RegisterPerUser",
                        {"/RegisterPerUser"},
                        Info::RegisterShell,
                        Info::AppRegister,
                        {},
                        true},
        CommandLineCase{"RegserverPerUser",
                        {"-regserverperuser"},
                        Info::RegisterShell,
                        Info::AppRegister,
                        {},
                        true},
        CommandLineCase{
            "Unregister", {"/Unregister"}, Info::UnregisterShell, Info::AppUnregister, {}},
        CommandLineCase{
            "Unregserver", {"-Unregserver"}, Info::UnregisterShell, Info::AppUnregister, {}},
        CommandLineCase{"UnregisterPerUser",
                        {"/UnregisterPerUser"},
                        Info::UnregisterShell,
                        Info::AppUnregister,
                        {},
                        true},
        CommandLineCase{"LastCommandWins",
                        {"/Register", "/Unregister"},
                        Info::UnregisterShell,
                        Info::AppUnregister,
                        {}},
        CommandLineCase{
            "RegisterIgnoresFile", {"/Register", kA}, Info::RegisterShell, Info::AppRegister, {kA}},
        CommandLineCase{"DdeWaits", {"/dde"}, Info::WaitForCommands, Info::FileDDE, {}},
        CommandLineCase{
            "UnknownSwitchWaits", {"-nonsense"}, Info::WaitForCommands, Info::FileNew, {}},
        CommandLineCase{"FileOpens", {kA}, Info::OpenDocuments, Info::FileOpen, {kA}},
        CommandLineCase{"EveryFileOpens", {kA, kB}, Info::OpenDocuments, Info::FileOpen, {kA, kB}},
        CommandLineCase{
            "DdeWithFileOpens", {"/dde", kA}, Info::OpenDocuments, Info::FileOpen, {kA}},
        CommandLineCase{"RootFileNamedLikeSwitch",
                        {"/Register.kzp"},
                        Info::OpenDocuments,
                        Info::FileOpen,
                        {"/Register.kzp"}},
        CommandLineCase{"PrintAfterFile", {kA, "/p"}, Info::PrintDocuments, Info::FilePrint, {kA}},
        CommandLineCase{
            "PrintWithoutFileWaits", {"-p"}, Info::WaitForCommands, Info::FilePrint, {}},
        CommandLineCase{"PrintTo",
                        {"/pt", kA, "Printer", "Driver", "Port", "extra"},
                        Info::PrintDocuments,
                        Info::FilePrintTo,
                        {kA}}),
    [](const ::testing::TestParamInfo<CommandLineCase> &info) { return info.param.name; });

TEST(KZCommandLineInfoTest, RelativeFileNamesBecomeAbsolute)
{
    const KZCommandLineInfo info = KZCommandLineInfo::Parse({QStringLiteral("sub/a.kzp")});
    EXPECT_EQ(info.FileNames(), QStringList{QDir::current().absoluteFilePath("sub/a.kzp")});
}

TEST(KZCommandLineInfoTest, PrintToKeepsPrinterDriverAndPortAsGiven)
{
    const KZCommandLineInfo info =
        KZCommandLineInfo::Parse({"-pt", kA, "Office Printer", "winspool", "lpt1"});
    EXPECT_EQ(info.PrinterName(), "Office Printer");
    EXPECT_EQ(info.DriverName(), "winspool");
    EXPECT_EQ(info.PortName(), "lpt1");
}

TEST(KZCommandLineInfoTest, CommandsCarryTheFilesOfOpenAndPrintOnly)
{
    using Command = KZDDECommand;
    EXPECT_EQ(KZCommandLineInfo::Parse({kA, kB}).Commands(),
              (std::vector<Command>{{Command::Open, kA}, {Command::Open, kB}}));
    EXPECT_EQ(KZCommandLineInfo::Parse({"/p", kA, kB}).Commands(),
              (std::vector<Command>{{Command::Print, kA}, {Command::Print, kB}}));
    // Driver and port were not given and come out as empty strings, so the list still has three
    // entries.
    EXPECT_EQ(KZCommandLineInfo::Parse({"/pt", kA, "P"}).Commands(),
              (std::vector<Command>{{Command::PrintTo, kA, {"P", "", ""}}}));

    // These yield no commands although two of them carry kA: an embedded start and a registration
    // do not open files. The first entry is written as QStringList{} because bare braces alone
    // would give the loop no type.
    for (const QStringList &arguments :
         {QStringList{}, {"/Embedding", kA}, {"/Register", kA}, {"/dde"}, {"/p"}})
        EXPECT_TRUE(KZCommandLineInfo::Parse(arguments).Commands().empty())
            << arguments.join(' ').toStdString();
}

} // namespace
