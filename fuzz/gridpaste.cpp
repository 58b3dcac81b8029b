// Pastes any bytes at any cell of an offscreen statistics data grid whose columns hold every
// kind (data, frequencies, classes, labels and formulas), then recalculates its formula
// columns. A refusal is fine; a crash, a hang or a leak is not, and every cell without a
// number keeps its text with no weight.
#include "platform/KZLocale.h"
#include "platform/KZMessageBox.h"
#include "stats/data/KZEditGrid.h"
#include "stats/data/KZStatData.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace {

void StartApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char program[] = "gridpaste";
    static char *argv[] = {program, nullptr};
    static QApplication application(argc, argv);
    KZMessageBox::SetHandlerForTesting([](const QString &, const QString &, int) { return 1; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static const bool started = (StartApplication(), true);
    (void)started;
    if (size < 3)
        return 0;
    // The first bytes choose the cell and the decimal separator; the rest is the text.
    const int row = ((bytes[0] << 8) | bytes[1]) % kzStatRows;
    const int column = (bytes[2] & 0x1F) % kzStatDataColumns;
    KZLocale::SetForTesting(KZLocale((bytes[2] & 0x20) ? QChar(u',') : QChar(u'.'), true, 44));
    const QString text =
        QString::fromLatin1(reinterpret_cast<const char *>(bytes + 3), qsizetype(size - 3));

    auto data = std::make_unique<KZStatData>();
    data->Column(1).SetColumnType(kzColumnFrequency);
    data->Column(2).SetColumnType(kzColumnGroup);
    data->Column(3).SetColumnType(kzColumnFrequency);
    data->Column(4).SetColumnType(kzColumnLabel);
    data->Column(5).SetColumnType(kzColumnFormula);
    data->Column(5).SetFormula(QStringLiteral("2*a+c"));
    data->Column(6).SetColumnType(kzColumnFormula);
    data->Column(6).SetFormula(QStringLiteral("sortcol(a)"));
    KZEditGrid grid;
    grid.Attach(data.get());
    grid.PasteText(row, column, text);
    grid.RecalculateFormulaColumns();

    for (int c = 0; c < 5; ++c) { // the typed columns; formulas give their own cells
        for (int r = 0; r < kzStatRows; ++r) {
            const KZStatCell &cell = data->Column(c).Cell(r);
            if (cell.frequency < 0 || cell.frequency > kzStatMaxFrequency ||
                (cell.value == kEmptyValue && cell.frequency != 0))
                std::abort();
        }
    }
    KZLocale::ResetForTesting();
    return 0;
}
