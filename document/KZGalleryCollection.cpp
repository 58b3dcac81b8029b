/*
 * Lists the gallery files of the user's folder, followed by those of the shipped folder, and
 * addresses them by position in that list. ScanGalleries builds the list from file headers; most
 * other calls check the index and pass the work to the KZGallery, which loads its figures when
 * first asked. A current gallery and figure are remembered for the calls that work on the
 * selection, and moves and deletions keep that pair in step. New galleries get a file name derived
 * from their title and join the end of the list.
 */
#include "document/KZGalleryCollection.h"

#include "document/KZFigGallery.h"
#include "document/KZGallery.h"
#include "model/GADFactory.h"
#include "platform/KZFolders.h"
#include "platform/KZMessageBox.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kExtension = QStringLiteral(".gal");
const QString kFallbackStem = QStringLiteral("Gallery");
// Room kept after the stem for " (n)" and the extension.
constexpr int kSuffixBytes = 12;
// Numbers tried after the plain name before giving up.
constexpr int kMaxNumbered = 9999;

// Both slashes, the control characters below 0x20 and DEL (0x7F); FileNameStem turns each into an
// underscore.
bool IsUnsafeInFileName(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
           c.unicode() == 0x7F;
}

} // namespace

KZGalleryCollection::KZGalleryCollection() = default;

KZGalleryCollection::~KZGalleryCollection() = default;

// The same fallback KZGallery uses, so copies made here and the gallery items come from one
// factory.
GADFactory &KZGalleryCollection::Table() const
{
    return m_table ? *m_table : GADFactory::Global();
}

QString KZGalleryCollection::DefaultFolder()
{
    return KZFolders::UserData() + QStringLiteral("/Orvanta/Galleries");
}

QString KZGalleryCollection::ShippedFolder()
{
    return KZFolders::DataFolder() + QStringLiteral("/Galleries");
}

void KZGalleryCollection::SetFolder(const QString &folder)
{
    m_folder = folder;
    // UnusedPath appends the file name directly, so the slash must be there. An empty folder would
    // turn into the root "/", which is why ScanGalleries substitutes the default first.
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

void KZGalleryCollection::ScanGalleries(const QString &folder)
{
    SetFolder(folder.isEmpty() ? DefaultFolder() : folder);
    if (m_scanned)
        return;
    // Destroys the old KZGallery objects, so pointers from GetGallery must not be kept across a
    // scan. Their figures live on in the factory.
    m_galleries.clear();
    ScanFolder(m_folder, false);
    // Canonical paths resolve links, so a shipped folder that is really the user's folder is
    // listed once, as the user's own. The path is empty when the user's folder does not exist; the
    // shipped one is then scanned regardless.
    const QString own = QFileInfo(m_folder).canonicalFilePath();
    if (!m_shippedFolder.isEmpty() &&
        (own.isEmpty() || QFileInfo(m_shippedFolder).canonicalFilePath() != own))
        ScanFolder(m_shippedFolder, true);
    if (!Valid(m_currentGallery))
        m_currentGallery = m_currentFigure = kNone;
    m_scanned = true;
}

void KZGalleryCollection::ScanFolder(const QString &folder, bool readOnly)
{
    const QDir dir(folder);
    // Hidden files too: galleries named with a leading dot stay listed.
    for (const QString &name : dir.entryList({QStringLiteral("*") + kExtension},
                                             QDir::Files | QDir::Hidden, QDir::Name)) {
        auto gallery = std::make_unique<KZGallery>(m_table, m_substitutions);
        // Shipped galleries refuse changes even where the file permissions would allow them.
        if (readOnly)
            gallery->SetReadOnly();
        gallery->ReadHeader(dir.filePath(name));
        m_galleries.push_back(std::move(gallery));
    }
}

KZGallery *KZGalleryCollection::GetGallery(int index) const
{
    return Valid(index) ? m_galleries[size_t(index)].get() : nullptr;
}

// Answers list indices in title order and leaves the list itself alone, so indices held elsewhere
// stay good. Titles B, A, A at 0, 1, 2 give 1, 2, 0: the stable sort keeps equal titles in list
// order.
std::vector<int> KZGalleryCollection::GalleriesByTitle() const
{
    std::vector<std::pair<QString, int>> entries;
    for (int i = 0; i < GetGalleryCount(); ++i)
        entries.emplace_back(GetGalleryTitle(i), i);
    std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });
    std::vector<int> indices;
    for (const auto &entry : entries)
        indices.push_back(entry.second);
    return indices;
}

QString KZGalleryCollection::GetGalleryTitle(int index) const
{
    return Valid(index) ? GetGallery(index)->GetTitle() : QString();
}

QString KZGalleryCollection::GetGalleryDescription(int index) const
{
    return Valid(index) ? GetGallery(index)->GetDescription() : QString();
}

bool KZGalleryCollection::SetGalleryDescription(const QString &text, int index)
{
    return Valid(index) && GetGallery(index)->SetDescription(text);
}

bool KZGalleryCollection::RenameGallery(int index, const QString &title)
{
    return Valid(index) && GetGallery(index)->Rename(title);
}

bool KZGalleryCollection::IsGalleryWritable(int index) const
{
    // The state at the last header read, load or creation; KZGallery checks the file again before
    // it writes.
    return Valid(index) && GetGallery(index)->IsWritable();
}

int KZGalleryCollection::GetFigureCount(int index) const
{
    // Loads the gallery, so the first call can be slow and can show the message about an
    // unreadable file.
    return Valid(index) ? GetGallery(index)->GetFigureCount() : 0;
}

KZFigGallery *KZGalleryCollection::GetFigure(int gallery, int figure) const
{
    return Valid(gallery) ? GetGallery(gallery)->GetFigure(figure) : nullptr;
}

QString KZGalleryCollection::FileNameStem(const QString &title)
{
    QString stem;
    for (const QChar c : title)
        stem += IsUnsafeInFileName(c) ? QLatin1Char('_') : c;
    // "." and ".." name folders, and an empty title names nothing, so these take the fallback.
    if (stem.isEmpty() || stem == QLatin1String(".") || stem == QLatin1String(".."))
        stem = kFallbackStem;
    // A leading dot would hide the file.
    if (stem.startsWith(QLatin1Char('.')))
        stem[0] = QLatin1Char('_');
    // The limit counts UTF-8 bytes, not characters: an accented letter can take two. The longest
    // ending, " (9999).gal", is 11 bytes and fits the 12 held back.
    while (stem.toUtf8().size() > kMaxFileNameBytes - kSuffixBytes) {
        stem.chop(1);
        // Never half a surrogate pair.
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1);
    }
    return stem;
}

QString KZGalleryCollection::UnusedPath(const QString &title) const
{
    const QString stem = m_folder + FileNameStem(title);
    QString path = stem + kExtension;
    // With "Maps.gal" taken, the next tries are "Maps (2).gal", "Maps (3).gal" and so on. If all
    // of them exist, the last one is returned and KZGallery::Create refuses to overwrite it.
    for (int n = 2; QFileInfo::exists(path) && n <= kMaxNumbered; ++n)
        path = stem + QStringLiteral(" (%1)").arg(n) + kExtension;
    return path;
}

int KZGalleryCollection::NewGallery(const QString &title)
{
    // Also succeeds when the folder is already there.
    if (!QDir().mkpath(m_folder)) {
        KZMessageBox::Show(QStringLiteral("Cannot create the gallery folder %1.").arg(m_folder),
                           QString(), kzMB_OK | kzMB_ICONERROR);
        return kNone;
    }
    auto gallery = std::make_unique<KZGallery>(m_table, m_substitutions);
    gallery->SetPath(UnusedPath(title));
    // Create has already told the user why; the gallery object is dropped and the list stays as it
    // was.
    if (!gallery->Create(title))
        return kNone;
    m_galleries.push_back(std::move(gallery));
    // Appended rather than sorted in, so the indices of the other galleries do not shift.
    return GetGalleryCount() - 1;
}

bool KZGalleryCollection::AddFigure(KZFigGallery *figure, int gallery)
{
    if (!m_scanned)
        ScanGalleries(m_folder);
    return Valid(gallery) && GetGallery(gallery)->AddFigure(figure);
}

void KZGalleryCollection::SetCurrent(int gallery, int figure)
{
    // A pair that names no figure leaves the old selection in place. Counting the figures loads
    // the gallery.
    if (!Valid(gallery) || figure < 0 || figure >= GetFigureCount(gallery))
        return;
    m_currentGallery = gallery;
    m_currentFigure = figure;
}

QString KZGalleryCollection::GetCurrentGalleryDescription() const
{
    // Does not trigger a load: SetCurrent already loaded the gallery when it counted the figures.
    return Valid(m_currentGallery) ? GetGallery(m_currentGallery)->GetHeldDescription() : QString();
}

QString KZGalleryCollection::GetCurrentFigureDescription() const
{
    return Valid(m_currentGallery)
               ? GetGallery(m_currentGallery)->GetFigureDescription(m_currentFigure)
               : QString();
}

bool KZGalleryCollection::SetCurrentFigureDescription(const QString &text)
{
    return Valid(m_currentGallery) &&
           GetGallery(m_currentGallery)->SetFigureDescription(m_currentFigure, text);
}

int KZGalleryCollection::DeleteCurrentFigure()
{
    // The selection is cleared only when the deletion reached the file; after a failed write the
    // figure is still there and stays selected.
    if (Valid(m_currentGallery) && GetGallery(m_currentGallery)->DeleteFigure(m_currentFigure))
        m_currentGallery = m_currentFigure = kNone;
    return kNone;
}

bool KZGalleryCollection::MoveFigureUp(int gallery, int figure)
{
    return Move(gallery, figure, -1);
}

bool KZGalleryCollection::MoveFigureDown(int gallery, int figure)
{
    return Move(gallery, figure, 1);
}

// The step is -1 for up and 1 for down; the selection is touched only after the gallery has saved
// the swap.
bool KZGalleryCollection::Move(int gallery, int figure, int step)
{
    if (!Valid(gallery))
        return false;
    KZGallery &moving = *GetGallery(gallery);
    if (!(step < 0 ? moving.MoveFigureUp(figure) : moving.MoveFigureDown(figure)))
        return false;
    if (gallery == m_currentGallery) {
        // The selection follows its figure. Moving figure 3 up swaps 3 and 2: a selected 3 becomes
        // 2, and a selected 2 becomes 3.
        if (m_currentFigure == figure)
            m_currentFigure += step;
        else if (m_currentFigure == figure + step)
            m_currentFigure -= step;
    }
    return true;
}

// Hands out a separate figure filled from the item, so changing the result does not alter the
// gallery. Null when the indices name no item or the factory does not deliver a KZFigGallery.
KZFigGallery *KZGalleryCollection::CreateFigureFromItem(int gallery, int figure) const
{
    KZFigGallery *item = GetFigure(gallery, figure);
    if (!item)
        return nullptr;
    auto *copy = dynamic_cast<KZFigGallery *>(Table().CreateFigure(KZFigGallery::kTypeId));
    if (!copy)
        return nullptr;
    copy->CopyGalleryItem(*item);
    // Set after the copy, so the new figure ends up with this collection's substitutions.
    copy->SetSubstitutions(m_substitutions);
    return copy;
}

KZFigGallery *KZGalleryCollection::CreateFigureFromSelection() const
{
    // Without a selection the gallery index is not valid, so the answer is null.
    return CreateFigureFromItem(m_currentGallery, m_currentFigure);
}
