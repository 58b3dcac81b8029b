// The function compiler: function text to an infix program, and infix to postfix.

#include "algebra/KZFunction3.h"

#include "algebra/ASTokenCodes.h"
#include "core/CIntStack.h"
#include "core/KZLocaleSeparators.h"
#include "platform/KZString.h"
#include "typeset/KZMathStrDisplay.h"

#include <cstring>

namespace {

// Character classes of the tokeniser; a lexeme's state is the class of what it gathers.
enum : int {
    // The classes are compared for equality only, so their numbers carry no order. In 2X+1 the
    // lexemes pass through kDigit, kVariable, kOperator and kDigit, and the end marker closes the
    // last one.
    kDigit = 1,
    kOperator = 2,
    kVariable = 3, // X, T, Y, R
    kWord = 4,
    kEnd = 5, // also the start state
    kOpening = 6,
    kClosing = 7,
    kMinus = 8,
    kRelation = 9,
};

// Read feeds this after the last character. Its class differs from that of a gathered lexeme,
// which forces the last lexeme out.
constexpr QChar kEndMarker(1);

// Function texts are compared in ASCII capitals only: the 8-bit symbol codes stay as they are.
QChar UpperAscii(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
}

// Expects a character already passed through UpperAscii: a small x would be classed as part of a
// word. The minus has a class of its own because its meaning depends on what stands before it.
int BaseClass(QChar c)
{
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))
        return kDigit;
    switch (c.unicode()) {
    case '+':
    case '*':
    case '/':
    case '^':
    case ',':
    case ';':
    case kCharAcute.unicode():
    case kCharNotEqual.unicode():
    case kCharPlusMinus.unicode():
        return kOperator;
    case 'X':
    case 'T':
    case 'Y':
    case 'R':
        return kVariable;
    case 1:
        return kEnd;
    case '(':
        return kOpening;
    case ')':
        return kClosing;
    case '-':
        return kMinus;
    case '>':
    case '=':
    case '<':
    case kCharGreaterEqual.unicode():
    case kCharLessEqual.unicode():
        return kRelation;
    default:
        return kWord;
    }
}

struct Keyword
{
    const char *word;
    int code;
};

// KeywordCode takes the first entry equal to the whole lexeme, so SIN is never mistaken for
// something shorter. Words must be in capitals here, as the lexeme is capitalised before the
// comparison.
const Keyword kKeywords[] = {
    {"X", AS_X},           {"Y", AS_Y},        {"R", AS_R},         {"T", AS_T},
    {"Q", AS_THETA},       {"A", AS_A},        {"B", AS_B},         {"C", AS_C},
    {"D", AS_D},           {"M", AS_M},        {"*", AS_MULTIPLY},  {"/", AS_DIVIDE},
    {"+", AS_ADD},         {"-", AS_SUBTRACT}, {"^", AS_POWER},     {"SIN", AS_SIN},
    {"COS", AS_COS},       {"TAN", AS_TAN},    {"ASIN", AS_ASIN},   {"ACOS", AS_ACOS},
    {"ATAN", AS_ATAN},     {"ABS", AS_ABS},    {"GINT", AS_GINT},   {"(", AS_OPEN},
    {")", AS_CLOSE},       {"EXP", AS_EXP},    {"LN", AS_LN},       {"LOG", AS_LOG},
    {"SQRT", AS_SQRT},     {"SR", AS_SQRT},    {"COSH", AS_COSH},   {"SINH", AS_SINH},
    {"TANH", AS_TANH},     {"SEC", AS_SEC},    {"COSEC", AS_COSEC}, {"COT", AS_COT},
    {"=", AS_EQUAL},       {"P", AS_PI},       {"E", AS_E},         {"F", AS_F},
    {"NORMAL", AS_NORMAL}, {">", AS_GREATER},  {"<", AS_LESS},      {";", AS_SEPARATOR},
    {":", AS_SEPARATOR},   {",", AS_COMMA},    {"SGN", AS_SGN},
};

bool IsAngleFunction(int code)
{
    // The range tests depend on the order of the codes in ASTokenCodes.h. A code inserted inside
    // either range would count as an angle function.
    return (code >= AS_SIN && code <= AS_TAN) || (code >= AS_COSH && code <= AS_COT);
}

// Operands go straight to the output in ToPostfix. AS_Y and AS_THETA are absent because ToPostfix
// may write them as AS_X.
bool IsOperandCode(int code)
{
    switch (code) {
    case AS_X:
    case AS_T:
    case AS_A:
    case AS_B:
    case AS_C:
    case AS_D:
    case AS_M:
    case AS_NUMBER:
    case AS_PI:
    case AS_E:
        return true;
    default:
        return false;
    }
}

// After a closing bracket, the code below its opening bracket stays on the stack when it is
// one of these; anything else (a function) is applied to the bracketed argument.
bool StaysAfterBracket(int code)
{
    switch (code) {
    case AS_MULTIPLY:
    case AS_DIVIDE:
    case AS_POWER:
    case AS_ADD:
    case AS_SUBTRACT:
    case AS_NUMBER:
    case AS_X:
    // AS_END stands for an empty stack and must go back as a marker, not into the program.
    case AS_END:
    // In ((X)) the outer bracket lies below the inner one and is still waiting for its own closing
    // bracket.
    case AS_OPEN:
        return true;
    default:
        return false;
    }
}

// Carves a function text into lexemes by the class of their characters and emits each as
// tokens when the class changes.
class FunctionTextTokeniser
{
public:
    FunctionTextTokeniser(KZFunction3 &function, ASExecArray &program)
        : m_function(function), m_program(program)
    {
    }

    void Read(const QString &text)
    {
        // Runs one step past the text so that the end marker is read as well.
        for (qsizetype i = 0; i <= text.size(); ++i)
            ReadCharacter(i < text.size() ? UpperAscii(text[i]) : kEndMarker);
    }

private:
    void ReadCharacter(QChar c)
    {
        int cls;
        if (c == QLatin1Char(' ')) {
            // A blank joins the lexeme it follows.
            cls = m_previousClass;
        } else {
            cls = BaseClass(c);
            // The state stays kVariable, so a longer run such as XYT goes on in the same way and
            // gives X * Y * T.
            if (cls == kVariable && m_state == kVariable) {
                // XY is x * y.
                Emit(m_function.KeywordCode(m_lexeme));
                Emit(AS_MULTIPLY);
                m_lexeme = c;
                m_previousClass = kVariable;
                return;
            }
            if (cls == kVariable && m_state == kWord)
                cls = kWord; // SQRT, TAN, EXP
            // Taken while m_state still describes the lexeme before the minus; EndLexeme changes
            // the state further down. EndMinus uses it to tell a subtraction from a sign.
            if (cls == kMinus)
                m_stateBeforeMinus = m_state;
        }
        // In the start state there is nothing to emit yet, so the first character simply opens a
        // lexeme.
        if (cls == m_state || m_state == kEnd) {
            m_lexeme += c;
            m_state = cls;
        } else {
            EndLexeme(cls, c);
        }
        m_previousClass = cls;
    }

    void EndLexeme(int cls, QChar c)
    {
        switch (m_state) {
        case kDigit:
            Emit(AS_NUMBER, MathStrToValue(m_lexeme));
            // The end marker and the closing bracket are excluded because a multiplication after
            // the last number, or before a bracket closes, would lack its right operand.
            if (cls != kOperator && cls != kMinus && cls != kRelation && c != QLatin1Char(')') &&
                c != kEndMarker)
                Emit(AS_MULTIPLY); // 2X, 2(X), 2SIN(X)
            break;
        case kVariable:
            // What looked like a variable was the first letter of a word, as the T of TAN, so
            // nothing is emitted and the lexeme goes on as a word.
            if (cls == kWord) {
                m_lexeme += c;
                m_state = kWord;
                return;
            }
            Emit(m_function.KeywordCode(m_lexeme));
            break;
        case kOpening:
        case kClosing:
            // Neighbouring brackets of one kind gather in one lexeme, but "((" is no keyword, so
            // they are emitted one by one.
            for (QChar bracket : std::as_const(m_lexeme))
                Emit(m_function.KeywordCode(QString(bracket)));
            if (m_state == kClosing && cls == kOpening)
                Emit(AS_MULTIPLY); // (X)(X)
            break;
        case kMinus:
            // EndMinus has settled the lexeme and state itself in this case; going on would
            // overwrite a lexeme such as "-3" with "3".
            if (!EndMinus(cls, c))
                return;
            break;
        default:
            // Operators side by side, such as "+*", form one lexeme that matches no keyword. It
            // becomes AS_END, which ToPostfix rejects.
            Emit(m_function.KeywordCode(m_lexeme));
            break;
        }
        m_lexeme = c;
        m_state = cls;
    }

    // A minus before an operand is a subtraction, a negative literal or a factor -1; anything
    // else after it is dropped. False when the lexeme and state are settled here: the
    // character dropped with the state kept, or the minus joined to a digit.
    bool EndMinus(int cls, QChar c)
    {
        if (cls != kDigit && cls != kVariable && cls != kWord && cls != kOpening)
            return false;
        switch (m_stateBeforeMinus) {
        case kDigit:
        case kVariable:
        case kWord:
        case kClosing:
            Emit(AS_SUBTRACT);
            return true;
        case kMinus:
            return false;
        default:
            // The minus is a sign here: it opens the text or follows an operator, a relation or an
            // opening bracket. X^-2 gets the literal -2, while -X^2 becomes -1 * X^2, where the
            // power still binds first.
            if (cls == kDigit) {
                m_lexeme = QLatin1Char('-');
                m_lexeme += c;
                m_state = kDigit;
                return false;
            }
            Emit(AS_NUMBER, -1.0);
            Emit(AS_MULTIPLY);
            return true;
        }
    }

    void Emit(int code, double number = 0.0) { m_program.Append(code, number); }

    KZFunction3 &m_function;
    ASExecArray &m_program;
    QString m_lexeme;
    int m_state = kEnd;
    int m_previousClass = kEnd;
    int m_stateBeforeMinus = kEnd;
};

// Only a bracketed zero divisor is noticed: 1/(0).
bool DividesByBracketedZero(const ASExecArray &program)
{
    // The pattern is four tokens long, so the bound keeps i + 3 inside the program. For 1/(0) it
    // matches at i = 1.
    for (int i = 0; i + 3 < program.count(); ++i) {
        if (program[i].opcode == AS_DIVIDE && program[i + 1].opcode == AS_OPEN &&
            program[i + 2].opcode == AS_NUMBER && program[i + 2].number == 0.0 &&
            program[i + 3].opcode == AS_CLOSE)
            return true;
    }
    return false;
}

} // namespace

void KZFunction3::Compile(const QString &text, ASExecArray &program)
{
    KZLocaleSeparators separators;
    separators.ReadDecimalSeparator();
    separators.ReadListSeparator();
    QString source = text;
    // The decimal separator must go first. With a decimal comma and a list semicolon, "1,5;2"
    // becomes "1.5;2" and then "1.5,2"; the other order would turn both into points.
    source.replace(separators.decimalSeparator, QLatin1Char('.'));
    source.replace(separators.listSeparator, QLatin1Char(','));
    // P is the keyword for AS_PI.
    source.replace(kCharPi, QLatin1Char('P'));

    program.Clear();
    FunctionTextTokeniser(*this, program).Read(source);

    // The message does not stop the compilation: the program stays as it was read.
    if (DividesByBracketedZero(program))
        RecordMessage(kzIDS_DIVISION_BY_ZERO);
}

// Besides looking up the code, this marks in data which constants and angle functions are used, so
// a call has a lasting effect. An unknown word gives AS_END.
int KZFunction3::KeywordCode(const QString &word)
{
    QString upper = word;
    for (QChar &c : upper)
        c = UpperAscii(c);
    int code = AS_END;
    if (upper.size() == 1 && upper[0] == kCharGreaterEqual)
        code = AS_GREATER_EQUAL;
    else if (upper.size() == 1 && upper[0] == kCharLessEqual)
        code = AS_LESS_EQUAL;
    else if (upper.size() == 1 && upper[0] == kCharNotEqual)
        code = AS_NOT_EQUAL;
    else if (upper.size() == 1 && upper[0] == kCharPlusMinus)
        code = AS_PLUS_MINUS;
    else {
        for (const Keyword &keyword : kKeywords) {
            if (upper == QLatin1String(keyword.word)) {
                code = keyword.code;
                break;
            }
        }
    }

    if (IsAngleFunction(code))
        data.usesAngleFunctions = true;
    if (code >= AS_A && code <= AS_M) {
        data.usesConstants = true;
        // The array must follow the order of the codes from AS_A to AS_M without gaps, since the
        // code is the index: AS_A + 2 selects usesC.
        bool *const uses[] = {&data.usesA, &data.usesB, &data.usesC, &data.usesD, &data.usesM};
        *uses[code - AS_A] = true;
    }
    return code;
}

// Sets the kind and relation from the first two tokens. The result is one more than the index
// where the expression begins: for Y=X^2 it is 3, and ToPostfix starts at token 2; without a
// leading "Y=" or "X=" it starts at token 0.
int KZFunction3::DetectForm(int start, const ASExecArray &program)
{
    bits.kind = KZFK_IMPLICIT;
    const int n = program.count();
    if (start < 0 || start + 1 >= n || !IsRelationCode(program[start + 1].opcode))
        return start + 1;
    const int variable = program[start].opcode;
    if (variable != AS_Y && variable != AS_X)
        return start + 1;

    data.relation = program[start + 1].opcode;
    bits.kind = KZFK_EXPLICIT;
    if (variable == AS_X)
        bits.isInverse = true;
    // The variable on the right as well makes an implicit relation.
    for (int i = start + 2; i < n; ++i) {
        if (program[i].opcode == variable) {
            bits.kind = KZFK_IMPLICIT;
            break;
        }
    }
    return start + 3;
}

bool KZFunction3::ToPostfix(ASExecArray &program, bool replaceYByX)
{
    // The result is written back into the same array, so the infix tokens must be copied before it
    // is cleared.
    const ASExecArray infix = program;
    program.Clear();
    // DetectForm overwrites the kind. Point and parametric functions had theirs settled beforehand
    // and get it back below.
    const int previousKind = bits.kind;

    // The default must be set before DetectForm, which replaces it when it finds a relation after
    // a leading X or Y.
    data.relation = AS_EQUAL;
    const int start = DetectForm(0, infix) - 1;
    if (previousKind == KZFK_POINTS || previousKind == KZFK_POINTS_MARKED ||
        previousKind == KZFK_PARAMETRIC)
        bits.kind = previousKind;

    CIntStack stack;
    // Moves operators to the output until one meets the condition. That one is returned already
    // popped, so a caller that still needs it must push it back.
    const auto popAndAppend = [&](auto until) {
        for (;;) {
            const int code = stack.Pop();
            if (until(code))
                return code;
            program.Append(code);
        }
    };

    bool unknownWord = false;
    for (int i = start; i < infix.count(); ++i) {
        const ASExec &token = infix[i];
        const int code = token.opcode;
        if (code == AS_END) {
            unknownWord = true;
            break;
        }
        if (IsOperandCode(code)) {
            // Copies the whole token, so that a number keeps its value.
            program.AppendCopy(token);
        } else if (code == AS_Y) {
            program.Append(replaceYByX ? AS_X : AS_Y);
        } else if (code == AS_THETA) {
            program.Append(AS_X);
        } else if (code == AS_ADD || code == AS_SUBTRACT || code == AS_PLUS_MINUS) {
            // Everything stacked since the last open bracket binds at least as tightly, so it goes
            // out first: X-T+2 becomes X T - 2 +. An open bracket goes back for its closing one.
            if (popAndAppend([](int c) { return c == AS_END || c == AS_OPEN; }) == AS_OPEN)
                stack.Push(AS_OPEN);
            stack.Push(code);
        } else if (code == AS_MULTIPLY || code == AS_DIVIDE) {
            // An empty stack gives 0, which goes back as a marker that later pops end at.
            stack.Push(popAndAppend(
                [](int c) { return c != AS_POWER && c != AS_MULTIPLY && c != AS_DIVIDE; }));
            stack.Push(code);
        } else if (code == AS_CLOSE) {
            popAndAppend([](int c) { return c == AS_END || c == AS_OPEN; });
            // For SIN(X) this is AS_SIN, which goes out directly after its argument. In SIN(X)^2
            // the power therefore applies to the sine: X SIN 2 ^.
            const int below = stack.Pop();
            if (StaysAfterBracket(below))
                stack.Push(below);
            else
                program.Append(below);
        } else {
            // Powers, functions and opening brackets are stacked without popping. Powers therefore
            // group from the right: 2^3^2 becomes 2 3 2 ^ ^, which is 2^9 = 512.
            stack.Push(code);
        }
    }

    if (unknownWord) {
        // A word the compiler did not know would silently end the program.
        program.Clear();
        bits.kind = KZFK_INVALID;
        bits.errorText = KZString(kzIDS_CANNOT_INTERPRET);
        return false;
    }
    // Sends out the operators still waiting when the text ends, the last stacked first.
    popAndAppend([](int c) { return c == AS_END || c == AS_OPEN; });

    // Comes after the kind has been detected or restored. An implicit relation keeps its kind even
    // when one of the flags is set.
    if ((bits.hasXOfT || bits.hasYOfT) && bits.kind == KZFK_EXPLICIT)
        bits.kind = KZFK_PARAMETRIC;
    return true;
}
