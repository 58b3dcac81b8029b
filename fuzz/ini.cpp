// Reads any bytes as an ini file, then as the preference file of a store with one entry of
// every type. Writing what was read and reading it back must give the same text again.
#include "core/CIniFile.h"
#include "core/KZPreferenceStore.h"
#include "platform/KZMessageBox.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// LoadIntoStore reads some of these keys back and repeats their limits as plain numbers, so a
// range changed here must change there too.
void DefineEveryType(KZPreferenceStore &store)
{
    store.DefineInt("Global", "CPSize", 100, 20, 300);
    store.DefineInt("Global", "SelectTolerance", 500, 0, 0);
    store.DefineString("Default", "Location", "");
    store.DefineStringNoDefault("Figure", "Template");
    store.DefineBool("Global", "DrawBoundingRect", true);
    store.DefineDouble("Graph", "Step", 0.5, -10.0, 10.0);
    store.DefineColour("Global", "AttractedColor", 0x0000FF);
    store.DefinePen("Line", "Pen", KZLogPen());
    store.DefineBrush("Fill", "Brush", KZLogBrush());
    store.DefineFont("Text", "Font", KZLogFont());
}

// The comparison is between the two written texts, not with the input, so whatever the reader
// drops or normalises on the first pass is no failure.
void CheckRoundTrip(const QByteArray &data)
{
    CIniFile ini;
    ini.ReadText(data);
    const QByteArray written = ini.WriteText();
    CIniFile again;
    again.ReadText(written);
    if (again.WriteText() != written)
        std::abort();
}

void LoadIntoStore(const QString &path, const QByteArray &data)
{
    {
        // The inner block ends the QFile's life, which flushes and closes it before the store
        // opens the same path. A failed or short write skips the input.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return;
    }
    KZPreferenceStore store;
    store.SetCompanyFolder("Orvanta");
    store.SetStem("fuzz");
    store.SetLocationKind(-1); // the path as set
    store.SetPath(path);
    DefineEveryType(store);
    // Definitions come first, then registration closes, and only then is the file loaded against
    // them.
    store.CloseRegistration();
    store.LoadPreferences();
    const int size = store.GetInt("Global", "CPSize");
    // The range must hold whatever the file says: a stored 999 may not come out as 999.
    if (size < 20 || size > 300)
        std::abort();
    const double step = store.GetDouble("Graph", "Step");
    if (step < -10.0 || step > 10.0)
        std::abort();
    store.GetPen("Line", "Pen");
    store.GetBrush("Fill", "Brush");
    store.GetFont("Text", "Font");
    store.SavePreferences();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    // One directory serves the whole run; each input truncates and rewrites the same file in it.
    static QTemporaryDir dir;
    // The static initialiser installs the handler once, on the first input. It answers OK at once,
    // so no message box waits for a user.
    static const bool quiet = [] {
        KZMessageBox::SetHandlerForTesting(
            [](const QString &, const QString &, int) { return kzIDOK; });
        return true;
    }();
    (void)quiet;

    const QByteArray data(reinterpret_cast<const char *>(bytes), static_cast<qsizetype>(size));
    CheckRoundTrip(data);
    LoadIntoStore(dir.filePath("fuzz.ini"), data);
    return 0;
}
