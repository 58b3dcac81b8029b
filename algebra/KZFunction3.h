#pragma once

#include "algebra/ASEquation.h"
#include "algebra/ASExecArray.h"
#include "algebra/AlgebraStrings.h"
#include "algebra/KZDomainBounds.h"
#include "algebra/KZEvaluationProgram.h"
#include "algebra/KZFunctionBitList.h"
#include "algebra/KZFunctionData3.h"
#include "algebra/KZFunctionSample.h"
#include "algebra/KZPointOfInterest.h"
#include "core/KZArrowMark1.h"
#include "core/KZLogPen.h"
#include "core/KZNumberFormat.h"
#include "core/KZPoint.h"
#include "platform/KZObject.h"

#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

class KZArchive;
class KZDC;
class KZFunctionPlane;

// Values of a function that are not numbers; callers test a single value against them. The
// outside-domain value is also passed as the second variable of a function that has none.
inline constexpr double kOutsideDomain = 1000000000001.5;
inline constexpr double kUndefinedValue = kEmptyValue;
// What a query answers when the function has no value there.
inline constexpr double kNoValue = 1000000000001.1;

// A number, not one of the markers and not an infinity or NaN.
inline bool HasValue(double value)
{
    return std::isfinite(value) && value != kUndefinedValue && value != kOutsideDomain &&
           value != kNoValue;
}

// A message a definition asks its caller to show after the call returns; the engine opens no
// box itself, since it compiles on every recalculation and from timers.
struct KZFunctionMessage
{
    int textId = 0;
    int captionId = kzIDS_INPUT_ERROR;

    bool operator==(const KZFunctionMessage &) const = default;
};

// One item of a point or vector chain in the window's cartesian coordinates: a point marked at
// to (joined to from by a line after "+"), or a vector drawn from from to to.
struct KZChainStep
{
    KZPoint from;
    KZPoint to;
    bool isVector = false;
    bool joined = false;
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
    // The slope of the tangent at x: the derivative where the function has values on both
    // sides of x; where it has one side only, that side's quotient when it holds steady as the
    // step doubles (it does not at a vertical tangent); else kNoValue.
    double TangentSlope(double x) const;

    // Reads a domain text into the function's domain, with the default of the function's form
    // for what the text leaves open; every call replaces the domain.
    KZDomainBounds ParseDomainText(const QString &text);

    // Each message once, in the order first recorded.
    void RecordMessage(int textId, int captionId = kzIDS_INPUT_ERROR);
    const std::vector<KZFunctionMessage> &PendingMessages() const { return m_pendingMessages; }
    // Shows the recorded messages in plain OK boxes and forgets them.
    void ShowPendingMessages();

    // Defining (KZFunction3Define.cpp): the stored text into bits, kind, form flags, programs
    // and domain; never throws, problems become the error text, recorded messages or kind 5.
    void Define();
    // Define, unless the definition text and what it is compiled with (the locale's
    // separators, the function text options, the plane and its angle unit and, for a
    // definition with more than one piece, the constants' values that its domain is read
    // with) are as at the last definition: an animation tick keeps the programs it has.
    void DefineWhenChanged();
    // f(x), f(y), f(theta) at the start of a program read as y, x, r.
    void RewriteFunctionNotation(ASExecArray &program);
    // A text without a relation gets y =, x = or r = by its variables.
    void AddDefaultLeftSide(ASExecArray &program);
    // Polar, x(t) and y(t) forms renamed to x and y; other mixtures make kind 5.
    void AssignVariableRoles(ASExecArray &program);

    // Sampling (KZFunction3Sample.cpp), in the graph's order: clip, resample, transform.
    void ClipDomain();
    void Resample();
    // Points of interest (KZFunction3Points.cpp) of both branches, after resampling.
    void FindAllPointsOfInterest();
    // Of the current array: intercept, domain ends, roots, turning points, inflections and
    // asymptotes, each refined; a refinement that fails leaves KZPOI_NONE.
    void FindPointsOfInterest();
    void RefineRoot(int index, double target);
    void RefineTurningPoint(int index, double target);
    void RefineInflection(int index, double target);
    bool IsAwayFromAsymptotes(double x, double tolerance) const;
    // Inverse and polar samples and points of interest to cartesian points, once per branch.
    void TransformSamples();
    virtual long double XToDevice(double x) const;
    virtual long double YToDevice(double y) const;
    std::vector<KZFunctionSample> &CurrentSamples() { return samples[m_currentArray]; }
    const std::vector<KZFunctionSample> &CurrentSamples() const { return samples[m_currentArray]; }
    // 0 the first array, 1 the second.
    void SetCurrentArray(int which) { m_currentArray = which == 1 ? 1 : 0; }

    // Chains (KZFunction3Chain.cpp): the items of a list of points and vectors with the
    // constants' current values; an item without a number ends its chain.
    std::vector<KZChainStep> ChainSteps() const;

    // Drawing (KZFunction3Draw.cpp) with the sizes of the options times their drawing scale.
    // A family is resampled and drawn member by member.
    void DrawWithFamily(KZDC &dc);
    // Both branches once, each with its derivative curves.
    void Draw(KZDC &dc);
    // The current array, its edge arrows and domain ends, and the point-of-interest marks.
    void DrawCurve(KZDC &dc);
    // An arrowhead at p where the curve runs on out of the window; q is the direction point
    // of a traced relation.
    void DrawEdgeArrow(KZDC &dc, const KZPoint &p, const KZPoint &q, bool start);

    // Queries (KZFunction3Query.cpp); each answers with its markers, never an error.
    // The device point lies on the curve or a shown derivative curve; the hit flags tell which.
    bool HitTest(int deviceX, int deviceY);
    // Squared device distance to the curve point of the variable of (a, b), 1000000 without one.
    long double PixelDistanceSquared(int deviceX, int deviceY, double a, double b);
    // Appends the points of interest inside the window under the device point to the list.
    virtual void HitTestPointsOfInterest(int deviceX, int deviceY, int16_t functionNumber,
                                         KZPointOfInterestTable &list) const;
    long double ValueAt(double x);
    bool SatisfiesInequality(double x, double y);
    // SatisfiesInequality point by point down the columns of a grid, with the same answers: a
    // side that does not read y is evaluated once for each x. For one pass over the grid, while
    // the function's programs and constants stay; it may leave either side's program current.
    class InequalityScan
    {
    public:
        explicit InequalityScan(KZFunction3 &function);
        bool Holds(double x, double y);
        // Whether, at one x, Holds changes at most once as y rises through finite values that
        // are no markers: one side is y alone and the other reads no y, or neither reads y.
        bool ChangesOnceAsYRises() const { return m_changesOnce; }

    private:
        struct Side
        {
            int program = 0;
            bool readsY = true;
            bool known = false;
            uint64_t x = 0; // the bits of the x the value is of
            double value = 0.0;
        };
        double ValueOf(Side &side, double x, double y);

        KZFunction3 &m_function;
        std::array<Side, 2> m_sides;
        bool m_changesOnce = false;
    };
    KZPoint FindIntersection(KZFunction3 &other, double x0, double y0);
    long double SolveForValue(double start, double target);

    KZFunctionBitList bits;
    double sampleStep = 0.0001; // set by sampling; the second derivative's step follows it
    KZFunctionData3 data;
    bool hasRecordedValues = false;
    bool hasSecondBranch = false; // the main and second programs are the branches of a "+-"
    bool hitSecondBranch = false; // the last hit test found the second branch
    bool hitFirstDerivative = false;
    bool hitSecondDerivative = false;
    ASEquation equation; // owns the pool that recordedValues points into
    ASPOIList recordedValues;
    std::array<std::vector<KZFunctionSample>, 2> samples; // main branch; second branch or spill
    bool traceSpilled = false;
    KZPointOfInterestTable pointsOfInterest;
    KZPointOfInterestTable intersections; // written by the graph for the pairs it takes part in
    // Drawing also shows the segments between samples 0 and 1, 2 and 3, ... inside the window.
    bool drawSampleSegments = false;

private:
    // Everything a definition is compiled from besides the function's own state.
    struct DefinitionSources
    {
        QString text;
        QChar decimalSeparator;
        QChar listSeparator;
        int optionsGeneration = 0;
        const KZFunctionPlane *plane = nullptr;
        int angleSystem = 0;
        std::array<double, 4 * KZFunctionConstantRanges::kCount> constants{};

        bool operator==(const DefinitionSources &) const = default;
    };
    // The constants are left out unless the definition reads their values.
    DefinitionSources CurrentSources(bool readsConstants) const;
    // A one-piece definition reads no domain, so it reads no constant's value.
    bool ReadsConstantValues() const;
    void DefineFromText();
    // Compiles a text and applies the three rewrites of a definition.
    void CompileDefinition(const QString &text, ASExecArray &program);
    // An implicit relation through the algebra: solved to kind 1, else kind 7 (5 for polar).
    void DefineRelation(const ASExecArray &infix, int relationPosition);
    void DefineExplicit(const ASExecArray &converted, const ASExecArray &infix);
    // The coordinate programs of a chain's points and vectors, compiled once per definition.
    void CompileChain();
    void FindChainPoints();
    void DrawChain(KZDC &dc);
    void Sample();
    void SampleVariable(bool inverse);
    void SamplePolar();
    void SampleParametric();
    void RefineEdges(bool inverse);
    // The relation's zero line, traced cell by cell into both arrays.
    void TraceRelation();
    // The current program's value; non-finite results count as undefined.
    double ValueOf(double variable) const;

    void AddPointOfInterest(double x, double y, bool confirmed, int16_t kind);
    void ScanSamples(std::vector<KZFunctionSample> &array);
    void FindExcursions(const std::vector<KZFunctionSample> &array);
    void FindHorizontalAsymptote();
    // Sign changes of the discontinuity program's samples, then holes or asymptotes.
    void FindDiscontinuities();
    void ClassifyDiscontinuities();
    KZLogPen CurvePen() const;
    KZArrowMark1 MarkDrawer() const;
    // Two visible samples of an explicit curve on either side of a pole.
    bool CrossesPole(const KZFunctionSample &a, const KZFunctionSample &b) const;
    void DrawSamples(KZDC &dc);
    void DrawDomainEnds(KZDC &dc);
    void DrawDerivativeCurve(KZDC &dc, bool second);
    void DrawSampleSegments(KZDC &dc);
    // The cartesian point of the curve at the variable t.
    KZPoint CurvePointAt(double t);

    struct ChainItem
    {
        int kind = KZFB_UNCLASSIFIED; // KZFB_OPERATION, KZFB_VECTOR or KZFB_DOMAIN_OR_POINT
        int sign = 0;                 // of an operation: 1 "+", -1 "-", 0 another
        ASExecArray program;          // of a point or vector: the bracketed pair
    };

    std::vector<KZFunctionMessage> m_pendingMessages;
    std::optional<DefinitionSources> m_definedFrom; // none until defined, after a copy or read
    std::vector<ChainItem> m_chain;
    // Each program slot as last compiled for evaluation.
    mutable std::array<KZEvaluationProgram, KZFP_COUNT> m_evaluation;
    std::vector<double> m_positions; // reused by every sampling
    int m_currentArray = 0;
    bool m_poisTransformed = false; // the points of interest are transformed once
};
