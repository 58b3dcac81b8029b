#include "algebra/ASExecArray.h"
#include "algebra/KZFunction3.h"
#include "algebra/KZFunctionText.h"
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <QStringList>

namespace {

// Function texts as the maths-text layer writes them for typical graph definitions.
const QStringList &FunctionTexts()
{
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
    ASExecArray program;
    function.Compile(FunctionTexts()[static_cast<int>(state.range(0))], program);
    function.ToPostfix(program, true);
    function.data.CurrentProgram().CopyFrom(program);
    state.SetLabel(FunctionTexts()[static_cast<int>(state.range(0))].toStdString());
    constexpr int kPoints = 100000;
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < kPoints; ++i)
            sum += function.EvaluateAt(-10.0 + i * 0.0002, kOutsideDomain).y;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_EvaluateAt)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

} // namespace

// Typesetting needs a QApplication for its fonts.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchSupport::RunBenchmarks(argc, argv);
}
