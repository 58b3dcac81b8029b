// Tokenising and parsing a page of maths texts: figure labels, function texts and axis
// numbers, each with the option set its owner uses.
#include "typeset/KZSEquation.h"
#include "typeset/KZSOptions.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace {

const QStringList kLabels = {
    QStringLiteral("A"),           QStringLiteral("x^2+3x-1=0"), QStringLiteral("sqrt(b^2-4ac)"),
    QStringLiteral("sin^2 x"),     QStringLiteral("(1,2 3,4)"),  QStringLiteral("int(0,1)"),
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

// One owner of typeset text: its text and the option set it parses with.
struct PageItem
{
    QString text;
    const KZSOptions *options;
};

std::vector<PageItem> Page(int count, const KZSOptions &labels, const KZSOptions &functions,
                           const KZSOptions &axes)
{
    std::vector<PageItem> page;
    for (int i = 0; i < count; ++i) {
        switch (i % 3) {
        case 0:
            page.push_back({kLabels[(i / 3) % kLabels.size()], &labels});
            break;
        case 1:
            page.push_back({kFunctions[(i / 3) % kFunctions.size()], &functions});
            break;
        default:
            page.push_back({kAxisNumbers[(i / 3) % kAxisNumbers.size()], &axes});
            break;
        }
    }
    return page;
}

// Every text of the page parsed afresh: each pass gives every owner the text of the next owner
// of its kind, so that no text is the one already parsed.
void BM_ParsePage(benchmark::State &state)
{
    const KZSOptions labels(0);
    const KZSOptions functions(3);
    const KZSOptions axes(4);
    const std::vector<PageItem> page = Page(int(state.range(0)), labels, functions, axes);
    std::vector<std::unique_ptr<KZSEquation>> equations;
    for (size_t i = 0; i < page.size(); ++i)
        equations.push_back(std::make_unique<KZSEquation>());
    size_t shift = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < page.size(); ++i)
            equations[i]->SetText(page[(i + shift) % page.size()].text, *page[i].options);
        shift = shift == 0 ? 3 : 0;
        benchmark::DoNotOptimize(equations.front()->Root().Count());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(page.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParsePage)->RangeMultiplier(4)->Range(16, 1024)->Complexity(benchmark::oN);

// A repaint sets every text again unchanged: no parse may run.
void BM_SetUnchangedPage(benchmark::State &state)
{
    const KZSOptions labels(0);
    const KZSOptions functions(3);
    const KZSOptions axes(4);
    const std::vector<PageItem> page = Page(int(state.range(0)), labels, functions, axes);
    std::vector<std::unique_ptr<KZSEquation>> equations;
    for (const PageItem &item : page) {
        equations.push_back(std::make_unique<KZSEquation>());
        equations.back()->SetText(item.text, *item.options);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < page.size(); ++i)
            equations[i]->SetText(page[i].text, *page[i].options);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(page.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SetUnchangedPage)->RangeMultiplier(4)->Range(16, 1024)->Complexity(benchmark::oN);

// One long pasted text: the passes stay linear in its length.
void BM_ParseLongText(benchmark::State &state)
{
    const KZSOptions labels(0);
    QString text;
    while (text.size() < state.range(0))
        text += QStringLiteral("x^2+3x-(y+1)/2 ");
    const QString other = text + QLatin1Char('1');
    KZSEquation equation;
    bool first = true;
    for (auto _ : state) {
        equation.SetText(first ? text : other, labels);
        first = !first;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseLongText)->RangeMultiplier(4)->Range(64, 16384)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
