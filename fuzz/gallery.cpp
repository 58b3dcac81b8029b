// Opens any bytes as a gallery file: the header scan of the folder, then the full load of its
// items. A refusal is fine; a crash, a hang or a leak is not. A gallery that loads is changed
// once, which writes it again, and read back.
#include "core/CorePreferences.h"
#include "core/KZPreferenceStore.h"
#include "document/DocumentRegistration.h"
#include "document/KZGallery.h"
#include "document/KZGalleryCollection.h"
#include "fuzz/FuzzSupport.h"
#include "model/GADFactory.h"
#include "platform/KZMessageBox.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartOffscreenApplication("fuzz_gallery");

    RegisterDrawingWithGeometry();
    KZPreferenceStore &store = KZPreferenceStore::Main();
    RegisterCorePreferences(store);
    RegisterCurrentPreferences(store);
    RegisterLinePreferences(store);
    RegisterCirclePreferences(store);
    RegisterDocumentPreferences(store);
    store.CloseRegistration();
    KZMessageBox::SetHandlerForTesting([](const QString &, const QString &, int) { return 0; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fuzz.gal"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    {
        KZGalleryCollection collection;
        collection.ScanGalleries(folder.path());
        if (collection.GetGalleryCount() == 1) {
            collection.GetGalleryTitle(0);
            if (collection.GetFigureCount(0) > 0 && collection.IsGalleryWritable(0) &&
                collection.SetGalleryDescription(QStringLiteral("again"), 0)) {
                KZGallery again(nullptr, nullptr);
                again.Load(path);
                again.GetFigureCount();
            }
        }
    }
    // The factory owns every figure read; a fresh one frees them.
    GADFactory::ResetGlobalForTesting();
    return 0;
}
