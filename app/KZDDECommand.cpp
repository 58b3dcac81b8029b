/*
 * Turns the shell's command text into a checked command and back. Parse() lets a Scanner walk the
 * text once, looks the verb up in kVerbs, collects the quoted arguments and tests their number
 * against the verb's limits before it builds a command. ToString() writes the same grammar, with
 * Quoted() doubling the quotes that the Scanner later joins again.
 */
#include "app/KZDDECommand.h"

#include <array>

namespace {

struct VerbName
{
    KZDDECommand::Verb verb;
    const char *name;
    // Both limits count the file name: the 2 to 4 of printto are the file, the printer and up to
    // two more.
    qsizetype minArguments;
    qsizetype maxArguments;
};

constexpr std::array<VerbName, 3> kVerbs = {{
    {KZDDECommand::Open, "open", 1, 1},
    {KZDDECommand::Print, "print", 1, 1},
    {KZDDECommand::PrintTo, "printto", 2, 4},
}};

const VerbName *FindVerb(QStringView name)
{
    for (const VerbName &verb : kVerbs) {
        if (name.compare(QLatin1String(verb.name), Qt::CaseInsensitive) == 0)
            return &verb;
    }
    return nullptr;
}

const VerbName &NameOf(KZDDECommand::Verb verb)
{
    for (const VerbName &name : kVerbs) {
        if (name.verb == verb)
            return name;
    }
    // Reached only by a value outside the enum, since the table has a row for each verb.
    return kVerbs.front();
}

QString Quoted(const QString &argument)
{
    QString text = argument;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Reads the command grammar left to right; any deviation fails the whole command.
class Scanner
{
public:
    explicit Scanner(QStringView text) : m_text(text) {}

    void SkipBlanks()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == u' ' || m_text[m_pos] == u'\t'))
            ++m_pos;
    }
    bool Take(char16_t c)
    {
        SkipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // Takes letters only. Without one the result is empty, which FindVerb() matches to nothing.
    QStringView Word()
    {
        SkipBlanks();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos].isLetter())
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }
    // Blanks before the opening quote are skipped, those inside are kept. At each quote the next
    // character decides: in "a""b" the pair adds one quote and gives a"b, while a quote followed
    // by anything else ends the argument.
    std::optional<QString> QuotedArgument()
    {
        if (!Take(u'"'))
            return std::nullopt;
        QString argument;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos++];
            if (c != u'"') {
                argument += c;
                continue;
            }
            if (m_pos < m_text.size() && m_text[m_pos] == u'"') {
                argument += c;
                ++m_pos;
                continue;
            }
            return argument;
        }
        return std::nullopt; // no closing quote
    }
    bool AtEnd()
    {
        SkipBlanks();
        return m_pos == m_text.size();
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace

KZDDECommand::KZDDECommand(Verb verb, const QString &fileName, const QStringList &printTarget)
    : m_verb(verb), m_fileName(fileName)
{
    // Open and Print drop any print target, so it can neither make two such commands unequal nor
    // reach the text of ToString().
    if (verb != PrintTo)
        return;
    m_printTarget = printTarget.mid(0, 3);
    if (m_printTarget.isEmpty())
        m_printTarget.append(QString()); // printto always names a printer, if only ""
}

std::optional<KZDDECommand> KZDDECommand::Parse(QStringView text)
{
    if (text.size() > kMaxLength)
        return std::nullopt;

    Scanner scanner(text);
    if (!scanner.Take(u'['))
        return std::nullopt;
    const VerbName *verb = FindVerb(scanner.Word());
    if (!verb || !scanner.Take(u'('))
        return std::nullopt;

    QStringList arguments;
    // At least one argument must be read, so [open()] fails here and arguments.front() below has
    // something to return.
    do {
        std::optional<QString> argument = scanner.QuotedArgument();
        if (!argument)
            return std::nullopt;
        arguments.append(*argument);
    } while (scanner.Take(u','));

    if (!scanner.Take(u')') || !scanner.Take(u']') || !scanner.AtEnd())
        return std::nullopt;
    if (arguments.size() < verb->minArguments || arguments.size() > verb->maxArguments)
        return std::nullopt;
    if (arguments.front().isEmpty())
        return std::nullopt;
    return KZDDECommand(verb->verb, arguments.front(), arguments.mid(1));
}

QString KZDDECommand::ToString() const
{
    QString text = QLatin1Char('[') + QLatin1String(NameOf(m_verb).name) + QLatin1Char('(') +
                   Quoted(m_fileName);
    for (const QString &argument : m_printTarget)
        text += QLatin1Char(',') + Quoted(argument);
    return text + QLatin1String(")]");
}
