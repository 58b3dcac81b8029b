// The drawing file: a compound file whose stream "Contents" holds the archive of magic,
// version, snap grid, figure list and substitutions; the current layout "KZP3" and the
// previous one "KZP2", which is read only.
#include "document/KZP3Doc.h"

#include "document/KZFigureListArchive.h"
#include "model/GADFactory.h"
#include "model/KZFigure.h"
#include "model/KZIdMap.h"
#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"
#include "platform/KZCompoundFile.h"
#include "platform/KZMessageBox.h"

#include <QFileInfo>

namespace {

const QString kContentsStream = QStringLiteral("Contents");
const QLatin1String kCurrentMagic("KZP3");
const QLatin1String kPreviousMagic("KZP2");

// A file that holds no drawing, or a broken one: said in plain words, the reader's own reason
// on a line of its own.
QString NotADrawing(const QString &name, QString reason)
{
    while (reason.endsWith(u'.'))
        reason.chop(1);
    return QStringLiteral("Cannot open %1: it is not a Plenmark drawing, or it is damaged.\r\n"
                          "Details: %2.")
        .arg(name, reason);
}

// A file that cannot be read at all keeps its own message.
QString OpenFailure(const KZCompoundFile &file, const QString &name)
{
    return file.GetError() == KZCompoundFile::CannotOpen ? file.GetErrorText()
                                                         : NotADrawing(name, file.GetErrorText());
}

[[noreturn]] void Refuse(const QString &detail)
{
    throw KZArchiveException(KZArchiveException::Generic, detail);
}

} // namespace

// What a read gives before the document takes it in.
struct KZP3Doc::LoadedDrawing
{
    int generation = kzCurrentFileGeneration;
    QString gridSizeText;
    int32_t gridSpacing = 0;
    bool isometric = false;
    std::vector<KZFigure *> figures;
    KZVariableSubstitutions substitutions;
};

void KZP3Doc::Serialize(KZArchive &ar)
{
    m_fileVersion = kFileVersion;
    if (ar.IsStoring())
        Write(ar);
    else
        Read(ar);
}

void KZP3Doc::Write(KZArchive &ar)
{
    ar << QString(kCurrentMagic) << m_fileVersion;
    ar << m_grid.GetSizeText() << uint8_t(m_grid.GetKind() == kzGridIsometric ? 1 : 0);
    ar.WriteCount(m_figures.size());
    for (const KZFigure *figure : m_figures)
        ar.WriteObject(figure);
    m_substitutions.Serialize(ar);
}

void KZP3Doc::Read(KZArchive &ar)
{
    KZModelSettings &settings = ModelSettings();
    const int generationBefore = settings.fileGeneration;
    LoadedDrawing drawing;
    try {
        QString magic;
        ar >> magic;
        if (magic == kCurrentMagic)
            drawing.generation = kzCurrentFileGeneration;
        else if (magic == kPreviousMagic)
            drawing.generation = kzPreviousFileGeneration;
        else
            Refuse(QStringLiteral("it is not a drawing (it does not start with \"KZP3\" or "
                                  "\"KZP2\")"));
        uint16_t version = 0;
        ar >> version;
        if (version < 1)
            Refuse(QStringLiteral("drawing version %1 is not supported").arg(version));
        // The figures' readers convert older layouts by it.
        settings.fileGeneration = drawing.generation;

        uint8_t isometric = 0;
        if (drawing.generation == kzCurrentFileGeneration)
            ar >> drawing.gridSizeText >> isometric;
        else
            ar >> drawing.gridSpacing >> isometric;
        drawing.isometric = isometric != 0;
        KZFigureListArchive::Read(ar, drawing.figures);
        if (drawing.generation == kzCurrentFileGeneration)
            drawing.substitutions.Serialize(ar);
        KZFigureListArchive::CheckFigureTree(drawing.figures);
    } catch (...) {
        settings.fileGeneration = generationBefore;
        KZFigureListArchive::DeleteReadFigures(ar);
        throw;
    }
    try {
        TakeIn(drawing, ar);
    } catch (...) {
        // The figures are the factory's by now; the drawing must not keep half of them.
        DeleteContents();
        ClearSelection();
        throw;
    }
}

void KZP3Doc::TakeIn(LoadedDrawing &drawing, KZArchive &ar)
{
    DeleteContents();
    // Nothing of the drawing that was here before may stay selected or undoable.
    ClearSelection();
    m_snappedFigure = nullptr;
    m_lastCreatedFigure = nullptr;
    m_undo->Clear();

    if (drawing.generation == kzCurrentFileGeneration)
        m_grid.SetSizeText(drawing.gridSizeText);
    else
        m_grid.SetSpacing(drawing.gridSpacing);
    m_grid.SetKind(drawing.isometric ? kzGridIsometric : kzGridSquare);
    m_figures = drawing.figures;

    GADFactory &factory = GADFactory::Global();
    KZIdMap idMap;
    if (drawing.generation == kzCurrentFileGeneration) {
        m_substitutions = drawing.substitutions;
        KZFigureListArchive::RegisterFigures(m_figures, factory, &m_substitutions);
    } else {
        // Previous-generation links are not remapped and enter no dependents.
        for (KZFigure *figure : m_figures) {
            figure->RegisterWithTable(factory, idMap, KZFigure::kNoId);
            figure->Recalculate();
            figure->AfterLoad();
            figure->SetSubstitutions(&m_substitutions);
        }
    }
    KZFigureListArchive::RegisterStrayFigures(ar, factory);
    DrawingChanged();
}

QByteArray KZP3Doc::WriteContents()
{
    KZArchive ar;
    Serialize(ar);
    return ar.TakeBytes();
}

bool KZP3Doc::ReadContents(const QByteArray &contents, const QString &name)
{
    KZArchive ar{QByteArrayView(contents)};
    try {
        Serialize(ar);
    } catch (const std::exception &error) {
        return Fail(NotADrawing(name, QString::fromStdString(error.what())));
    }
    // An opened drawing starts unchanged.
    SetModifiedFlag(false);
    m_lastError.clear();
    return true;
}

bool KZP3Doc::OpenFromData(const QByteArray &compoundFile, const QString &name)
{
    KZCompoundFile file;
    QByteArray contents;
    if (!file.OpenData(compoundFile, name) || !file.ReadStream(kContentsStream, contents))
        return Fail(OpenFailure(file, name));
    return ReadContents(contents, name);
}

bool KZP3Doc::OnOpenDocument(const QString &path)
{
    KZCompoundFile file;
    QByteArray contents;
    if (!file.Open(path) || !file.ReadStream(kContentsStream, contents))
        return Fail(OpenFailure(file, path));
    if (!ReadContents(contents, path))
        return false;
    m_pathName = path;
    m_title = QFileInfo(path).fileName();
    return true;
}

bool KZP3Doc::OnSaveDocument(const QString &path)
{
    QByteArray contents;
    try {
        contents = WriteContents();
    } catch (const std::exception &error) {
        return Fail(
            QStringLiteral("Cannot save %1: %2.").arg(path, QString::fromStdString(error.what())));
    }
    // The file is built whole and replaces the old one only once it is complete.
    KZCompoundFile file;
    if (!file.Create(path) || !file.WriteStream(kContentsStream, contents) || !file.Commit())
        return Fail(file.GetErrorText());
    m_pathName = path;
    m_title = QFileInfo(path).fileName();
    SetModifiedFlag(false);
    m_lastError.clear();
    // Captions follow the new name.
    UpdateAllViews();
    Q_EMIT Saved(m_pathName);
    return true;
}

bool KZP3Doc::Fail(const QString &message)
{
    m_lastError = message;
    if (m_showFailures)
        KZMessageBox::Show(message, QString(), kzMB_OK | kzMB_ICONERROR);
    return false;
}
