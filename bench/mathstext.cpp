// Parsing and measuring a page of school formulas, beside KaTeX's renderToString on the same
// formulas when node and the katex package are there (`make bench` installs them).
#include "bench/BenchSupport.h"
#include "bench/PeerComparison.h"
#include "platform/KZDC.h"
#include "typeset/KZSEquation.h"
#include "typeset/KZSOptions.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Each formula as the user types it and as LaTeX writes it.
struct Formula
{
    const char *ours;
    const char *latex;
};

const std::vector<Formula> kSchoolFormulas = {
    {"x^2+3x-1=0", "x^2+3x-1=0"},
    {"sqrt(b^2-4ac)", "\\sqrt{b^2-4ac}"},
    {"x=(-b+-sqrt(b^2-4ac))/(2a)", "x=\\frac{-b\\pm\\sqrt{b^2-4ac}}{2a}"},
    {"sin^2 x+cos^2 x=1", "\\sin^2 x+\\cos^2 x=1"},
    {"a/b+c/d=(ad+bc)/(bd)", "\\frac{a}{b}+\\frac{c}{d}=\\frac{ad+bc}{bd}"},
    {"A=pi r^2", "A=\\pi r^2"},
    {"y=mx+c", "y=mx+c"},
    {"a^2+b^2=c^2", "a^2+b^2=c^2"},
    {"(x+1)(x-2)=x^2-x-2", "(x+1)(x-2)=x^2-x-2"},
    {"y=e^(-x^2)", "y=e^{-x^2}"},
    {"V=4/3 pi r^3", "V=\\frac{4}{3}\\pi r^3"},
    {"int(0,1)x dx", "\\int_0^1 x\\,dx"},
    {"-->v + -->w", "\\vec{v}+\\vec{w}"},
    {"30o", "30^\\circ"},
    {"2x+3=7", "2x+3=7"},
    {"y=abs(x-1)/2", "y=\\frac{|x-1|}{2}"},
};

// An image about the size of a page on screen, in hundredths of a millimetre with y up.
struct Canvas
{
    Canvas() : image(1900, 1400, QImage::Format_ARGB32_Premultiplied), dc(&image)
    {
        image.fill(Qt::white);
        dc.SetMapMode(MM_HIMETRIC);
    }
    QImage image;
    KZDC dc;
};

// The page's formulas as figure labels: each pass gives every label the next one's text, so
// that every text is parsed and measured afresh.
class Page
{
public:
    Page()
    {
        for (const Formula &formula : kSchoolFormulas) {
            m_texts.push_back(QString::fromLatin1(formula.ours));
            m_equations.push_back(std::make_unique<KZSEquation>());
        }
    }

    int ParseAndMeasure(KZDC &dc)
    {
        int width = 0;
        for (size_t i = 0; i < m_equations.size(); ++i) {
            m_equations[i]->SetText(m_texts[(i + m_shift) % m_texts.size()], m_options);
            width += m_equations[i]->Measure(dc, m_options).width;
        }
        m_shift = (m_shift + 1) % m_texts.size();
        return width;
    }
    int64_t Count() const { return int64_t(m_equations.size()); }

private:
    KZSOptions m_options{0};
    std::vector<QString> m_texts;
    std::vector<std::unique_ptr<KZSEquation>> m_equations;
    size_t m_shift = 1;
};

void BM_ParseAndMeasureSchoolFormulas(benchmark::State &state)
{
    Page page;
    Canvas canvas;
    for (auto _ : state)
        benchmark::DoNotOptimize(page.ParseAndMeasure(canvas.dc));
    state.SetItemsProcessed(state.iterations() * page.Count());
}
BENCHMARK(BM_ParseAndMeasureSchoolFormulas)->Unit(benchmark::kMicrosecond);

constexpr int kRuns = 21;
constexpr int kPagesPerRun = 20;

// KaTeX's minimum and median microseconds per formula, or nothing with the reason printed.
std::optional<PeerComparison::Spread> TimeKatex()
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    const QString katexFolder = QStringLiteral(KZ_KATEX_FOLDER);
    if (node.isEmpty() || !QFileInfo::exists(katexFolder + QStringLiteral("/node_modules/katex"))) {
        std::printf("KaTeX skipped: %s\n", node.isEmpty() ? "no node on the path"
                                                          : "no katex package in " KZ_KATEX_FOLDER);
        return std::nullopt;
    }
    QStringList arguments = {QStringLiteral(KZ_KATEX_SCRIPT), katexFolder, QString::number(kRuns)};
    for (const Formula &formula : kSchoolFormulas)
        arguments << QString::fromLatin1(formula.latex);
    QProcess process;
    process.start(node, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        std::printf("KaTeX skipped: %s\n", process.readAllStandardError().constData());
        return std::nullopt;
    }
    const QStringList times = QString::fromLatin1(process.readAllStandardOutput()).split(' ');
    return PeerComparison::Spread{times.value(0).toDouble() * 1e-6,
                                  times.value(1).toDouble() * 1e-6};
}

void CompareWithKatex()
{
    using namespace PeerComparison;
    Page page;
    Canvas canvas;
    for (int i = 0; i < 50; ++i)
        page.ParseAndMeasure(canvas.dc);
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        times.push_back(Seconds([&] {
                            for (int i = 0; i < kPagesPerRun; ++i)
                                benchmark::DoNotOptimize(page.ParseAndMeasure(canvas.dc));
                        }) /
                        (kPagesPerRun * page.Count()));
    }
    const Spread ours = SpreadOf(times);
    const std::optional<Spread> katex = TimeKatex();
    PrintHeader("parse and measure a school formula", "us", "KaTeX");
    if (katex)
        PrintRow("a page of school formulas", ours, *katex, 1e6);
    else
        std::printf("%-40s %10.3f / %9.3f\n", "a page of school formulas", ours.min * 1e6,
                    ours.median * 1e6);
}

} // namespace

// Fonts need the application's font database.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int result = BenchSupport::RunBenchmarks(argc, argv);
    CompareWithKatex();
    return result;
}
