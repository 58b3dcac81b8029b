/*
 * Measures how fast function texts compile and evaluate, first as benchmarks of their own and then
 * side by side with muparser. A text is compiled into an ASExecArray, turned into postfix order
 * and, where it is to be evaluated, copied into the function as its current program, which
 * EvaluateAt then runs. The text lists for the two libraries are matched by position alone. The
 * comparison prints its own tables after the benchmarks have finished.
 */
#include "algebra/ASExecArray.h"
#include "algebra/KZFunction3.h"
#include "algebra/KZFunctionText.h"
#include "bench/BenchSupport.h"
#include "bench/PeerComparison.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <QApplication>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Function texts as the maths-text layer writes them for typical graph definitions.
const QStringList &FunctionTexts()
{
    // The position of a text is its key: MuparserTexts must hold the counterpart at the same
    // index, and BM_EvaluateAt takes the index as its argument. Insert or remove in both lists and
    // adjust the range there.
    static const QStringList texts = {
        QStringLiteral("Y=X^2"),
        QStringLiteral("Y=2*X+1"),
        QStringLiteral("Y=SIN(X)-1"),
        QStringLiteral("Y=3*X^3-2*X^2+X-5"),
        QStringLiteral("Y=1/(X-2)"),
        QStringLiteral("Y=SQRT(9-X^2)"),
        QStringLiteral("Y=A*SIN(B*X+C)+D"),
        QStringLiteral("Y=EXP(-X^2/2)/SQRT(2*P)"),
        QStringLiteral("Y=ABS(X-1)+GINT(X)"),
        QStringLiteral("X^2+Y^2=9"),
        QStringLiteral("Y=(X^2-1)/(X^2+1)"),
        QStringLiteral("Y=LN(X)+LOG(X)"),
    };
    return texts;
}

// The explicit definitions of FunctionTexts, written for muparser; empty for the relation.
const std::vector<std::string> &MuparserTexts()
{
    // Spellings differ between the libraries, so an entry is translated and not just put in lower
    // case: at index 7 P becomes _pi, at index 8 GINT becomes floor, and at index 11 LOG becomes
    // log10.
    static const std::vector<std::string> texts = {
        "x^2",
        "2*x+1",
        "sin(x)-1",
        "3*x^3-2*x^2+x-5",
        "1/(x-2)",
        "sqrt(9-x^2)",
        "a*sin(b*x+c)+d",
        "exp(-x^2/2)/sqrt(2*_pi)",
        "abs(x-1)+floor(x)",
        "",
        "(x^2-1)/(x^2+1)",
        "ln(x)+log10(x)",
    };
    return texts;
}

// std::floor is a set of overloads, so its bare name wouldn't tell DefineFun which one to take.
// This function has a single signature.
double Floor(double v)
{
    return std::floor(v);
}

// A muparser parser with the variables and functions of our definitions.
class Muparser
{
public:
    Muparser()
    {
        // muparser keeps the address and reads the variable through it at each evaluation, so
        // assigning x needs no new parse. It also means that a Muparser must not be copied or
        // moved, and that m_constants must not change size.
        m_parser.DefineVar("x", &x);
        for (size_t i = 0; i < m_constants.size(); ++i)
            m_parser.DefineVar(std::string(1, char('a' + i)), &m_constants[i]);
        m_parser.DefineFun("floor", Floor);
    }
    // What compiling a text costs muparser: it parses on the first evaluation.
    double Compile(const std::string &text)
    {
        // A new expression discards what was parsed before. Eval then parses the text and computes
        // a value, and later calls to Eval reuse the parsed form.
        m_parser.SetExpr(text);
        return m_parser.Eval();
    }
    double Eval() const { return m_parser.Eval(); }

    double x = 0.0;

private:
    mu::Parser m_parser;
    std::vector<double> m_constants = std::vector<double>(4, 1.0); // a, b, c, d as ours
};

// Ours compiled for evaluation: the function's current program.
void Define(KZFunction3 &function, const QString &text)
{
    // The steps depend on each other: Compile fills the program from the text, ToPostfix reorders
    // it for evaluation, and only the finished program is copied into the function.
    ASExecArray program;
    function.Compile(text, program);
    function.ToPostfix(program, true);
    function.data.CurrentProgram().CopyFrom(program);
}

constexpr int kPoints = 100000;

// Spreads the points from -10 in steps of 0.0002: index 50,000 lies at 0 and the last, 99,999, at
// 9.9998. Multiplying the index avoids the rounding error that repeated addition would gather.
double PointAt(int i)
{
    return -10.0 + i * 0.0002;
}

// Maths texts as the user types them.
const QStringList &MathsTexts()
{
    static const QStringList texts = {
        QStringLiteral("y = x^2"),        QStringLiteral("y = 2x + 1"),
        QStringLiteral("y = sin(x) - 1"), QStringLiteral("y = 3x^3 - 2x^2 + x - 5"),
        QStringLiteral("y = 1/(x - 2)"),  QStringLiteral("y = sqrt(9 - x^2)"),
        QStringLiteral("x^2 + y^2 = 9"),  QStringLiteral("y = abs(x - 1)"),
    };
    return texts;
}

void BM_CompileFunctionTexts(benchmark::State &state)
{
    KZFunction3 function;
    ASExecArray program;
    const QStringList &texts = FunctionTexts();
    for (auto _ : state) {
        for (const QString &text : texts) {
            function.Compile(text, program);
            benchmark::DoNotOptimize(function.ToPostfix(program, true));
        }
    }
    // An item is one text, so the reported rate is texts per second whatever the length of the
    // list.
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_CompileFunctionTexts);

// The whole road from typed text: typesetting, function text, compiling.
void BM_CompileMathsTexts(benchmark::State &state)
{
    KZFunction3 function;
    ASExecArray program;
    const QStringList &texts = MathsTexts();
    for (auto _ : state) {
        for (const QString &text : texts) {
            function.Compile(FunctionTextOf(text, false), program);
            benchmark::DoNotOptimize(function.ToPostfix(program, true));
        }
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_CompileMathsTexts);

// One function evaluated at 100,000 points; the items are points.
void BM_EvaluateAt(benchmark::State &state)
{
    KZFunction3 function;
    Define(function, FunctionTexts()[static_cast<int>(state.range(0))]);
    state.SetLabel(FunctionTexts()[static_cast<int>(state.range(0))].toStdString());
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < kPoints; ++i)
            sum += function.EvaluateAt(PointAt(i), kOutsideDomain).y;
        // The sum has no meaning of its own. Handing it over stops the compiler from dropping the
        // evaluations as unused.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
// DenseRange includes both ends, so 0 to 11 covers all twelve texts.
BENCHMARK(BM_EvaluateAt)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

// Ours beside muparser in one run: evaluating each explicit definition at every point, and
// compiling them all, each text once, to where the first value is computed.
void CompareWithMuparser()
{
    using namespace PeerComparison;
    constexpr int kRuns = 21;
    PrintHeader("evaluate, per point", "ns", "muparser");
    for (int t = 0; t < FunctionTexts().size(); ++t) {
        const std::string &peerText = MuparserTexts()[size_t(t)];
        if (peerText.empty())
            continue;
        KZFunction3 function;
        Define(function, FunctionTexts()[t]);
        Muparser peer;
        // Parses before the timed runs, so that they hold evaluation alone, as Define has done for
        // ours.
        peer.Compile(peerText);
        double sum = 0.0;
        // The factor turns the seconds of a run into nanoseconds per point: 0.002 s times 1e9 /
        // 100,000 is 20 ns.
        CompareInTurns(
            FunctionTexts()[t].toStdString(), kRuns, 1e9 / kPoints,
            [&] {
                for (int i = 0; i < kPoints; ++i)
                    sum += function.EvaluateAt(PointAt(i), kOutsideDomain).y;
            },
            [&] {
                for (int i = 0; i < kPoints; ++i) {
                    peer.x = PointAt(i);
                    sum += peer.Eval();
                }
            });
        benchmark::DoNotOptimize(sum);
    }

    PrintHeader("compile the explicit texts, per text", "us", "muparser");
    constexpr int kRounds = 200;
    KZFunction3 function;
    Muparser peer;
    double sum = 0.0;
    int texts = 0;
    // Counts the texts that both sides compile, since the relation is passed over. The count must
    // follow the same test as the two loops below, or the time per text comes out wrong.
    for (const std::string &text : MuparserTexts())
        texts += text.empty() ? 0 : 1;
    // With 11 texts and 200 rounds a run compiles 2,200 times, so 0.011 s comes out as 5 us per
    // text.
    CompareInTurns(
        "compile and evaluate once", kRuns, 1e6 / (kRounds * texts),
        [&] {
            for (int round = 0; round < kRounds; ++round) {
                for (int t = 0; t < FunctionTexts().size(); ++t) {
                    if (MuparserTexts()[size_t(t)].empty())
                        continue;
                    Define(function, FunctionTexts()[t]);
                    // muparser puts off parsing until its first evaluation, so ours evaluates once
                    // as well and both sides go as far as a value.
                    sum += function.EvaluateAt(1.0, kOutsideDomain).y;
                }
            }
        },
        [&] {
            for (int round = 0; round < kRounds; ++round) {
                for (const std::string &text : MuparserTexts()) {
                    if (!text.empty())
                        sum += peer.Compile(text);
                }
            }
        });
    benchmark::DoNotOptimize(sum);
}

} // namespace

// Typesetting needs a QApplication for its fonts.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int result = BenchSupport::RunBenchmarks(argc, argv);
    // Runs after the benchmarks so that its tables follow theirs. The exit code remains that of
    // the benchmarks.
    CompareWithMuparser();
    return result;
}
