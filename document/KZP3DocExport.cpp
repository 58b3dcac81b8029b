// Pictures of the drawing: the Export to File command, and the images Copy Image and the
// selection copy put on the clipboard. Everything is encoded in memory; a file is written
// whole or not at all.
#include "document/KZP3Doc.h"

#include "core/KZPreferenceStore.h"
#include "document/KZFigureClipboard.h"
#include "document/KZImageExport.h"
#include "model/KZFigure.h"
#include "platform/KZEmfPaintDevice.h"
#include "platform/KZFolders.h"
#include "platform/KZGifWriter.h"
#include "platform/KZMessageBox.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QSaveFile>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QString kBitmapSection = QStringLiteral("Bitmap");
// Used until the user sets a resolution; the two limits below bound both the stored preference and
// the value UnitsPerPixel works with.
constexpr int kDefaultDpi = 100;
constexpr int kMinDpi = 10;
constexpr int kMaxDpi = 1000;
// Hundredths of a millimetre in an inch.
constexpr int kHimetricPerInch = 2540;
const QString kEmfMimeType = QStringLiteral("image/x-emf");

// While this is empty, ChooseExportPath opens the file dialog; once set, it is asked instead and
// no dialog appears.
KZExportPathChooser s_chooser;

// Returns an empty string when the user cancels, which OnExportToFile takes as the sign to stop.
// The default suffix is added to a name typed without one, so that ExportToFile has an extension
// to go by.
QString RunExportDialog(const QString &filter, const QString &defaultSuffix, const QString &folder)
{
    QFileDialog dialog(QApplication::activeWindow(), QString(), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

QString ChooseExportPath(const QString &folder)
{
    const QString filter = QStringLiteral("EMF Files (*.emf);;GIF Files (*.gif);;PNG Files "
                                          "(*.png);;Bitmaps Files (*.bmp)");
    const QString suffix = QStringLiteral("gif");
    return s_chooser ? s_chooser(filter, suffix, folder) : RunExportDialog(filter, suffix, folder);
}

// Always returns false, so that a caller can show the message and give up in one return statement.
bool ReportFailure(const QString &message)
{
    KZMessageBox::Show(message, QString(), kzMB_OK | kzMB_ICONERROR);
    return false;
}

// The picture's rectangle: the bounds grown by the margin on every side, y up (top < bottom).
struct PictureFrame
{
    // Expects bounds with left <= right and top <= bottom. Each side moves outwards by one margin,
    // so width and height grow by two.
    explicit PictureFrame(const KZRect &bounds)
        : left(bounds.left - KZP3Doc::kPictureMargin), top(bounds.top - KZP3Doc::kPictureMargin),
          right(bounds.right + KZP3Doc::kPictureMargin),
          bottom(bounds.bottom + KZP3Doc::kPictureMargin)
    {
    }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }

    int left;
    int top;
    int right;
    int bottom;
};

// One pixel is this many hundredths of a millimetre: whole units, as the bitmaps have always
// been sized.
int UnitsPerPixel()
{
    const int dpi = KZPreferenceStore::Main().GetInt(kBitmapSection, QStringLiteral("DPI"));
    // The clamp keeps the divisor between 10 and 1000, so the result lies between 254 and 2 and
    // WhiteBitmap never divides by zero. At 100 dpi, 25.4 is cut to 25.
    return kHimetricPerInch / std::clamp(dpi, kMinDpi, kMaxDpi);
}

// Only the GIF export asks for this. No value means the picture is written fully opaque.
std::optional<QRgb> TransparentColour()
{
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    if (!store.GetBool(kBitmapSection, QStringLiteral("Transparency")))
        return std::nullopt;
    const KZColorRef colour = store.GetColour(kBitmapSection, QStringLiteral("TransColor"));
    // The stored colour has red in its lowest byte, while qRgb builds a value with blue there, so
    // the bytes are picked apart: 0x0000FF gives red 255, green 0, blue 0.
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// A white bitmap of the frame at the preference's resolution; a null image when it cannot be
// had, after the message.
QImage WhiteBitmap(const PictureFrame &frame, const QString &target)
{
    const int scale = UnitsPerPixel();
    // Whole-number division drops a part pixel: a frame 1030 units wide at 25 units per pixel
    // becomes 41 pixels wide.
    QImage image(frame.Width() / scale, frame.Height() / scale, QImage::Format_RGB32);
    if (image.isNull()) {
        ReportFailure(QStringLiteral("Cannot make the %1 x %2 pixel picture for %3: not enough "
                                     "memory.")
                          .arg(frame.Width() / scale)
                          .arg(frame.Height() / scale)
                          .arg(target));
        return image;
    }
    // A new QImage holds undefined pixels, so it has to be filled before anything is drawn on it.
    image.fill(Qt::white);
    return image;
}

// Logical units are drawing units, the top of the frame at the top of the bitmap.
void MapFrameOntoBitmap(KZDC &dc, const PictureFrame &frame, const QImage &image)
{
    // This mode scales each axis by its own extents, so the whole frame fills the bitmap even
    // where WhiteBitmap dropped a part pixel. The negative height turns y over: frame.bottom, the
    // largest y, lands on pixel row 0 and frame.top on the lower edge.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(frame.left, frame.bottom);
    dc.SetWindowExt(frame.Width(), -frame.Height());
    dc.SetViewportExt(image.width(), image.height());
}

// The bitmap exports draw every figure in drawing order, as the screen shows them, and an
// empty drawing as the margin alone.
QImage RenderBitmap(KZP3Doc &doc, const QString &target)
{
    const PictureFrame frame(doc.GetFiguresBounds(true));
    QImage image = WhiteBitmap(frame, target);
    if (image.isNull())
        return image;
    KZDC dc(&image);
    MapFrameOntoBitmap(dc, frame, image);
    for (int i = 0; i < doc.GetFigureCount(); ++i)
        doc.GetFigureAt(i)->Draw(dc, true, kzOutputScreen);
    // The drawn mark is cleared once the last figure is painted, so that it does not carry over
    // into the next drawing pass.
    doc.GetSubstitutions().SetDrawn(false);
    return image;
}

// What draw paints, recorded in a metafile of the frame.
std::unique_ptr<KZEmfPaintDevice> RecordMetafile(const PictureFrame &frame,
                                                 const std::function<void(KZDC &)> &draw)
{
    auto metafile = std::make_unique<KZEmfPaintDevice>(frame.Width(), frame.Height());
    KZDC dc(metafile.get());
    // One logical unit is a hundredth of a millimetre with y up, so no extents are needed; placing
    // the origin at the frame's largest y puts that edge at the top. The DC is gone before a
    // caller asks the metafile for its data.
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetWindowOrg(frame.left, frame.bottom);
    draw(dc);
    return metafile;
}

// QSaveFile writes to a temporary file and replaces the target only in commit, so each early
// return leaves an older picture at the path as it was. The commit can fail too, hence its own
// message.
bool WriteImage(const QImage &image, const QString &path, const char *format)
{
    QSaveFile file(path);
    QImageWriter writer(&file, format);
    if (!file.open(QIODevice::WriteOnly))
        return ReportFailure(QStringLiteral("Cannot write %1: %2.").arg(path, file.errorString()));
    if (!writer.write(image))
        return ReportFailure(
            QStringLiteral("Cannot write %1: %2.").arg(path, writer.errorString()));
    if (!file.commit())
        return ReportFailure(QStringLiteral("Cannot write %1: %2.").arg(path, file.errorString()));
    return true;
}

} // namespace

void RegisterBitmapPreferences(KZPreferenceStore &store)
{
    store.DefineInt(kBitmapSection, QStringLiteral("DPI"), kDefaultDpi, kMinDpi, kMaxDpi);
    store.DefineBool(kBitmapSection, QStringLiteral("Transparency"), false);
    // White is also what WhiteBitmap fills with, so switching transparency on without choosing a
    // colour makes the background transparent.
    store.DefineColour(kBitmapSection, QStringLiteral("TransColor"), KZRGB(255, 255, 255));
}

// Passing an empty chooser brings the file dialog back.
void SetExportPathChooserForTesting(KZExportPathChooser chooser)
{
    s_chooser = std::move(chooser);
}

// The folder of this document's last export comes first, then the drawing's own folder, and the
// pictures folder for a drawing that has no path yet.
QString KZP3Doc::ExportFolder() const
{
    if (!m_lastExportFolder.isEmpty())
        return m_lastExportFolder;
    if (!m_pathName.isEmpty())
        return QFileInfo(m_pathName).absolutePath();
    return KZFolders::Pictures();
}

void KZP3Doc::OnExportToFile()
{
    const QString path = ChooseExportPath(ExportFolder());
    if (path.isEmpty())
        return;
    // Remembered before the export runs, so the next dialog starts here even if this export fails.
    m_lastExportFolder = QFileInfo(path).absolutePath();
    ExportToFile(path);
}

bool KZP3Doc::ExportToFile(const QString &path)
{
    // The format follows the path's last extension, whatever filter was picked in the dialog;
    // lower-casing lets "PLAN.GIF" count as gif.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("gif"))
        return ExportGif(path);
    if (extension == QLatin1String("png"))
        return ExportPng(path);
    if (extension == QLatin1String("bmp"))
        return ExportBmp(path);
    if (extension == QLatin1String("emf"))
        return WriteMetafileFile(path);
    return ReportFailure(
        QStringLiteral("Cannot export %1: pictures are written as EMF, GIF, PNG or BMP files.")
            .arg(path));
}

bool KZP3Doc::ExportGif(const QString &path)
{
    const QImage image = RenderBitmap(*this, path);
    // WhiteBitmap has already shown its message, so nothing more is reported here.
    if (image.isNull())
        return false;
    QString error;
    if (!KZGifWriter::Write(image, path, TransparentColour(), &error))
        return ReportFailure(error);
    return true;
}

bool KZP3Doc::ExportPng(const QString &path)
{
    const QImage image = RenderBitmap(*this, path);
    return !image.isNull() && WriteImage(image, path, "png");
}

bool KZP3Doc::ExportBmp(const QString &path)
{
    const QImage image = RenderBitmap(*this, path);
    return !image.isNull() && WriteImage(image, path, "bmp");
}

// A metafile has no pixels, so the resolution and transparency preferences play no part; only the
// frame is shared with the bitmap exports.
bool KZP3Doc::WriteMetafileFile(const QString &path)
{
    const auto metafile = RecordMetafile(PictureFrame(GetFiguresBounds(true)),
                                         [this](KZDC &dc) { DrawFigures(dc, true); });
    QString error;
    if (!metafile->WriteFile(path, &error))
        return ReportFailure(error);
    return true;
}

// Offers the same drawing as a metafile and as a bitmap, so the receiving program can take either.
// If the bitmap cannot be made, the clipboard is left alone.
bool KZP3Doc::CopyImageToClipboard()
{
    const PictureFrame frame(GetFiguresBounds(true));
    const auto metafile = RecordMetafile(frame, [this](KZDC &dc) { DrawFigures(dc, true); });
    QImage image = WhiteBitmap(frame, QStringLiteral("the clipboard"));
    if (image.isNull())
        return false;
    {
        // The inner block ends the DC before the image is handed to the clipboard data, so that no
        // painting is still open on the pixels being shared.
        KZDC dc(&image);
        MapFrameOntoBitmap(dc, frame, image);
        DrawFigures(dc, true);
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(kEmfMimeType, metafile->Data());
    data->setImageData(image);
    return KZFigureClipboard::SetSystemClipboard(std::move(data), kEmfMimeType);
}

// Frames and draws the selection alone, and offers no bitmap beside the metafile.
bool KZP3Doc::CopySelectionAsMetafile()
{
    const auto metafile = RecordMetafile(PictureFrame(GetSelectionBounds()),
                                         [this](KZDC &dc) { DrawSelection(dc, true); });
    auto data = std::make_unique<QMimeData>();
    data->setData(kEmfMimeType, metafile->Data());
    return KZFigureClipboard::SetSystemClipboard(std::move(data), kEmfMimeType);
}
