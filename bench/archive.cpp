// Writing and reading 100,000 archive records of the size of a small figure: numbers, a text
// and a reference to the record before (the first of a class carries the class record).
#include "platform/KZArchive.h"

#include <benchmark/benchmark.h>

#include <QBuffer>

#include <memory>
#include <vector>

namespace {

constexpr int kRecords = 100000;

class KZBenchRecord : public KZObject
{
    KZ_DECLARE_SERIAL(KZBenchRecord)
public:
    void Serialize(KZArchive &ar) override
    {
        // Both branches must handle the fields in the same order, since the archive is read back
        // as the plain sequence in which it was written.
        if (ar.IsStoring()) {
            ar << m_id << m_x << m_y << m_name;
            ar.WriteObject(m_previous);
        } else {
            ar >> m_id >> m_x >> m_y >> m_name;
            m_previous = ar.ReadObject(KZ_RUNTIME_CLASS(KZBenchRecord));
        }
    }

    int32_t m_id = 0;
    double m_x = 0;
    double m_y = 0;
    QString m_name;
    // Not owned: on writing it points into the vector from MakeRecords, on reading to another
    // object that the archive has loaded.
    KZObject *m_previous = nullptr;
};
KZ_IMPLEMENT_SERIAL(KZBenchRecord, KZObject, 1)

std::vector<std::unique_ptr<KZBenchRecord>> MakeRecords()
{
    std::vector<std::unique_ptr<KZBenchRecord>> records;
    for (int i = 0; i < kRecords; ++i) {
        auto record = std::make_unique<KZBenchRecord>();
        record->m_id = i;
        record->m_x = i * 0.5;
        record->m_y = i * 0.25;
        record->m_name = QStringLiteral("Point %1").arg(i);
        // The raw pointer stays valid while the vector grows, because only the unique_ptrs move
        // and not the records. Record 0 has no predecessor and stores null.
        record->m_previous = records.empty() ? nullptr : records.back().get();
        records.push_back(std::move(record));
    }
    return records;
}

// The count goes first so that the reader knows how many objects to ask for. Records go in index
// order, so the predecessor of record 5 is already in the archive when record 5 refers to it.
QByteArray Write(const std::vector<std::unique_ptr<KZBenchRecord>> &records)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    KZArchive ar(&buffer, KZArchive::Store);
    ar.WriteCount(records.size());
    for (const auto &record : records)
        ar.WriteObject(record.get());
    return buffer.data();
}

void BM_WriteRecords(benchmark::State &state)
{
    const auto records = MakeRecords();
    qint64 bytes = 0;
    for (auto _ : state)
        bytes += Write(records).size();
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_WriteRecords)->Unit(benchmark::kMillisecond);

void BM_ReadRecords(benchmark::State &state)
{
    // Done once before the first ReadObject, and outside the timed loop.
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZBenchRecord));
    const QByteArray bytes = Write(MakeRecords());
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        KZArchive ar(&buffer, KZArchive::Load);
        const uint64_t count = ar.ReadCount();
        for (uint64_t i = 0; i < count; ++i)
            benchmark::DoNotOptimize(ar.ReadObject(KZ_RUNTIME_CLASS(KZBenchRecord)));
        // The loaded records belong to this loop, which frees them through the archive's list
        // before the archive goes out of scope. The pause keeps 100,000 deletions out of the read
        // time.
        state.PauseTiming();
        for (KZObject *object : ar.LoadedObjects())
            delete object;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
