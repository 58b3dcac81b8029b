#pragma once

#include "algebra/ASExec.h"

#include <QString>

#include <cstdint>
#include <vector>

// A token program: the compiler writes postfix programs for the evaluator, the entered-text
// tokeniser writes infix ones for the algebra. A program grows as its text needs, since
// definitions come from the user and no file stores a program. Its embedded objects belong to
// the algebra object pool. Copy construction shares the objects; CopyFrom clones them.
class ASExecArray
{
public:
    ASExecArray() = default;
    ASExecArray(const ASExecArray &) = default;
    ASExecArray &operator=(const ASExecArray &) = default;
    ASExecArray(ASExecArray &&other) noexcept;
    ASExecArray &operator=(ASExecArray &&other) noexcept;

    int count() const { return static_cast<int>(m_tokens.size()); }
    bool isEmpty() const { return m_tokens.empty(); }
    const ASExec &operator[](int index) const { return m_tokens[static_cast<size_t>(index)]; }
    // The reference must not be kept across an evaluation: writing through it later would go
    // unseen by the evaluator's cache.
    ASExec &operator[](int index)
    {
        m_stamp = 0;
        return m_tokens[static_cast<size_t>(index)];
    }
    const ASExec *begin() const { return m_tokens.data(); }
    const ASExec *end() const { return m_tokens.data() + m_tokens.size(); }

    void Clear()
    {
        m_tokens.clear();
        m_stamp = 0;
    }
    void Append(int opcode, double number = 0.0, ASRoot *object = nullptr);
    // A copy made by ASExec::CopyFrom: objects cloned.
    void AppendCopy(const ASExec &token);
    // A plain copy (the object shared) at index, which is clamped to 0..count.
    void InsertAt(const ASExec &token, int index);
    // The source's tokens with their objects cloned, then its text.
    void CopyFrom(const ASExecArray &source);
    // Appends every token to the program, embedded objects as their own tokens.
    void AppendTo(ASExecArray &program) const;

    // Removes the placeholder tokens; the kept objects become fresh clones.
    void Compact();
    // Removes the object tokens of terms equal to zero; the kept objects become fresh clones.
    void RemoveZeroTerms();
    bool ContainsFunction() const;
    // Becomes the product of its bracketed divisors, whose zeros are where the function may
    // have a hole or an asymptote; false when nothing is left.
    bool KeepDivisors();

    // The destination becomes copies of tokens first to last inclusive, or empty unless
    // 0 <= first <= last <= count (last = count names no token).
    ASExecArray &CopyRange(ASExecArray &destination, int first, int last) const;
    // The index of the first token with the code, or -1.
    int IndexOfOpcode(int code) const;
    // Every token with the old code becomes a bare token of the new one; returns how many.
    int ReplaceOpcode(int oldCode, int newCode);

    // " " + affix + the token texts + affix + " ".
    QString GetText(const QString &affix = QString()) const;
    void RefreshText() { m_text = GetText(); }
    QString text() const { return m_text; }

    // A mark that the evaluator sets on a program it has compiled and every change of the
    // tokens clears (0), so that the compiled form is rebuilt after a change. Copies keep it
    // along with the tokens.
    uint64_t EvaluationStamp() const { return m_stamp; }
    void SetEvaluationStamp(uint64_t stamp) const { m_stamp = stamp; }

private:
    // Keeps the tokens that pass, re-copying them so that their objects are fresh clones.
    template <class Keep> void KeepCopiesOf(Keep keep);

    std::vector<ASExec> m_tokens;
    QString m_text; // cached display text, refreshed on request
    mutable uint64_t m_stamp = 0;
};
