// Measuring and drawing a page of maths texts into an off-screen image: figure labels, function
// texts and axis numbers, each with the option set its owner uses.
#include "bench/BenchSupport.h"
#include "platform/KZDC.h"
#include "typeset/KZSEquation.h"
#include "typeset/KZSOptions.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QStringList>

#include <memory>
#include <vector>

namespace {

const QStringList kLabels = {
    QStringLiteral("A"),           QStringLiteral("x^2+3x-1=0"), QStringLiteral("sqrt(b^2-4ac)"),
    QStringLiteral("sin^2 x"),     QStringLiteral("(1,2 3,4)"),  QStringLiteral("int(0,1)x dx"),
    QStringLiteral("AB = 5cm"),    QStringLiteral("pi r^2"),     QStringLiteral("\"area\" = 12"),
    QStringLiteral("-->v + -->w"), QStringLiteral("30o"),        QStringLiteral("a/b+c/d"),
};
const QStringList kFunctions = {
    QStringLiteral("y=x^2+1"),      QStringLiteral("y=sin(2x)"),  QStringLiteral("r=2th"),
    QStringLiteral("y=ln x+-3"),    QStringLiteral("x^2+y^2=9"),  QStringLiteral("y>x"),
    QStringLiteral("y=abs(x-1)/2"), QStringLiteral("y=e^(-x^2)"),
};
const QStringList kAxisNumbers = {
    QStringLiteral("-2"), QStringLiteral("-1.5"), QStringLiteral("0"),  QStringLiteral("0.5"),
    QStringLiteral("1"),  QStringLiteral("2pi"),  QStringLiteral("10"), QStringLiteral("100"),
};

constexpr int kColumns = 8;
constexpr int kColumnWidth = 6000; // hundredths of a millimetre
constexpr int kRowHeight = 1500;

// The owners of one page: each keeps its equation and draws it where it stands.
class Page
{
public:
    explicit Page(int count)
    {
        for (int i = 0; i < count; ++i) {
            Item item;
            switch (i % 3) {
            case 0:
                item.text = kLabels[(i / 3) % kLabels.size()];
                item.options = &m_labels;
                break;
            case 1:
                item.text = kFunctions[(i / 3) % kFunctions.size()];
                item.options = &m_functions;
                break;
            default:
                item.text = kAxisNumbers[(i / 3) % kAxisNumbers.size()];
                item.options = &m_axes;
                break;
            }
            item.x = 200 + (i % kColumns) * kColumnWidth;
            item.y = -200 - (i / kColumns) * kRowHeight;
            item.equation = std::make_unique<KZSEquation>();
            item.equation->SetText(item.text, *item.options);
            m_items.push_back(std::move(item));
        }
    }

    void SetTexts()
    {
        for (Item &item : m_items)
            item.equation->SetText(item.text, *item.options);
    }
    void MarkForLayout()
    {
        for (Item &item : m_items)
            item.equation->MarkForLayout();
    }
    int Measure(KZDC &dc)
    {
        int width = 0;
        for (Item &item : m_items)
            width += item.equation->Measure(dc, *item.options).width;
        return width;
    }
    void Draw(KZDC &dc)
    {
        for (Item &item : m_items)
            item.equation->Draw(dc, item.x, item.y, *item.options);
    }
    int64_t Count() const { return int64_t(m_items.size()); }

private:
    struct Item
    {
        QString text;
        KZSOptions *options = nullptr;
        int x = 0;
        int y = 0;
        std::unique_ptr<KZSEquation> equation;
    };

    KZSOptions m_labels{0};
    KZSOptions m_functions{3};
    KZSOptions m_axes{4};
    std::vector<Item> m_items;
};

// An image about the size of a page on screen, in hundredths of a millimetre with y up.
struct Canvas
{
    Canvas() : image(1900, 1400, QImage::Format_ARGB32_Premultiplied), dc(&image)
    {
        image.fill(Qt::white);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetTextAlign(TA_LEFT | TA_TOP);
    }
    QImage image;
    KZDC dc;
};

// Every text laid out afresh and drawn: what a change of the options costs.
void BM_MeasureAndDrawPage(benchmark::State &state)
{
    Page page(int(state.range(0)));
    Canvas canvas;
    for (auto _ : state) {
        page.MarkForLayout();
        benchmark::DoNotOptimize(page.Measure(canvas.dc));
        page.Draw(canvas.dc);
    }
    state.SetItemsProcessed(state.iterations() * page.Count());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MeasureAndDrawPage)->RangeMultiplier(4)->Range(16, 1024)->Complexity(benchmark::oN);

// A repaint: texts set again unchanged, measured from the cache, drawn.
void BM_RepaintPage(benchmark::State &state)
{
    Page page(int(state.range(0)));
    Canvas canvas;
    page.Measure(canvas.dc);
    for (auto _ : state) {
        page.SetTexts();
        benchmark::DoNotOptimize(page.Measure(canvas.dc));
        page.Draw(canvas.dc);
    }
    state.SetItemsProcessed(state.iterations() * page.Count());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RepaintPage)->RangeMultiplier(4)->Range(16, 1024)->Complexity(benchmark::oN);

// Measuring unchanged texts again: no parse and no layout may run.
void BM_RemeasureUnchangedPage(benchmark::State &state)
{
    Page page(int(state.range(0)));
    Canvas canvas;
    page.Measure(canvas.dc);
    for (auto _ : state) {
        page.SetTexts();
        benchmark::DoNotOptimize(page.Measure(canvas.dc));
    }
    state.SetItemsProcessed(state.iterations() * page.Count());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemeasureUnchangedPage)
    ->RangeMultiplier(4)
    ->Range(16, 1024)
    ->Complexity(benchmark::oN);

} // namespace

// Fonts need the application's font database.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchSupport::RunBenchmarks(argc, argv);
}
