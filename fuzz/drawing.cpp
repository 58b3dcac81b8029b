// Opens any bytes as a drawing. The first byte chooses the way in: even, the bytes are a
// compound file whose "Contents" stream is read; odd, they are the "Contents" stream itself.
// A refusal is fine; a crash, a hang, a leak or undefined behaviour is not. A drawing that
// opens is drawn at the view's zoom 1 as a page is printed, then written again and read back.
#include "algebra/AlgebraRegistration.h"
#include "core/CorePreferences.h"
#include "core/KZPreferenceStore.h"
#include "document/DocumentRegistration.h"
#include "document/KZP3Doc.h"
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/DiagramRegistration.h"
#include "fuzz/FuzzSupport.h"
#include "graph/GraphRegistration.h"
#include "model/GADFactory.h"
#include "model/KZFigure.h"
#include "platform/KZMessageBox.h"
#include "stats/data/StatDataRegistration.h"
#include "stats/graphs/StatGraphRegistration.h"

#include <QImage>

#include <glib.h>

#include <memory>

namespace {

void Quiet(const gchar *, GLogLevelFlags, const gchar *, gpointer) {}

// The whole page, a hundredth of a millimetre in two hundred to the pixel.
void DrawPage(KZP3Doc &doc)
{
    QImage page(150, 150, QImage::Format_RGB32);
    page.fill(Qt::white);
    KZDC dc(&page);
    MapImageUpright(dc, page, KZP3Doc::kPageSize / page.width());
    for (int i = 0; i < doc.GetFigureCount(); ++i)
        doc.GetFigureAt(i)->SetScale(1.0);
    doc.DrawFigures(dc, true);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Broken compound files are reported on stderr, which would drown the fuzzer's output.
    g_log_set_default_handler(Quiet, nullptr);
    StartOffscreenApplication("fuzz_drawing");

    RegisterDrawingWithGeometry();
    RegisterAnnotationClasses();
    RegisterAnnotationKinds();
    RegisterStatDataClasses();
    RegisterStatGraphClasses();
    RegisterStatGraphKinds();
    RegisterAlgebraClasses();
    RegisterAlgebraStrings();
    RegisterGraphClasses();
    RegisterGraphKinds();
    RegisterGraphStrings();
    KZPreferenceStore &store = KZPreferenceStore::Main();
    RegisterCorePreferences(store);
    RegisterCurrentPreferences(store);
    RegisterLinePreferences(store);
    RegisterRulerPreferences(store);
    RegisterCirclePreferences(store);
    RegisterPointToEllipsePreferences(store);
    RegisterArcPreferences(store);
    RegisterProtractorPreferences(store);
    RegisterAngleMarkPreferences(store);
    RegisterAnnotatedPointPreferences(store);
    RegisterDocumentPreferences(store);
    RegisterNormalCurvePreferences(store);
    RegisterDiagramPreferences(store);
    RegisterGraphPreferences(store);
    store.CloseRegistration();
    KZMessageBox::SetHandlerForTesting([](const QString &, const QString &, int) { return 0; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    {
        auto doc = std::make_unique<KZP3Doc>();
        const bool opened = (data[0] & 1) ? doc->ReadContents(bytes, QStringLiteral("fuzz"))
                                          : doc->OpenFromData(bytes, QStringLiteral("fuzz"));
        if (opened) {
            DrawPage(*doc);
            try {
                const QByteArray written = doc->WriteContents();
                KZP3Doc again;
                again.ReadContents(written, QStringLiteral("fuzz again"));
            } catch (const std::exception &) {
                // A figure that cannot be written is refused like a failed save.
            }
        }
    }
    // The factory owns every figure read; a fresh one frees them.
    GADFactory::ResetGlobalForTesting();
    return 0;
}
