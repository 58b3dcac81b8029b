// Preference reads by (section, key) over a store of about four hundred keys, the size the
// application defines at start-up.
#include "core/KZPreferenceStore.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace {

// Lowering either count must still leave Section12/Key17 and Section7/Key3 defined, since the
// benchmarks below read them by name.
constexpr int kSections = 20;
constexpr int kKeysPerSection = 20;

struct Fixture
{
    Fixture()
    {
        store.SetLocationKind(-1); // the path as set: nothing touches the user's folder
        store.SetPath(dir.filePath("bench.ini"));
        for (int s = 0; s < kSections; ++s) {
            const QString section = QStringLiteral("Section%1").arg(s);
            for (int k = 0; k < kKeysPerSection; ++k) {
                const QString key = QStringLiteral("Key%1").arg(k);
                // The remainder picks the kind: Key3 gets a pen, Key2 a string, Key0 and Key1
                // integers, so a section has five pens, five strings and ten integers.
                if (k % 4 == 3)
                    store.DefinePen(section, key, KZLogPen());
                else if (k % 4 == 2)
                    store.DefineString(section, key, QStringLiteral("text"));
                else
                    store.DefineInt(section, key, k, 1, 1000);
                ints.emplace_back(section, key);
            }
        }
        // Every key is defined before registration closes, and loading comes last.
        store.CloseRegistration();
        store.LoadPreferences();
    }

    // Declared before the store, so the directory is removed only after the store is destroyed.
    QTemporaryDir dir;
    KZPreferenceStore store;
    std::vector<std::pair<QString, QString>> ints;
};

// Built on the first call and then shared; callers fetch it before their timed loop to keep set-up
// out of the measurement.
Fixture &TheFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_GetInt(benchmark::State &state)
{
    Fixture &f = TheFixture();
    size_t i = 0;
    for (auto _ : state) {
        // Bound by reference, so no string copy is timed.
        const auto &[section, key] = f.ints[i];
        benchmark::DoNotOptimize(f.store.GetInt(section, key));
        i = (i + 1) % f.ints.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

// Repeats one lookup, with both key strings constructed inside the timed loop.
void BM_GetIntFromLiterals(benchmark::State &state)
{
    Fixture &f = TheFixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            f.store.GetInt(QStringLiteral("Section12"), QStringLiteral("Key17")));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntFromLiterals);

void BM_GetPen(benchmark::State &state)
{
    // Key3 is a pen because 3 % 4 is 3.
    Fixture &f = TheFixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            f.store.GetPen(QStringLiteral("Section7"), QStringLiteral("Key3")));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetPen);

} // namespace

BENCHMARK_MAIN();
