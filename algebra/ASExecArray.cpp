/*
 * Stores a program as a vector of tokens and offers the editing, filtering and searching that the
 * algebra needs. The stamp ties the tokens to a compiled form, so the methods that edit tokens
 * reset it to 0, while copying or moving a whole program carries it along. Some routes share a
 * token's object and others clone it, which decides whether a later change to the object is seen
 * through both programs.
 */
#include "algebra/ASExecArray.h"

#include "algebra/ASRoot.h"
#include "algebra/ASTokenCodes.h"
#include "core/KZListMembership.h"

#include <algorithm>
#include <utility>

// The moved-from program is left empty with no stamp, so that no cache takes it for the tokens
// it had.
ASExecArray::ASExecArray(ASExecArray &&other) noexcept
    : m_tokens(std::exchange(other.m_tokens, {})), m_text(std::exchange(other.m_text, {})),
      m_stamp(std::exchange(other.m_stamp, 0))
{
}

ASExecArray &ASExecArray::operator=(ASExecArray &&other) noexcept
{
    if (&other != this) {
        m_tokens = std::exchange(other.m_tokens, {});
        m_text = std::exchange(other.m_text, {});
        m_stamp = std::exchange(other.m_stamp, 0);
    }
    return *this;
}

// Stores the pointer as given, without cloning, so the program and the caller refer to the same
// object.
void ASExecArray::Append(int opcode, double number, ASRoot *object)
{
    m_tokens.emplace_back(opcode, number, object);
    m_stamp = 0;
}

void ASExecArray::AppendCopy(const ASExec &token)
{
    // The copy is complete before the vector can grow, so the token may be an element of this same
    // program.
    ASExec copy;
    copy.CopyFrom(token);
    m_tokens.push_back(copy);
    m_stamp = 0;
}

void ASExecArray::InsertAt(const ASExec &token, int index)
{
    // In a program of 3 tokens, index -5 inserts at the front and index 10 at the end.
    const int at = std::clamp(index, 0, count());
    m_tokens.insert(m_tokens.begin() + at, token);
    m_stamp = 0;
}

void ASExecArray::CopyFrom(const ASExecArray &source)
{
    // Copying onto itself would clear the tokens before they are read.
    if (&source == this)
        return;
    m_tokens.clear();
    m_tokens.reserve(source.m_tokens.size());
    for (const ASExec &token : source.m_tokens)
        AppendCopy(token);
    // The text and the stamp come after the loop, since each AppendCopy sets the stamp to 0.
    m_text = source.m_text;
    // The same tokens: what was compiled from the source holds for the copy.
    m_stamp = source.m_stamp;
}

void ASExecArray::AppendTo(ASExecArray &program) const
{
    // Appending a program to itself must not read tokens it is writing.
    const std::vector<ASExec> tokens = m_tokens;
    for (const ASExec &token : tokens)
        token.AppendTo(program);
}

// Clones the kept objects even when no token is dropped. A pointer taken from the program earlier
// therefore no longer leads to the object that the program holds, and the stamp is cleared in
// every case.
template <class Keep> void ASExecArray::KeepCopiesOf(Keep keep)
{
    ASExecArray scratch;
    for (const ASExec &token : m_tokens) {
        if (keep(token))
            scratch.AppendCopy(token);
    }
    m_tokens.clear();
    m_stamp = 0;
    for (const ASExec &token : scratch.m_tokens)
        AppendCopy(token);
}

void ASExecArray::Compact()
{
    KeepCopiesOf([](const ASExec &token) { return token.opcode != AS_PLACEHOLDER; });
}

void ASExecArray::RemoveZeroTerms()
{
    KeepCopiesOf([](const ASExec &token) {
        // IsZero is asked only of objects of kind 0; an object token without an object is kept.
        return !(token.opcode == AS_OBJECT && token.object && token.object->kind == 0 &&
                 token.object->IsZero());
    });
}

bool ASExecArray::ContainsFunction() const
{
    return std::any_of(m_tokens.begin(), m_tokens.end(),
                       [](const ASExec &token) { return IntInList(token.opcode, kFunctionCodes); });
}

// x / ( y + 1 ) becomes ( y + 1 ). The outer loop does not skip a group it has copied, so divisors
// inside it are added as well: 1 / ( 1 / ( x ) ) becomes ( 1 / ( x ) ) * ( x ). Without a divide
// the program ends up empty.
bool ASExecArray::KeepDivisors()
{
    ASExecArray divisors;
    const int n = count();
    for (int i = 0; i < n; ++i) {
        if (m_tokens[i].opcode != AS_DIVIDE || i + 1 >= n)
            continue;
        if (!divisors.isEmpty())
            divisors.Append(AS_MULTIPLY);
        // The token after the divide counts as the group's opening bracket, whatever it is.
        int depth = 0;
        for (int j = i + 1; j < n; ++j) {
            const int code = m_tokens[j].opcode;
            divisors.AppendCopy(m_tokens[j]);
            if (j == i + 1 || code == AS_OPEN)
                ++depth;
            else if (code == AS_CLOSE)
                --depth;
            if (depth == 0)
                break;
        }
    }
    // Takes over the empty cached text of the local program too, so text() is blank until
    // RefreshText.
    CopyFrom(divisors);
    return !isEmpty();
}

ASExecArray &ASExecArray::CopyRange(ASExecArray &destination, int first, int last) const
{
    // Built in a local first, so the destination may be this very program. With 5 tokens, 3 to 5
    // copies tokens 3 and 4. The destination's cached text is left as it was.
    ASExecArray range;
    // last may name the position just past the program, which holds no token.
    if (first >= 0 && first <= last && last <= count()) {
        for (int i = first; i <= last && i < count(); ++i)
            range.AppendCopy(m_tokens[i]);
    }
    destination.m_tokens = std::move(range.m_tokens);
    destination.m_stamp = 0;
    return destination;
}

int ASExecArray::IndexOfOpcode(int code) const
{
    const auto it = std::find_if(m_tokens.begin(), m_tokens.end(),
                                 [code](const ASExec &token) { return token.opcode == code; });
    return it == m_tokens.end() ? -1 : static_cast<int>(it - m_tokens.begin());
}

int ASExecArray::ReplaceOpcode(int oldCode, int newCode)
{
    int replaced = 0;
    for (ASExec &token : m_tokens) {
        if (token.opcode == oldCode) {
            // The number and the object of the old token are dropped; the stamp survives only when
            // nothing matched.
            token = ASExec(newCode, 0.0, nullptr);
            ++replaced;
            m_stamp = 0;
        }
    }
    return replaced;
}

// Builds the text anew from the tokens and leaves m_text alone; RefreshText stores it there.
QString ASExecArray::GetText(const QString &affix) const
{
    QString text = QStringLiteral(" ") + affix;
    for (const ASExec &token : m_tokens)
        text += token.GetText();
    return text + affix + QStringLiteral(" ");
}
