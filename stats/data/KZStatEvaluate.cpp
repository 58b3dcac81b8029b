/*
 * Compiles a formula into postfix, the order in which a stack can evaluate it. Compile runs the
 * stages over shared members: Tokenize cuts the text into codes, InsertImplicitArguments fills in
 * omitted arguments, ConvertToPostfix reorders m_tokens into m_postfix, and CheckValueCounts makes
 * sure that one value would remain. A stage runs just when those before it succeeded, and the
 * first failure is kept with its position in the text. Several tests compare codes by range, so
 * the numeric order of the codes matters.
 */
#include "stats/data/KZStatEvaluate.h"

#include "platform/KZLocale.h"
#include "stats/data/KZStatEvaluateCodes.h"
#include "typeset/KZMathStrDisplay.h"
#include "typeset/KZSOptions.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <optional>

namespace {

using namespace KZStatCode;

struct Keyword
{
    const char *text;
    int code;
};

// Several words give one code: the first of them names the function in messages.
constexpr Keyword kKeywords[] = {
    {"*", Multiply}, {"/", Divide}, {"+", Plus}, {"-", Minus}, {"^", Power}, {"(", Open},
    {")", Close}, {"=", Equals}, {">", Greater}, {"<", Less}, {";", Semicolon},
    {"@", Row}, {"ROW", Row}, {"SIN", Sin}, {"COS", Cos}, {"TAN", Tan}, {"ASIN", Asin},
    {"ACOS", Acos}, {"ATAN", Atan}, {"ABS", Abs}, {"GINT", Gint}, {"EXP", Exp}, {"LN", Ln},
    {"LOG", Log}, {"SQRT", Sqrt}, {"SR", Sqrt}, {"COSH", Cosh}, {"SINH", Sinh},
    {"TANH", Tanh}, {"SEC", Sec}, {"COSEC", Cosec}, {"COT", Cot}, {"FISHER", Fisher},
    {"NORMAL", Normal}, {"NORMP", Normal}, {"ZSCORE", ZScore}, {"INC", Inc}, {"RAND", Rand},
    {"NORMQ", NormQ}, {"NORMPDF", NormPdf}, {"RANDBETWEEN", RandBetween},
    {"STANDARDIZE", Standardize}, {"STANDARDISE", Standardize}, {"MPA", Mpa},
    {"SORTCOL", SortCol}, {"SORTCOLA", SortCol}, {"SORTCOLD", SortColD},
    {"DEVIATION", Deviation}, {"FREQTABLE", FreqTable}, {"RANDNORMAL", RandNormal},
    {"ROUND", Round}, {"SORT", Sort}, {"SORTA", Sort}, {"SORTD", SortD}, {"RANKA", RankA},
    {"RANK", Rank}, {"RANKD", Rank}, {"PERCENTILE", Percentile}, {"STANINE", Stanine},
    {"DECILE", Decile}, {"CUMFREQTABLE", CumFreqTable}, {"GROUP", Group}, {"GROUPN", Group},
    {"GROUPW", GroupW}, {"GROUPE", GroupE}, {"RANDBINOMIAL", RandBinomial},
    {"RANDHYPERGEOMETRIC", RandHypergeometric}, {"RANDGEOMETRIC", RandGeometric},
    {"RANDBERNOULLI", RandBernoulli}, {"RANDNEGBINOMIAL", RandNegBinomial},
    {"PREDICTX", PredictX}, {"PREDICTY", PredictY}, {"PREDICT", PredictY},
    {"RESIDUALX", ResidualX}, {"RESIDUALY", ResidualY}, {"RESIDUAL", ResidualY},
    {"SEASONALISE", Seasonalise}, {"BIDATAGEN", BiDataGen}, {"FIBONACCI", Fibonacci},
    {"TRIBONACCI", Tribonacci}, {"TRIANGULAR", Triangular}, {"TSDGEN", TsdGen},
};

// Column letter A to Z to its code.
constexpr std::array<int, 26> kColumnCodes = {40, 41, 42, 43, 29, 44, 45, 46, 47,
                                              48, 49, 50, 51, 52, 53, 54, 60, 32,
                                              55, 30, 56, 57, 58, 1,  31, 59};

constexpr char16_t kPiByte = 0xCD;
constexpr char16_t kGreaterOrEqualByte = 0xB3;
constexpr char16_t kLessOrEqualByte = 0xA3;
constexpr char16_t kAcuteByte = 0xB4;
// Appended to the text by Tokenize, so that the last run of characters also meets a change of
// class and is written out.
constexpr char16_t kEndMark = 0x01;

// A token ends where the class changes. A lone letter is FirstLetterClass and turns into WordClass
// when another letter follows. The minus has a class of its own because it can be a sign or an
// operator.
enum CharClass {
    DigitClass = 1,
    OperatorClass = 2,
    FirstLetterClass = 3,
    WordClass = 4,
    StartEndClass = 5,
    OpenClass = 6,
    CloseClass = 7,
    MinusClass = 8,
    SeparatorClass = 9,
};

QString Tr(const char *text)
{
    return QCoreApplication::translate("KZStatEvaluate", text);
}

} // namespace

namespace KZStatCode {

int ColumnIndex(int code)
{
    // Read for every item of every row: a table by code.
    static constexpr auto byCode = [] {
        // The inverse of kColumnCodes: code 40 gives 0 for A and code 1 gives 23 for X, while a
        // code of no letter gives -1. ColumnQ is the highest letter code; a higher one would index
        // outside the table and stop the build.
        std::array<int, ColumnQ + 1> table{};
        table.fill(-1);
        for (size_t i = 0; i < kColumnCodes.size(); ++i)
            table[size_t(kColumnCodes[i])] = int(i);
        return table;
    }();
    return code >= 0 && code <= ColumnQ ? byCode[size_t(code)] : -1;
}

bool IsOperand(int code)
{
    // The letters lie in three stretches: X at 1, then E, T, Y and R from 29 to 32, and the rest
    // from 40 to 60. A renumbered code has to stay inside them.
    return code == ColumnX || code == Number || (code >= Pi && code <= ColumnR) ||
           (code >= ColumnA && code <= ColumnQ) || code == Row;
}

bool IsRelation(int code)
{
    return code == Equals || code == Greater || code == Less || code == GreaterOrEqual ||
           code == LessOrEqual;
}

int ArgumentCount(int code)
{
    if (IsOperand(code) || code == Implicit)
        return 0;
    switch (code) {
    case Multiply:
    case Divide:
    case Plus:
    case Minus:
    case Power:
    case Round:
    case Mpa:
    case Group:
    case GroupW:
    case RandBernoulli:
    case RandGeometric:
    case Seasonalise:
        return 2;
    case Standardize:
    case Inc:
    case Fibonacci:
    case RandBetween:
    case RandNormal:
    case RandBinomial:
    case RandNegBinomial:
    case PredictX:
    case PredictY:
    case ResidualX:
    case ResidualY:
        return 3;
    case Tribonacci:
    case RandHypergeometric:
        return 4;
    case BiDataGen:
    case TsdGen:
        return 9;
    default:
        break;
    }
    // -1 marks codes that are no function. Relations are among them, and CheckValueCounts gives
    // them their two values itself. The codes left over, such as Sin, take one.
    if (IsRelation(code) || code == Open || code == Close || code == Separator ||
        code == Semicolon || code == End)
        return -1;
    return 1;
}

bool IsWholeColumn(int code)
{
    // A range with exceptions: a code added between ZScore and TsdGen counts as a whole-column
    // function until it is excluded here.
    return code >= ZScore && code <= TsdGen && code != NormQ && code != NormPdf &&
           code != Round && code != Implicit && code != Row;
}

} // namespace KZStatCode

KZStatFormulaSyntax KZStatFormulaSyntax::FromOptions()
{
    // Making the options builds all their preset lists, and a grid asks at every edit; their
    // separators follow the locale's decimal separator, so they are read once for each.
    struct Kept
    {
        QChar localeDecimal;
        KZStatFormulaSyntax syntax;
    };
    thread_local std::optional<Kept> kept;
    const QChar localeDecimal = KZLocale::Current().DecimalSeparator();
    if (kept && kept->localeDecimal == localeDecimal)
        return kept->syntax;
    const KZSOptions options(2);
    KZStatFormulaSyntax syntax;
    const QString decimal = options.DecimalPoint.GetValue();
    const QString separator = options.Separator.GetValue();
    // An empty option leaves the syntax's default separator in place.
    if (!decimal.isEmpty())
        syntax.decimalSeparator = decimal.front();
    if (!separator.isEmpty())
        syntax.argumentSeparator = separator.front();
    kept = Kept{localeDecimal, syntax};
    return syntax;
}

int KZStatEvaluate::TokenCode(const QString &text)
{
    const QString upper = text.toUpper();
    // Single characters are settled before the keywords: a letter is a column, so x gives the code
    // of column X. End as a result means that nothing matched.
    if (upper.size() == 1) {
        const QChar c = upper.front();
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            return kColumnCodes[size_t(c.unicode() - 'A')];
        if (c == QChar(kPiByte))
            return Pi;
        if (c == QChar(kGreaterOrEqualByte))
            return GreaterOrEqual;
        if (c == QChar(kLessOrEqualByte))
            return LessOrEqual;
    }
    for (const Keyword &keyword : kKeywords) {
        if (upper == QLatin1String(keyword.text))
            return keyword.code;
    }
    return End;
}

KZStatEvaluate::KZStatEvaluate(KZStatFormulaSyntax syntax)
    : m_syntax(syntax)
{
}

void KZStatEvaluate::SetFormula(const QString &formula)
{
    m_formula = formula;
}

void KZStatEvaluate::Fail(const QString &message, int position)
{
    // One mistake can bring on others further along, so the first message is the one that stays.
    if (!m_compileResult.ok)
        return;
    m_compileResult = KZStatCompileResult{false, message, position};
}

KZStatCompileResult KZStatEvaluate::Compile()
{
    m_compileResult = KZStatCompileResult{true, QString(), 0};
    m_tokens.clear();
    m_postfix.clear();
    m_states.clear();
    m_tablesBuilt = false;
    Tokenize(m_formula);
    if (m_compileResult.ok)
        InsertImplicitArguments();
    // Checked again because InsertImplicitArguments adds tokens without looking at the limit that
    // Tokenize keeps.
    if (m_compileResult.ok && int(m_tokens.size()) > kMaxTokens)
        Fail(Tr("The formula is too long."), 0);
    if (m_compileResult.ok)
        ConvertToPostfix();
    if (m_compileResult.ok)
        CheckValueCounts();
    // A failed formula leaves nothing to evaluate, not a part of itself. m_states then gets one
    // element for each postfix item, so both vectors share their indices.
    if (!m_compileResult.ok)
        m_postfix.clear();
    m_states.resize(m_postfix.size());
    return m_compileResult;
}

namespace {

// The class of an upper-cased character, given the class of the character before it.
int ClassOf(QChar c, int before, const KZStatFormulaSyntax &syntax)
{
    // The argument separator is tested first, so that a semicolon chosen for it is not taken for
    // an operator.
    if (c == syntax.argumentSeparator)
        return SeparatorClass;
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == syntax.decimalSeparator)
        return DigitClass;
    switch (c.unicode()) {
    case '+':
    case '*':
    case '/':
    case '^':
    case '>':
    case '=':
    case '<':
    case ';':
    case kAcuteByte:
    case kGreaterOrEqualByte:
    case kLessOrEqualByte:
        return OperatorClass;
    case '(':
        return OpenClass;
    case ')':
        return CloseClass;
    case '-':
        return MinusClass;
    case kEndMark:
        return StartEndClass;
    default:
        break;
    }
    const bool letter = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        c == QLatin1Char('@') || c == QChar(kPiByte);
    if (letter && before != FirstLetterClass && before != WordClass)
        return FirstLetterClass;
    return WordClass;
}

bool IsIn(int value, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

} // namespace

void KZStatEvaluate::Tokenize(const QString &text)
{
    // A run of one class collects in token and is written out when another class begins. "2A+1"
    // gives 2, an inserted *, A, + and 1, the last of them written out at the end mark.
    const QString upper = text.toUpper() + QChar(kEndMark);
    auto push = [this](int code, int position, int length, double value = 0) {
        if (int(m_tokens.size()) >= kMaxTokens) {
            Fail(Tr("The formula is too long."), position);
            return;
        }
        m_tokens.push_back(KZStatFormulaToken{code, value, position, length});
    };
    auto unknown = [this, &text](int position, int length) {
        Fail(Tr("The formula has an unknown name \"%1\".").arg(text.mid(position, length)),
             position);
    };

    QString token;
    int start = 0;
    int before = StartEndClass;
    for (int i = 0; i < upper.size() && m_compileResult.ok; ++i) {
        const QChar c = upper[i];
        const bool end = i == upper.size() - 1;
        const int cls = c == QLatin1Char(' ') ? before : ClassOf(c, before, m_syntax);
        if ((cls == before || before == StartEndClass) && cls != SeparatorClass &&
            before != SeparatorClass) {
            token += c;
            if (before == StartEndClass && c != QLatin1Char(' '))
                before = cls;
            continue;
        }
        QString next(c);
        int nextStart = i;
        switch (before) {
        case DigitClass: {
            QString number = token.trimmed();
            number.replace(m_syntax.decimalSeparator, QLatin1Char('.'));
            const double value = MathStrToValue(number);
            if (number.count(QLatin1Char('.')) > 1 || !IsStatNumber(value)) {
                Fail(Tr("The formula has an unreadable number \"%1\".")
                         .arg(text.mid(start, token.size())),
                     start);
                break;
            }
            // "A,2" where "," is the decimal separator reads as A and 0.2 side by side.
            if (token.startsWith(m_syntax.decimalSeparator) && !m_tokens.empty() &&
                (IsOperand(m_tokens.back().code) || m_tokens.back().code == Close) &&
                m_syntax.decimalSeparator == QLatin1Char(',')) {
                Fail(Tr("Arguments are separated by \"%1\".").arg(m_syntax.argumentSeparator),
                     start);
                break;
            }
            push(Number, start, int(token.size()), value);
            // A number directly before a letter, a word or "(" multiplies: 2A reads as 2*A. The
            // inserted token has length 0, since no character stands for it.
            if (!IsIn(cls, {OperatorClass, MinusClass, SeparatorClass}) &&
                c != QLatin1Char(')') && !end)
                push(Multiply, i, 0);
            break;
        }
        case OperatorClass: {
            const QString run = token.trimmed();
            const int code = TokenCode(run);
            // Comes before the result of the lookup is used, as ";" is a keyword and would
            // otherwise pass. A run of several signs such as "+*" matches no keyword and is
            // reported whole.
            if (run.contains(QLatin1Char(';')))
                Fail(Tr("Arguments are separated by \"%1\".").arg(m_syntax.argumentSeparator),
                     start + int(token.indexOf(QLatin1Char(';'))));
            else if (code == End)
                unknown(start, int(token.size()));
            else
                push(code, start, int(token.size()));
            break;
        }
        case FirstLetterClass:
            // The letter begins a longer name. Going on here skips the reset at the end of the
            // loop, which keeps the letter and its start position for the word.
            if (cls == WordClass) {
                token += c;
                before = WordClass;
                continue;
            }
            push(TokenCode(token.trimmed()), start, 1);
            break;
        case WordClass: {
            const int code = TokenCode(token);
            if (code == End)
                unknown(start, int(token.size()));
            else
                push(code, start, int(token.size()));
            break;
        }
        case OpenClass:
        case CloseClass:
            for (int k = 0; k < token.size(); ++k) {
                if (token[k] != QLatin1Char(' '))
                    push(before == OpenClass ? Open : Close, start + k, 1);
            }
            // (A)(B) multiplies. A name or number right after ")" gets no operator, which leaves
            // the second value that CheckValueCounts rejects.
            if (before == CloseClass && cls == OpenClass)
                push(Multiply, i, 0);
            break;
        case MinusClass: {
            // After a value the minus subtracts; elsewhere (also after a separator or a
            // function name) it is a sign.
            const bool subtracts = !m_tokens.empty() && (IsOperand(m_tokens.back().code) ||
                                                         m_tokens.back().code == Close);
            if (cls == DigitClass) {
                // A-2 writes Minus. In 3*-2 the sign joins the digits instead, and the run
                // restarts at the minus, so -2 is read as one number.
                if (subtracts) {
                    push(Minus, start, 1);
                } else {
                    next = QLatin1Char('-') + next;
                    nextStart = start;
                }
            } else if (IsIn(cls, {FirstLetterClass, WordClass, OpenClass})) {
                if (subtracts) {
                    push(Minus, start, 1);
                } else {
                    // A sign before a name or a bracket becomes -1 and a multiplication: -SIN(A)
                    // reads as -1*SIN(A).
                    push(Number, start, 1, -1);
                    push(Multiply, start, 0);
                }
            } else {
                Fail(Tr("\"-\" needs 2 values."), start);
            }
            break;
        }
        case SeparatorClass:
            push(Separator, start, 1);
            break;
        default:
            break;
        }
        token = next;
        start = nextStart;
        before = cls;
    }
    if (m_compileResult.ok && m_tokens.empty())
        Fail(Tr("The formula is empty."), 0);
}

void KZStatEvaluate::InsertImplicitArguments()
{
    auto insert = [this](size_t at, int code) {
        // An inserted token takes the position of the token it goes before, or the end of the
        // text, so that a message about it has a place to point at.
        const int position = at < m_tokens.size() ? m_tokens[at].position : int(m_formula.size());
        m_tokens.insert(m_tokens.begin() + ptrdiff_t(at), KZStatFormulaToken{code, 0, position, 0});
    };
    for (size_t f = 0; f < m_tokens.size(); ++f) {
        const int code = m_tokens[f].code;
        int expected = 0;
        if (code == Group || code == Seasonalise)
            expected = 2;
        else if (code >= PredictX && code <= ResidualY)
            expected = 3;
        else
            continue;
        // The token after the function is taken to be its bracket.
        size_t i = f + 2;
        int counted = 0;
        while (counted < expected && i < m_tokens.size()) {
            const int at = m_tokens[i].code;
            // In GROUP(A) the ")" arrives with one argument counted, so a separator and an
            // Implicit are put before it. In GROUP() the first Implicit is followed by a
            // separator, and the next round adds the second.
            if (at == Close) {
                if (counted > 0 && m_tokens[i - 1].code != Separator)
                    insert(i++, Separator);
                insert(i++, Implicit);
                ++counted;
                if (counted < expected)
                    insert(i++, Separator);
            } else if (at == Separator) {
                // A separator where an argument should begin means that one was left out, as in
                // GROUP(,5). i moves past both the new Implicit and the separator.
                insert(i, Implicit);
                ++counted;
                i += 2;
            } else {
                ++counted;
                ++i;
                if (i < m_tokens.size() && m_tokens[i].code == Separator)
                    ++i;
            }
        }
    }
}

void KZStatEvaluate::ConvertToPostfix()
{
    // Brackets must pair before the conversion reads them.
    std::vector<int> open;
    for (const KZStatFormulaToken &token : m_tokens) {
        if (token.code == Open) {
            open.push_back(token.position);
        } else if (token.code == Close) {
            if (open.empty()) {
                Fail(Tr("The brackets in the formula do not match."), token.position);
                return;
            }
            open.pop_back();
        }
    }
    if (!open.empty()) {
        Fail(Tr("The brackets in the formula do not match."), open.back());
        return;
    }

    // An empty stack pops as End, which also stands for its bottom.
    std::vector<KZStatFormulaToken> stack;
    auto pop = [&stack]() {
        if (stack.empty())
            return KZStatFormulaToken{};
        const KZStatFormulaToken top = stack.back();
        stack.pop_back();
        return top;
    };
    auto pushBack = [&stack](const KZStatFormulaToken &token) {
        if (token.code != End)
            stack.push_back(token);
    };
    // Writes every code down to a "(" or the bottom, and gives the code that stopped.
    auto writeDownToOpen = [&]() {
        for (;;) {
            const KZStatFormulaToken top = pop();
            if (top.code == End || top.code == Open)
                return top;
            m_postfix.push_back(top);
        }
    };
    for (const KZStatFormulaToken &token : m_tokens) {
        const int code = token.code;
        if (IsOperand(code)) {
            // Operands go straight out while operators wait on the stack: 2+3*4 becomes 2 3 4 * +,
            // because the * finds the + on top and leaves it there.
            m_postfix.push_back(token);
        } else if (code == Plus || code == Minus) {
            // Plus and minus bind more loosely than the other arithmetic signs, so whatever waits
            // above the last "(" goes out first. The bracket itself is put back for its ")".
            pushBack(writeDownToOpen());
            stack.push_back(token);
        } else if (code == Multiply || code == Divide) {
            for (;;) {
                const KZStatFormulaToken top = pop();
                // A waiting sign of equal or higher rank goes out before the new one, which groups
                // 8/4/2 from the left as (8/4)/2.
                if (top.code != Multiply && top.code != Divide && top.code != Power) {
                    pushBack(top);
                    break;
                }
                m_postfix.push_back(top);
            }
            stack.push_back(token);
        } else if (code == Close) {
            writeDownToOpen();
            // The code beneath the bracket is a function when it lies above Power: SIN(A+1)
            // becomes A 1 + SIN. In 2*(3+4) it is the multiplication, which goes back to wait for
            // its turn.
            const KZStatFormulaToken function = pop();
            if (function.code > Power && function.code != Open && function.code != Number)
                m_postfix.push_back(function);
            else
                pushBack(function);
        } else if (code == Separator) {
            // Finishes one argument and keeps the bracket for the next.
            pushBack(writeDownToOpen());
        } else {
            // Power waits here with nothing written out first, which groups 2^3^2 from the right
            // as 2^(3^2). A function waits for its ")", and an Implicit for the next separator or
            // ")".
            stack.push_back(token);
        }
    }
    writeDownToOpen();
}

void KZStatEvaluate::CheckValueCounts()
{
    // Where the first operand of each value on the stack is in the formula text.
    std::vector<int> starts;
    // Plays the evaluation through with positions in place of values: an item removes the values
    // it needs and leaves one.
    for (const KZStatFormulaToken &item : m_postfix) {
        // A relation stands between two values and leaves the second.
        const int needed = IsRelation(item.code) ? 2 : ArgumentCount(item.code);
        if (needed < 0)
            continue;
        if (int(starts.size()) < needed) {
            // An inserted sign has length 0 and no text to quote, so operators are named from
            // their code; the string follows the order of the codes from Multiply to Power.
            QString name = m_formula.mid(item.position, item.length).toUpper();
            if (item.code >= Multiply && item.code <= Power)
                name = QStringLiteral("\"%1\"").arg(QLatin1Char("*/+-^"[item.code - Multiply]));
            Fail(needed == 1 ? Tr("%1 needs 1 value.").arg(name)
                             : Tr("%1 needs %2 values.").arg(name).arg(needed),
                 item.position);
            return;
        }
        int start = needed == 0 ? item.position : int(m_formula.size());
        for (int i = 0; i < needed; ++i) {
            // The earliest operand stands for the combined value, so a later message points at
            // where that value begins.
            start = std::min(start, starts.back());
            starts.pop_back();
        }
        starts.push_back(start);
    }
    // More than one start left over means values that nothing joins: in (A)B the second start is
    // the position of B.
    if (starts.empty())
        Fail(Tr("The formula is empty."), 0);
    else if (starts.size() > 1)
        Fail(Tr("The formula has two values with no operator between them."), starts[1]);
}

bool KZStatEvaluate::NeedsWholeColumn() const
{
    // A failed compile leaves m_postfix empty, which gives false.
    return std::any_of(m_postfix.begin(), m_postfix.end(),
                       [](const KZStatFormulaToken &item) { return IsWholeColumn(item.code); });
}

QString KZStatEvaluate::CallText(const QString &keyword, const QStringList &arguments,
                                 const KZStatFormulaSyntax &syntax)
{
    return keyword + QLatin1Char('(') + arguments.join(syntax.argumentSeparator) +
           QLatin1Char(')');
}

QString KZStatEvaluate::NumberText(double value, const KZStatFormulaSyntax &syntax)
{
    // Fixed notation puts a point ahead of the 8 decimals, so stripping zeros stops there: 100
    // becomes "100." and then "100", not "1".
    QString text = QString::number(value, 'f', 8);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative value such as -0.000000001 rounds to -0.00000000, which the trimming turns
    // into "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    // Comes last, because the trimming above looks for a point.
    text.replace(QLatin1Char('.'), syntax.decimalSeparator);
    return text;
}

KZStatEvaluate::~KZStatEvaluate() = default;
