/*
 * Copies and archives the shown or hidden flag of each point slot in a freehand stroke, after the
 * common attributes.
 */
#include "figures/annotation/KZEditDataFreehand.h"

#include "platform/KZArchive.h"

KZ_IMPLEMENT_SERIAL(KZEditDataFreehand, KZEditData, 1)

KZEditDataFreehand::KZEditDataFreehand()
{
    // The array has no initialiser in the class, so without this fill the flags would be
    // indeterminate.
    visible.fill(1);
}

void KZEditDataFreehand::CopyFrom(const KZEditData &source)
{
    KZEditData::CopyFrom(source);
    if (const auto *stroke = dynamic_cast<const KZEditDataFreehand *>(&source))
        visible = stroke->visible;
}

void KZEditDataFreehand::Serialize(KZArchive &ar)
{
    KZEditData::Serialize(ar);
    if (SerializeVersion(ar, kVersion) < 1)
        return;
    if (ar.IsStoring()) {
        // No count is written: the record is exactly kPointSlots bytes, so changing that constant
        // would change the file layout.
        ar.Write(visible.data(), qint64(visible.size()));
        return;
    }
    ar.Read(visible.data(), qint64(visible.size()));
    // Anything but 0 counts as shown, so the flags written back are 0 or 1 again.
    for (uint8_t &flag : visible)
        flag = flag != 0 ? 1 : 0;
}
