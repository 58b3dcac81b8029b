/*
 * Holds a picture read from a file and draws it stretched between the figure's corners.
 * LoadImageFile decodes the file into the record; ApplyImageAdjustments then derives m_source and
 * m_shown from the record, and DrawFigure paints m_shown. The derived images do not follow the
 * record by themselves, so loading, reading an archive and copying edit data into the figure each
 * end in that call. The figure also offers its side lengths and pixel counts as text variables.
 */
#include "core/KZNumeric.h"
#include "figures/annotation/KZFigBitmap.h"

#include "figures/annotation/KZImageAdjuster.h"
#include "figures/geometry/KZCurrentStyle.h"
#include "figures/geometry/KZMeasurementUnit.h"
#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "platform/KZMessageBox.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>

#include <array>
#include <cmath>

KZ_IMPLEMENT_SERIAL(KZFigBitmap, KZFigNoRotateRectBase, 1)

namespace {

// The position in this list is the index GetVariableName takes. A name added here also needs a
// branch in GetVariableValue, or it falls through to the base class.
constexpr std::array kVariableNames = {"$height", "$width", "$xpixels", "$ypixels"};

// One chooser shared by all bitmap figures, created on first use.
KZFigBitmap::FileChooser &Chooser()
{
    static KZFigBitmap::FileChooser chooser;
    return chooser;
}

QString AskForFile()
{
    // A set chooser replaces the dialog entirely; an empty path from either means that nothing was
    // chosen.
    if (Chooser())
        return Chooser()();
    return QFileDialog::getOpenFileName(nullptr, QStringLiteral("Open"), QString(),
                                        QStringLiteral("Images (*.bmp *.gif *.jpeg *.jpg)"));
}

void ReportLoadFailure(const QString &path, const QString &reason)
{
    KZMessageBox::Show(QStringLiteral("The picture \"%1\" could not be loaded: %2.")
                           .arg(QFileInfo(path).fileName(), reason),
                       QStringLiteral("Bitmap"), kzMB_OK | kzMB_ICONWARNING);
}

QPoint Truncated(const KZPoint &p)
{
    // Coordinates beyond the int range are held at its ends, so a strongly enlarged corner can't
    // overflow.
    return QPoint(SaturateToInt(p.x), SaturateToInt(p.y));
}

} // namespace

void KZFigBitmap::SetFileChooser(FileChooser chooser)
{
    Chooser() = std::move(chooser);
}

KZFigBitmap::KZFigBitmap()
{
    SetEditData(std::make_unique<KZEditDataBitmap>());
    // Taken after SetEditData, since that call replaces the record the base class made; the figure
    // owns the record and this is only a typed view of it.
    m_bitmapData = static_cast<KZEditDataBitmap *>(&GetEditData());
    GetControlPoints().SetCount(kCorners);
    SetPointCount(kCorners);
    SetTypeId(kTypeId);
    if (ModelSettings().newFigureDefaults)
        ReadCurrentStyle(*m_bitmapData);
}

// Every check comes before the first change, so a failed load reports its reason and leaves the
// present picture and box as they were.
bool KZFigBitmap::LoadImageFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        ReportLoadFailure(path, QStringLiteral("the file does not exist"));
        return false;
    }
    if (info.size() > kMaxFileBytes) {
        ReportLoadFailure(path, QStringLiteral("the file is larger than %1 MB")
                                    .arg(kMaxFileBytes / (1024 * 1024)));
        return false;
    }
    QImageReader reader(path);
    QString reason;
    const QImage image = KZImageAdjuster::Decode(reader, reason);
    // Past this point the width is not zero, which the division for the aspect ratio relies on.
    if (image.isNull()) {
        ReportLoadFailure(path, reason);
        return false;
    }
    m_bitmapData->image = KZImageAdjuster::FromImage(image);

    KZControlPointArray &points = GetControlPoints();
    GADRectangle box(points.GetPoint(0), points.GetPoint(1), points.GetPoint(2),
                     points.GetPoint(3));
    // The ratio is height over width, 0.75 for 800 x 600. The cast matters: in whole numbers the
    // result would be 0.
    box.SetAspectRatio(double(image.height()) / image.width());
    for (int i = 0; i < kCorners; ++i)
        points.GetPointRef(i) = box.corners[size_t(i)];
    Recalculate();
    ApplyImageAdjustments();
    m_bitmapData->hasImage = 1;
    return true;
}

// Starts again from the stored picture each time, so repeated adjustments do not add up.
void KZFigBitmap::ApplyImageAdjustments()
{
    const KZEditDataBitmap::Bitmap &stored = m_bitmapData->image;
    m_source = KZImageAdjuster::ToImage(stored);
    m_shown = KZImageAdjuster::Adjusted(m_source, *m_bitmapData);
    // The flag belongs to the figure, so the message appears once for it and not at each later
    // adjustment.
    if (!m_toldTooLarge && KZImageAdjuster::IsOverBudget(stored)) {
        m_toldTooLarge = true;
        KZMessageBox::Show(QStringLiteral("The picture of %1 x %2 pixels is too large to show. "
                                          "It stays in the drawing and shows as a crossed box.")
                               .arg(stored.width)
                               .arg(stored.height),
                           QStringLiteral("Bitmap"), kzMB_OK | kzMB_ICONWARNING);
    }
}

KZRect KZFigBitmap::GetImageRect()
{
    return CornerRectangle(false).GetBoundingRect();
}

void KZFigBitmap::Serialize(KZArchive &ar)
{
    // The record has to be read before the images can be made from it.
    KZFigNoRotateRectBase::Serialize(ar);
    if (!ar.IsStoring())
        ApplyImageAdjustments();
}

void KZFigBitmap::DrawFigure(KZDC &dc, int)
{
    KZControlPointArray &points = GetControlPoints();
    if (points.GetCount() < kCorners)
        return;
    std::array<QPoint, kCorners + 1> frame;
    // The modulo repeats corner 0 as the fifth point, which closes the frame.
    for (int i = 0; i <= kCorners; ++i)
        frame[size_t(i)] = Truncated(points.GetScaledPoint(i % kCorners));
    const int mode = GetDrawMode();
    if (mode == kzDrawOutline) {
        dc.Polyline(frame.data(), int(frame.size()));
        return;
    }
    // A figure without a picture draws nothing in normal mode; the crossed box below is for a
    // stored picture that has no image to show.
    if (mode != kzDrawNormal || m_bitmapData->image.IsNull())
        return;
    if (m_shown.isNull()) {
        dc.Polyline(frame.data(), int(frame.size()));
        dc.MoveTo(frame[0].x(), frame[0].y());
        dc.LineTo(frame[2].x(), frame[2].y());
        dc.MoveTo(frame[1].x(), frame[1].y());
        dc.LineTo(frame[3].x(), frame[3].y());
        return;
    }
    // Corners held at the ends of the int range are a whole int range apart.
    dc.StretchBlt(frame[0].x(), frame[0].y(), SaturateToInt(double(frame[2].x()) - frame[0].x()),
                  SaturateToInt(double(frame[2].y()) - frame[0].y()), m_shown);
}

int KZFigBitmap::GetVariableCount(const KZParameter &) const
{
    return int(kVariableNames.size());
}

QString KZFigBitmap::GetVariableName(int index, const KZParameter &) const
{
    // An index outside the list gives an empty name.
    if (index < 0 || index >= int(kVariableNames.size()))
        return QString();
    return QString::fromLatin1(kVariableNames[size_t(index)]);
}

QString KZFigBitmap::GetVariableValue(const QString &name, const KZParameter &parameter) const
{
    const KZControlPointArray &points = GetControlPoints();
    // Measures from corner 0: corner 1 ends the width and corner 3 the height. The lengths follow
    // the box, while the pixel counts come from the stored picture and stay the same when the box
    // is resized.
    const auto side = [&](int corner) {
        const KZMeasurementUnit unit;
        return unit.LengthText((points.GetPoint(corner) - points.GetPoint(0)).Length(), false,
                               -1);
    };
    if (name == QLatin1String("$height"))
        return side(3);
    if (name == QLatin1String("$width"))
        return side(1);
    if (name == QLatin1String("$xpixels"))
        return QString::number(m_bitmapData->image.width);
    if (name == QLatin1String("$ypixels"))
        return QString::number(m_bitmapData->image.height);
    return KZFigNoRotateRectBase::GetVariableValue(name, parameter);
}

void KZFigBitmap::CopyEditData(KZEditData &destination, const KZEditData &source)
{
    destination.CopyFrom(source);
    // Only a copy into the figure's own record makes the derived images stale; for any other
    // destination the work is spared.
    if (&destination == m_bitmapData)
        ApplyImageAdjustments();
}

std::unique_ptr<KZEditData> KZFigBitmap::CreateEditData() const
{
    auto snapshot = std::make_unique<KZEditDataBitmap>();
    snapshot->CopyFrom(*m_bitmapData);
    return snapshot;
}

bool KZFigBitmap::CompleteCreation(const QPoint &)
{
    // Cancelling and a failed load both return false. The corners must already be placed, because
    // loading reshapes the box they form.
    const QString path = AskForFile();
    return !path.isEmpty() && LoadImageFile(path);
}

// Adds nothing, so the array stays as the caller passed it.
void KZFigBitmap::AddGeometryTo(GADRelationshipArray &, int)
{
}

QString KZFigBitmap::GetStatusText() const
{
    return QStringLiteral("Bitmap");
}
