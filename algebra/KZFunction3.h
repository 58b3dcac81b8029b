#pragma once

#include "algebra/ASExecArray.h"
#include "algebra/AlgebraStrings.h"
#include "algebra/KZDomainBounds.h"
#include "algebra/KZEvaluationProgram.h"
#include "algebra/KZFunctionBitList.h"
#include "algebra/KZFunctionData3.h"
#include "core/KZNumberFormat.h"
#include "core/KZPoint.h"
#include "platform/KZObject.h"

#include <QString>

#include <array>
#include <vector>

class KZArchive;
class KZFunctionPlane;

// Values of a function that are not numbers; callers test a single value against them. The
// outside-domain value is also passed as the second variable of a function that has none.
inline constexpr double kOutsideDomain = 1000000000001.5;
inline constexpr double kUndefinedValue = kEmptyValue;

// A message a definition asks its caller to show after the call returns; the engine opens no
// box itself, since it compiles on every recalculation and from timers.
struct KZFunctionMessage
{
    int textId = 0;
    int captionId = kzIDS_INPUT_ERROR;

    bool operator==(const KZFunctionMessage &) const = default;
};

// One graphed function: its stored definition, the programs and bits compiled from it, and
// the values the evaluator computes from them.
class KZFunction3 : public KZObject
{
    KZ_DECLARE_SERIAL(KZFunction3)

public:
    KZFunction3();
    explicit KZFunction3(KZFunctionPlane *plane);
    KZFunction3(const KZFunction3 &) = delete;
    KZFunction3 &operator=(const KZFunction3 &) = delete;

    // Binds the function to a plane (null for none) and clears its definition; the domain, the
    // constants and the programs other than the main and second ones stay.
    void Reset(KZFunctionPlane *plane);
    // The stored definition and the bits; callers define the copy again.
    virtual void CopyFrom(const KZFunction3 &other);
    virtual void SetIndex(int n) { data.index = n; }
    // The stored definition only.
    void Serialize(KZArchive &ar) override;
    // The definition text; for a definition with two branches, the sign of the branch last hit
    // either replaces "+-" (replaceSign) or is shown by appending plusText or minusText.
    QString GetEquationText(const QString &plusText, const QString &minusText,
                            bool branchSignWanted, bool replaceSign) const;

    // Cuts the definition text into classified bits and sets the definition's kind and error.
    void SplitDefinition();

    // The infix program of a function text, as the maths-text layer writes it.
    void Compile(const QString &text, ASExecArray &program);
    // The token code of one word, 0 for a word the compiler does not know; notes the use of
    // constants and angle functions.
    int KeywordCode(const QString &word);
    // Converts an infix program in place into postfix, after y = or x = when it starts so.
    // A word the compiler did not know empties the program, makes the definition
    // uninterpretable and gives false.
    bool ToPostfix(ASExecArray &program, bool replaceYByX);
    // Recognises y = ... and x = ... at start; returns the index just after the form.
    int DetectForm(int start, const ASExecArray &program);

    // (x, the current program's value at x and the second variable), or kUndefinedValue as the
    // value after an undefined operation.
    KZPoint EvaluateAt(double x, double second) const
    {
        return KZPoint(x, m_evaluation[static_cast<size_t>(data.GetCurrentProgram())].ValueAt(
                              data.CurrentProgram(), data.constants, data.plane, x, second));
    }
    double Derivative(double x) const;
    double SecondDerivative(double x) const;

    // Reads a domain text into the function's domain, with the default of the function's form
    // for what the text leaves open; every call replaces the domain.
    KZDomainBounds ParseDomainText(const QString &text);

    // Each message once, in the order first recorded.
    void RecordMessage(int textId, int captionId = kzIDS_INPUT_ERROR);
    const std::vector<KZFunctionMessage> &PendingMessages() const { return m_pendingMessages; }
    // Shows the recorded messages in plain OK boxes and forgets them.
    void ShowPendingMessages();

    KZFunctionBitList bits;
    double sampleStep = 0.0001; // set by sampling; the second derivative's step follows it
    KZFunctionData3 data;
    bool hasRecordedValues = false;
    bool hasSecondBranch = false; // the main and second programs are the branches of a "+-"
    bool hitSecondBranch = false; // the last hit test found the second branch

private:
    std::vector<KZFunctionMessage> m_pendingMessages;
    // Each program slot as last compiled for evaluation.
    mutable std::array<KZEvaluationProgram, KZFP_COUNT> m_evaluation;
};
