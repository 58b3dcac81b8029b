#pragma once

#include "figures/geometry/KZFigNoRotateRectBase.h"
#include "model/KZEditDataBitmap.h"

#include <QImage>

#include <functional>

// A picture from an image file on a box that never turns. The file's pixels are kept in the
// drawing; what is shown is made from them by the record's effects.
class KZFigBitmap : public KZFigNoRotateRectBase
{
    KZ_DECLARE_SERIAL(KZFigBitmap)

public:
    static constexpr int kTypeId = 32937;
    // Files larger than this are refused before they are read.
    static constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;

    // Asks for the file to load; empty when the user cancels.
    using FileChooser = std::function<QString()>;
    // Null restores the file-open dialog.
    static void SetFileChooser(FileChooser chooser);

    // A new figure takes the "Current" style.
    KZFigBitmap();

    KZEditDataBitmap &GetBitmapData() { return *m_bitmapData; }
    const KZEditDataBitmap &GetBitmapData() const { return *m_bitmapData; }
    // The source image as last decoded, and the picture that is drawn.
    const QImage &GetSourceImage() const { return m_source; }
    const QImage &GetShownImage() const { return m_shown; }

    // The file as the picture, the box taking its side ratio; false with a message naming
    // the file when it is too large or does not load, and nothing changes.
    bool LoadImageFile(const QString &path);
    // The source image decoded again and the effects applied to it. A stored picture over
    // the pixel budget says so, once for the figure.
    virtual void ApplyImageAdjustments();
    virtual KZRect GetImageRect();

    void Serialize(KZArchive &ar) override;
    // The picture stretched onto the box; outline mode the box; a picture that cannot be
    // shown is a crossed box.
    void DrawFigure(KZDC &dc, int outputKind) override;
    // "$height", "$width", "$xpixels", "$ypixels".
    int GetVariableCount(const KZParameter &parameter) const override;
    QString GetVariableName(int index, const KZParameter &parameter) const override;
    QString GetVariableValue(const QString &name, const KZParameter &parameter) const override;
    void CopyEditData(KZEditData &destination, const KZEditData &source) override;
    std::unique_ptr<KZEditData> CreateEditData() const override;
    // Asks for the file; false abandons the new figure.
    bool CompleteCreation(const QPoint &releaseOnScreen) override;
    // Only the box counts for crossings: the picture has none.
    void AddGeometryTo(GADRelationshipArray &shapes, int partIndex) override;
    // "Bitmap".
    QString GetStatusText() const override;

private:
    KZEditDataBitmap *m_bitmapData;
    QImage m_source;
    QImage m_shown;
    bool m_toldTooLarge = false;
};
