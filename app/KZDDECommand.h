#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// One of the shell's commands for a drawing file, in the text form the shell sends:
// [open("path")], [print("path")] or [printto("path","printer","driver","port")]. A quote
// inside an argument is written twice, so that every file name can be carried.
class KZDDECommand
{
public:
    enum Verb { Open, Print, PrintTo };

    // Commands of 520 characters or more are refused, never cut.
    static constexpr int kMaxLength = 519;

    // printto takes the printer, and optionally its driver and port, after the file.
    KZDDECommand(Verb verb, const QString &fileName, const QStringList &printTarget = {});

    // Nothing for bad quoting, an unknown verb, a wrong number of arguments, an empty file
    // name, text after the closing bracket or a text longer than kMaxLength.
    static std::optional<KZDDECommand> Parse(QStringView text);
    QString ToString() const;

    Verb GetVerb() const { return m_verb; }
    const QString &FileName() const { return m_fileName; }
    QString PrinterName() const { return m_printTarget.value(0); }
    QString DriverName() const { return m_printTarget.value(1); }
    QString PortName() const { return m_printTarget.value(2); }

    bool operator==(const KZDDECommand &other) const = default;

private:
    Verb m_verb;
    QString m_fileName;
    QStringList m_printTarget; // printer, driver, port: 1 to 3 for PrintTo, else none
};
