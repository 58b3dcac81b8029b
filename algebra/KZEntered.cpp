/*
 * Splits a typed equation into infix tokens and writes the multiplications that the notation
 * leaves out. Tokenize clears the program and makes one Tokeniser pass, which gathers characters
 * of one class into a lexeme and emits it when the class changes. What is emitted can depend on
 * the next character's class, so a token appears one step after its last character. Words and
 * symbols become codes through KeywordCode, whose exception gets its text position on the way out.
 * For example, "2xy" becomes 2 * x * y.
 */
#include "algebra/KZEntered.h"

#include "algebra/ASExecArray.h"
#include "algebra/ASTokenCodes.h"
#include "algebra/KZEntryErrorException.h"
#include "core/KZLocaleSeparators.h"
#include "core/KZNumberFormat.h"

#include <array>
#include <utility>

namespace {

// Classes of characters, and the tokeniser's states, which are the class of the lexeme.
enum CharClass {
    kDigit = 1,
    kOperator = 2,
    kVariableLetter = 3,
    kWordLetter = 4,
    kEnd = 5, // also the start state
    kOpening = 6,
    kClosing = 7,
    // The minus has a class of its own because its meaning depends on what stands on both sides of
    // it.
    kMinus = 8,
    kOpeningMark = 9,
    kClosingMark = 10,
};

constexpr QChar kEndMarker = QChar(1);

// Words are stored in upper case, since KeywordCode converts its argument before comparing. The
// array size is written out, so a new row means raising it. Two words may share a code, as SQRT
// and SR do.
const std::array<std::pair<const char *, int>, 42> kKeywords = {{
    {"X", AS_X},        {"Y", AS_Y},         {"R", AS_R},       {"T", AS_T},
    {"Q", AS_THETA},    {"A", AS_A},         {"B", AS_B},       {"C", AS_C},
    {"D", AS_D},        {"*", AS_MULTIPLY},  {"/", AS_DIVIDE},  {"+", AS_ADD},
    {"-", AS_SUBTRACT}, {"^", AS_POWER},     {"SIN", AS_SIN},   {"COS", AS_COS},
    {"TAN", AS_TAN},    {"ASIN", AS_ASIN},   {"ACOS", AS_ACOS}, {"ATAN", AS_ATAN},
    {"ABS", AS_ABS},    {"GINT", AS_GINT},   {"(", AS_OPEN},    {")", AS_CLOSE},
    {"EXP", AS_EXP},    {"LN", AS_LN},       {"LOG", AS_LOG},   {"SQRT", AS_SQRT},
    {"SR", AS_SQRT},    {"COSH", AS_COSH},   {"SINH", AS_SINH}, {"TANH", AS_TANH},
    {"SEC", AS_SEC},    {"COSEC", AS_COSEC}, {"COT", AS_COT},   {"=", AS_EQUAL},
    {"P", AS_PI},       {"E", AS_E},         {"F", AS_F},       {"NORMAL", AS_NORMAL},
    {">", AS_GREATER},  {"<", AS_LESS},
}};

// The 8-bit characters that are keywords on their own.
const std::array<std::pair<QChar, int>, 5> kCharacterKeywords = {{
    {kCharGreaterEqual, AS_GREATER_EQUAL},
    {kCharLessEqual, AS_LESS_EQUAL},
    {kCharOpenMark, AS_OPEN_MARK},
    {kCharCloseMark, AS_CLOSE_MARK},
    {QChar(u';'), AS_SEPARATOR},
}};

// Only ASCII letters change: the 8-bit codes are symbols of the maths fonts, not letters.
QChar AsciiUpper(QChar c)
{
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - u'a' + u'A') : c;
}

QString AsciiUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper)
        c = AsciiUpper(c);
    return upper;
}

// These letters multiply when they stand side by side. Q, E, P and F are keywords too but class as
// word letters, so adjacent ones are gathered into one word.
bool IsVariableLetter(QChar c)
{
    return c == u'X' || c == u'T' || c == u'Y' || c == u'R' || c == u'A' || c == u'B' ||
           c == u'C' || c == u'D';
}

bool IsOperator(QChar c)
{
    static const QString operators = QStringLiteral("+*/^>=<;");
    return operators.contains(c) || c == kCharAcute || c == kCharGreaterEqual ||
           c == kCharLessEqual;
}

// The class of an upper-cased character, before the rules for blanks and variable letters.
int BasicClass(QChar c, QChar decimalSeparator)
{
    // The separator comes from the locale. Where it is a comma, "2.5" stops at the point, which is
    // then looked up as a word and rejected.
    if ((c >= u'0' && c <= u'9') || c == decimalSeparator)
        return kDigit;
    if (c == kEndMarker)
        return kEnd;
    if (c == u'(')
        return kOpening;
    if (c == u')')
        return kClosing;
    if (c == u'-')
        return kMinus;
    if (c == kCharOpenMark)
        return kOpeningMark;
    if (c == kCharCloseMark)
        return kClosingMark;
    if (IsOperator(c))
        return kOperator;
    if (IsVariableLetter(c))
        return kVariableLetter;
    return kWordLetter;
}

// One pass over the text; the state machine of the tokeniser.
class Tokeniser
{
public:
    // Keeps references to the text and the program, so both must outlive the object. Run does not
    // reset the state, so each text needs a new Tokeniser.
    Tokeniser(const QString &text, ASExecArray &program) : m_text(text), m_program(program)
    {
        KZLocaleSeparators separators;
        separators.ReadDecimalSeparator();
        m_decimalSeparator = separators.decimalSeparator;
    }

    void Run()
    {
        // Two end markers: the second one lets the first finish whatever it emitted.
        const qsizetype length = m_text.size();
        for (m_index = 0; m_index <= length + 1; ++m_index) {
            QChar c = m_index < length ? AsciiUpper(m_text[m_index]) : kEndMarker;
            if (c.isNull())
                c = kEndMarker;
            Read(c);
        }
    }

private:
    void Read(QChar c)
    {
        int charClass = m_lastClass;
        if (c != u' ') {
            charClass = BasicClass(c, m_decimalSeparator);
            if (charClass == kVariableLetter) {
                if (m_state == kVariableLetter) {
                    // Variable letters side by side multiply: "ab" is a times b.
                    EmitKeyword(m_lexeme);
                    m_program.Append(AS_MULTIPLY);
                    m_lexeme = c;
                    m_lastClass = kVariableLetter;
                    return;
                }
                if (m_state == kWordLetter)
                    charClass = kWordLetter; // "EXP", "COSEC"
            }
        }
        m_lastClass = charClass;
        // Operators side by side also join: "+*" becomes one lexeme that matches no keyword and is
        // rejected. Brackets join too, but are emitted one by one.
        if (charClass == m_state || m_state == kEnd) {
            if (c == u'-')
                m_stateBeforeMinus = m_state;
            m_lexeme += c;
            m_state = charClass;
            return;
        }
        const int stateBeforeMinus = m_stateBeforeMinus;
        if (c == u'-')
            m_stateBeforeMinus = m_state;
        switch (m_state) {
        case kDigit:
            EmitNumber();
            if (charClass != kOperator && charClass != kMinus && charClass != kClosing &&
                charClass != kClosingMark && charClass != kEnd)
                m_program.Append(AS_MULTIPLY); // 2x, 2(x), 2sin(x)
            break;
        case kOperator:
        case kWordLetter:
            EmitKeyword(m_lexeme);
            break;
        case kVariableLetter:
            // A word may begin with a variable letter: in "cos" the C is held as a variable until
            // the O turns the lexeme into a word.
            if (charClass == kWordLetter) {
                m_lexeme += c;
                m_state = kWordLetter;
                return;
            }
            EmitKeyword(m_lexeme);
            break;
        case kOpening:
        case kOpeningMark:
            EmitEachCharacter();
            break;
        case kClosing:
        case kClosingMark:
            EmitEachCharacter();
            if (charClass == kOpening || charClass == kOpeningMark)
                m_program.Append(AS_MULTIPLY); // (x)(y)
            break;
        case kMinus:
            // On false the lexeme and state must stay as ReadAfterMinus left them, so the common
            // ending below is skipped.
            if (!ReadAfterMinus(c, charClass, stateBeforeMinus))
                return;
            break;
        }
        // The character that ended the old lexeme begins the next one.
        m_lexeme = c;
        m_state = charClass;
    }

    // The character after a minus, by what stood before the minus; false when the character
    // is dropped and the minus stays pending.
    bool ReadAfterMinus(QChar c, int charClass, int stateBeforeMinus)
    {
        const bool operandEnds = stateBeforeMinus == kDigit ||
                                 stateBeforeMinus == kVariableLetter ||
                                 stateBeforeMinus == kClosing || stateBeforeMinus == kClosingMark;
        const bool operandBegins = stateBeforeMinus == kOperator || stateBeforeMinus == kEnd ||
                                   stateBeforeMinus == kOpening || stateBeforeMinus == kOpeningMark;
        const bool startsOperand = charClass == kVariableLetter || charClass == kWordLetter ||
                                   charClass == kOpening || charClass == kOpeningMark;
        if (charClass != kDigit && !startsOperand)
            return false;
        // A minus after an operand subtracts: in "x-2" the state before it is kVariableLetter, so
        // AS_SUBTRACT is emitted and the 2 starts a new number.
        if (operandEnds) {
            m_program.Append(AS_SUBTRACT);
            return true;
        }
        if (!operandBegins)
            return false; // a minus after a word or another minus
        if (charClass == kDigit) {
            // A negative number literal: the minus stays in the lexeme.
            m_lexeme += c;
            // In "2^-1" the lexeme becomes "-1" and goes on as a number, so the sign and any
            // further digits end up in one token.
            m_state = kDigit;
            return false;
        }
        // A leading minus before a variable, word or bracket becomes a factor: "-x" gives -1 * x.
        m_program.Append(AS_NUMBER, -1.0);
        m_program.Append(AS_MULTIPLY);
        return true;
    }

    void EmitNumber()
    {
        KZNumberFormat format;
        format.decimals = 6;
        format.stripZeros = true;
        format.forceSign = false;
        format.emptyOnError = false;
        m_program.Append(AS_NUMBER, ParseNumber(format, m_lexeme));
    }

    void EmitEachCharacter()
    {
        // Every bracket is a token of its own, so "((" has to be looked up as two keywords.
        for (QChar c : std::as_const(m_lexeme))
            EmitKeyword(QString(c));
    }

    void EmitKeyword(const QString &word)
    {
        try {
            m_program.Append(KZEntered::KeywordCode(word));
        } catch (KZEntryErrorException &error) {
            // KeywordCode knows no position, so it is added here. m_index is at the character that
            // ended the word, and one less is the word's last: in "2+foo" the end marker is at 5
            // and the code becomes 4. The bare throw passes on the same exception object with its
            // type.
            error.code = static_cast<int>(m_index) - 1;
            throw;
        }
    }

    const QString &m_text;
    ASExecArray &m_program;
    QChar m_decimalSeparator;
    qsizetype m_index = 0;
    int m_state = kEnd;
    int m_lastClass = kEnd;
    int m_stateBeforeMinus = kEnd;
    QString m_lexeme;
};

} // namespace

// Tries the word table first and the single symbols after it, ignoring the case of ASCII letters.
// It does not return for an unknown word but throws, with the upper-cased word in the message.
int KZEntered::KeywordCode(const QString &word)
{
    const QString upper = AsciiUpper(word);
    for (const auto &[keyword, code] : kKeywords) {
        if (upper == QLatin1String(keyword))
            return code;
    }
    if (upper.size() == 1) {
        for (const auto &[character, code] : kCharacterKeywords) {
            if (upper[0] == character)
                return code;
        }
    }
    throw KZUnrecognisedException(-1, QStringLiteral(" ") + upper);
}

void KZEntered::Tokenize(ASExecArray &program) const
{
    // Tokens of an earlier text must go, as the tokeniser only appends. If a word is not
    // recognised, the exception leaves the tokens read before it in the program.
    program.Clear();
    Tokeniser(m_text, program).Run();
}
