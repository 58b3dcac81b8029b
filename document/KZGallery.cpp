/*
 * Reads, edits and rewrites one gallery file while keeping its contents in memory. ReadHeader
 * fetches just a title for listings, and the first item access or edit calls Load, which parses
 * the file through Serialize, Read and ReadContents and then registers the figures. Edits are
 * small lambdas handed to Change, which loads, rereads a file whose stamp differs, applies the
 * lambda, writes and rolls back when the write fails. The figure list and the description list run
 * in parallel, so code that alters one must alter the other. The failed flag is never cleared, so
 * an unreadable gallery refuses changes for the life of the object.
 */
#include "document/KZGallery.h"

#include "document/KZFigGallery.h"
#include "document/KZFigureListArchive.h"
#include "model/GADFactory.h"
#include "model/KZModelSettings.h"
#include "platform/KZArchive.h"
#include "platform/KZMessageBox.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

#include <algorithm>
#include <utility>

namespace {

const QLatin1String kCurrentMagic("KZP3");
const QLatin1String kPreviousMagic("KZP2Gallery");
// Every stored text takes at least its length byte.
constexpr uint64_t kMinTextBytes = 1;
// What the header scan reads of a file: magic, version and any title typed.
constexpr qint64 kHeaderBytes = 4096;

[[noreturn]] void Refuse(const QString &detail)
{
    throw KZArchiveException(KZArchiveException::Generic, detail);
}

// Zero stands for neither magic; ReadContents refuses such a file, while ReadHeader lists it by
// its first bytes.
int GenerationOf(const QString &magic)
{
    if (magic == kCurrentMagic)
        return kzCurrentFileGeneration;
    if (magic == kPreviousMagic)
        return kzPreviousFileGeneration;
    return 0;
}

// The figure readers convert older layouts by the generation; it says which drawing is open,
// so it goes back once the gallery is read.
class GenerationScope
{
public:
    // The setting is global, so the destructor puts the old value back on a throw as well as on a
    // normal return.
    explicit GenerationScope(int generation) : m_before(ModelSettings().fileGeneration)
    {
        ModelSettings().fileGeneration = generation;
    }
    ~GenerationScope() { ModelSettings().fileGeneration = m_before; }
    // A copy would restore the setting a second time, possibly over a newer value.
    GenerationScope(const GenerationScope &) = delete;
    GenerationScope &operator=(const GenerationScope &) = delete;

private:
    int m_before;
};

} // namespace

KZGallery::KZGallery(GADFactory *table, KZVariableSubstitutions *substitutions)
    : m_table(table), m_substitutions(substitutions)
{
}

KZGallery::~KZGallery() = default;

void KZGallery::Serialize(KZArchive &ar)
{
    if (ar.IsStoring())
        Write(ar);
    else
        Read(ar);
}

// Fields go out in the order ReadContents takes them in, so the two must change together. The
// current magic and version are written whatever was read: a "KZP2Gallery" file becomes "KZP3" at
// its first saved change.
void KZGallery::Write(KZArchive &ar) const
{
    ar << QString(kCurrentMagic) << kVersion << m_contents.title;
    ar.WriteCount(m_contents.figures.size());
    for (const KZFigGallery *figure : m_contents.figures)
        ar.WriteObject(figure);
    ar << m_contents.description;
    ar.WriteCount(m_contents.figureDescriptions.size());
    for (const QString &text : m_contents.figureDescriptions)
        ar << text;
}

void KZGallery::Read(KZArchive &ar)
{
    // Parsing fills a local object, so a throw leaves m_contents untouched and the figures created
    // so far can be deleted without leaving pointers to them in the gallery.
    Contents contents;
    try {
        contents = ReadContents(ar);
    } catch (...) {
        KZFigureListArchive::DeleteReadFigures(ar);
        throw;
    }
    TakeIn(contents);
    // This comes after TakeIn: it picks up figures that have no table yet, and the list's own
    // figures must first get theirs through the id map.
    KZFigureListArchive::RegisterStrayFigures(ar, m_table ? *m_table : GADFactory::Global());
}

KZGallery::Contents KZGallery::ReadContents(KZArchive &ar)
{
    Contents contents;
    QString magic;
    ar >> magic;
    const int generation = GenerationOf(magic);
    if (generation == 0)
        Refuse(QStringLiteral("it is not a gallery (it does not start with \"KZP3\" or "
                              "\"KZP2Gallery\")"));
    // Set before the first figure is read and held until the function returns, because the figures
    // are converted while they are read.
    const GenerationScope scope(generation);
    uint16_t version = 0;
    ar >> version;
    if (version < 1)
        Refuse(QStringLiteral("gallery version %1 is not supported").arg(version));
    ar >> contents.title;
    std::vector<KZFigure *> figures;
    KZFigureListArchive::Read(ar, figures);
    // Runs before anything walks the groups, since a group that contains itself would make such a
    // walk endless.
    KZFigureListArchive::CheckFigureTree(figures);
    for (size_t i = 0; i < figures.size(); ++i) {
        // The archive only guarantees a KZFigure, so the narrower type is checked for each item.
        // Messages count from 1: index 0 is reported as item 1.
        auto *item = dynamic_cast<KZFigGallery *>(figures[i]);
        if (!item)
            Refuse(QStringLiteral("item %1 is not a gallery figure").arg(i + 1));
        contents.figures.push_back(item);
    }
    // Version 1 ends after the figures; its descriptions stay empty and the resize below supplies
    // one per figure.
    if (version >= 2) {
        ar >> contents.description;
        const uint64_t count = ar.ReadCount();
        // Stops a damaged count before the loop starts: with 10 bytes left, a count of 11 is
        // refused.
        if (count > uint64_t(ar.BytesRemaining()) / kMinTextBytes)
            Refuse(QStringLiteral("a list of %1 descriptions runs past the end").arg(count));
        for (uint64_t i = 0; i < count; ++i) {
            QString text;
            ar >> text;
            // Surplus texts are read but dropped. With 3 figures and 5 texts, the first 3 are
            // kept.
            if (i < contents.figures.size())
                contents.figureDescriptions.push_back(text);
        }
    }
    // Fills up a short list with empty texts: 3 figures and 1 text give 3 entries. The edits check
    // an index against one list and use it on both, so the sizes must match.
    contents.figureDescriptions.resize(contents.figures.size());
    return contents;
}

void KZGallery::TakeIn(Contents &contents)
{
    m_contents = std::move(contents);
    // RegisterFigures takes plain KZFigure pointers, so the list is copied into a vector of the
    // base type. The figures themselves are not copied.
    const std::vector<KZFigure *> figures(m_contents.figures.begin(), m_contents.figures.end());
    KZFigureListArchive::RegisterFigures(figures, m_table ? *m_table : GADFactory::Global(),
                                         m_substitutions);
}

void KZGallery::ReadHeader(const QString &path)
{
    if (!path.isEmpty())
        m_path = path;
    // Refreshed on every call, even when the title is already known, because permissions may have
    // changed since.
    m_writable = MayWrite();
    QFile file(m_path);
    // A file that cannot be opened leaves m_headerRead false, so the next GetTitle tries again.
    if (m_headerRead || !file.open(QIODevice::ReadOnly))
        return;
    m_headerRead = true;
    m_contents.title.clear();
    // Read from memory: the archive asks for the bytes left at every field, which a file
    // answers with a system call.
    QBuffer header;
    // A title that runs past these bytes makes the archive throw, which is caught below.
    header.setData(file.read(kHeaderBytes));
    header.open(QIODevice::ReadOnly);
    KZArchive ar(&header, KZArchive::Load);
    QString magic;
    try {
        ar >> magic;
    } catch (const std::exception &) {
        // A foreign file can make the text read fail or yield nonsense; both end up in the branch
        // below.
        magic.clear();
    }
    if (GenerationOf(magic) == 0) {
        const QByteArray start =
            header.data().first(std::min<qsizetype>(header.size(), kTitleBytesOfForeignFile));
        // The title stops at the first zero byte. A zero at offset 8 gives 8 characters; with
        // none, up to 50 bytes are used, each becoming one Latin-1 character.
        const qsizetype end = start.indexOf('\0');
        m_contents.title = QString::fromLatin1(end < 0 ? start : start.first(end));
        return;
    }
    try {
        uint16_t version = 0;
        ar >> version;
        if (version >= 2)
            ar >> m_contents.title;
    } catch (const std::exception &) {
        // What was read stands; loading tells the user what is wrong with the file.
    }
}

void KZGallery::Load(const QString &path)
{
    if (m_loaded)
        return;
    if (!path.isEmpty())
        m_path = path;
    // Set before reading, so a failed load is not repeated, with its message, at every item
    // access.
    m_loaded = true;
    m_headerRead = true;
    // Taken before the file is opened: if someone rewrites it in between, the stamp is already out
    // of date and the next change reads the file again. A stamp taken afterwards could hide that
    // rewrite.
    m_stamp = StampOf(m_path);
    QString reason;
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly)) {
        QBuffer contents;
        contents.setData(file.readAll());
        contents.open(QIODevice::ReadOnly);
        KZArchive ar(&contents, KZArchive::Load);
        try {
            // On a throw the contents stay as they were before the load, so a title found by
            // ReadHeader is still shown.
            Serialize(ar);
            m_writable = MayWrite();
            return;
        } catch (const std::exception &error) {
            reason = QString::fromStdString(error.what());
        }
    } else {
        reason = file.errorString();
    }
    // Written back, the file would hold only what was added since.
    m_failed = true;
    // Change tests m_failed as well, so a later ReadHeader that sets m_writable again does not
    // reopen the gallery for edits.
    m_writable = false;
    KZMessageBox::Show(QStringLiteral("The gallery %1 cannot be read: %2.\r\n\r\nIt is shown "
                                      "read-only and will not be changed.")
                           .arg(m_path, reason),
                       QString(), kzMB_OK | kzMB_ICONWARNING);
}

bool KZGallery::Create(const QString &title)
{
    m_contents = Contents();
    m_contents.title = title;
    m_loaded = true;
    m_headerRead = true;
    QFile file(m_path);
    // A new file only: another gallery of that name stays as it is.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return FailWrite(file.errorString());
    QByteArray bytes;
    try {
        bytes = Bytes();
    } catch (const std::exception &error) {
        file.remove();
        return FailWrite(QString::fromStdString(error.what()));
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // Fetched before remove, which resets the file's error.
        const QString reason = file.errorString();
        file.remove();
        return FailWrite(reason);
    }
    file.close();
    m_writable = true;
    // Taken after the close, so the first change does not mistake this file for one rewritten
    // elsewhere.
    m_stamp = StampOf(m_path);
    return true;
}

void KZGallery::SetReadOnly()
{
    // MayWrite tests this flag, so later header reads and loads keep m_writable false.
    m_readOnly = true;
    m_writable = false;
}

QString KZGallery::GetTitle()
{
    // Only the header is read, so listing titles does not load any figures.
    if (!m_headerRead)
        ReadHeader(QString());
    return m_contents.title;
}

int KZGallery::GetFigureCount()
{
    Load();
    return int(m_contents.figures.size());
}

KZFigGallery *KZGallery::GetFigure(int index)
{
    Load();
    return index >= 0 && index < int(m_contents.figures.size()) ? m_contents.figures[size_t(index)]
                                                                : nullptr;
}

QString KZGallery::GetFigureDescription(int index)
{
    Load();
    return index >= 0 && index < int(m_contents.figureDescriptions.size())
               ? m_contents.figureDescriptions[size_t(index)]
               : QString();
}

QString KZGallery::GetDescription()
{
    Load();
    return m_contents.description;
}

bool KZGallery::AddFigure(KZFigGallery *figure)
{
    // A null figure is refused before the gallery is loaded. The empty description keeps both
    // lists the same length.
    return figure && Change([figure](Contents &contents) {
               contents.figures.push_back(figure);
               contents.figureDescriptions.emplace_back();
               return true;
           });
}

bool KZGallery::DeleteFigure(int index)
{
    return Change([index](Contents &contents) {
        if (index < 0 || index >= int(contents.figures.size()))
            return false;
        // Only the pointer leaves the list; the figure object stays with its factory.
        contents.figures.erase(contents.figures.begin() + index);
        contents.figureDescriptions.erase(contents.figureDescriptions.begin() + index);
        return true;
    });
}

bool KZGallery::MoveFigureUp(int index)
{
    return Change([index](Contents &contents) {
        // Index 0 has nothing before it. Index 3 trades places with index 2, in both lists.
        if (index < 1 || index >= int(contents.figures.size()))
            return false;
        std::swap(contents.figures[size_t(index)], contents.figures[size_t(index - 1)]);
        std::swap(contents.figureDescriptions[size_t(index)],
                  contents.figureDescriptions[size_t(index - 1)]);
        return true;
    });
}

bool KZGallery::MoveFigureDown(int index)
{
    return Change([index](Contents &contents) {
        // The last item has nothing behind it: with 5 items, index 4 is refused because 4 + 1
        // reaches the size.
        if (index < 0 || index + 1 >= int(contents.figures.size()))
            return false;
        std::swap(contents.figures[size_t(index)], contents.figures[size_t(index + 1)]);
        std::swap(contents.figureDescriptions[size_t(index)],
                  contents.figureDescriptions[size_t(index + 1)]);
        return true;
    });
}

bool KZGallery::SetDescription(const QString &text)
{
    return Change([&text](Contents &contents) {
        contents.description = text;
        return true;
    });
}

bool KZGallery::SetFigureDescription(int index, const QString &text)
{
    return Change([index, &text](Contents &contents) {
        if (index < 0 || index >= int(contents.figureDescriptions.size()))
            return false;
        contents.figureDescriptions[size_t(index)] = text;
        return true;
    });
}

bool KZGallery::Rename(const QString &title)
{
    return Change([&title](Contents &contents) {
        contents.title = title;
        return true;
    });
}

void KZGallery::ReloadWhenChanged()
{
    // A failed gallery is left alone. A file deleted since the load also gives a different stamp,
    // so the load below fails and the gallery becomes read-only.
    if (!m_loaded || m_failed || StampOf(m_path) == m_stamp)
        return;
    m_contents = Contents();
    // Load returns at once while this is set. The reread creates new figure objects, so pointers
    // fetched earlier no longer belong to the list.
    m_loaded = false;
    Load();
}

// An edit must return false before it touches anything, because that path restores nothing. It
// checks its index itself, since the reload may have shortened the lists after the caller chose
// it.
bool KZGallery::Change(const std::function<bool(Contents &)> &edit)
{
    Load();
    ReloadWhenChanged();
    // MayWrite asks the file system again, as m_writable only tells how things stood at the last
    // header read, load or creation.
    if (m_failed || !m_writable || !MayWrite()) {
        KZMessageBox::Show(
            QStringLiteral("The gallery %1 is read-only: the change was not saved.").arg(m_path),
            QString(), kzMB_OK | kzMB_ICONWARNING);
        return false;
    }
    // Copies the lists but not the figures, so putting it back restores order and texts, not
    // changes made inside a figure.
    Contents before = m_contents;
    if (!edit(m_contents))
        return false;
    if (WriteFile())
        return true;
    m_contents = std::move(before);
    return false;
}

QByteArray KZGallery::Bytes() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    KZArchive ar(&buffer, KZArchive::Store);
    Write(ar);
    return buffer.data();
}

bool KZGallery::WriteFile()
{
    QByteArray bytes;
    try {
        // Built in memory first, so an archive error is reported before any file is opened.
        bytes = Bytes();
    } catch (const std::exception &error) {
        return FailWrite(QString::fromStdString(error.what()));
    }
    // The old file stays whole until the new one is complete.
    QSaveFile file(m_path);
    // Without a successful commit, QSaveFile discards its temporary file and the gallery file
    // stays untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return FailWrite(file.errorString());
    // Otherwise the next change would take our own write for someone else's and reload.
    m_stamp = StampOf(m_path);
    return true;
}

bool KZGallery::FailWrite(const QString &reason)
{
    KZMessageBox::Show(QStringLiteral("Cannot write the gallery %1: %2.").arg(m_path, reason),
                       QString(), kzMB_OK | kzMB_ICONERROR);
    return false;
}

KZGallery::FileStamp KZGallery::StampOf(const QString &path)
{
    struct stat info = {};
    FileStamp stamp;
    // A missing file yields the default stamp, which differs from that of any existing file by its
    // exists flag.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = uint64_t(info.st_dev);
    stamp.inode = uint64_t(info.st_ino);
    stamp.size = uint64_t(info.st_size);
    // Seconds and nanoseconds in one number: 2 s and 500 ns give 2000000500. Two saves within the
    // same second can thus still differ.
    stamp.modifiedNs = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

bool KZGallery::CanWrite(const QString &path)
{
    const QFileInfo info(path);
    // The new file is made beside the old one and renamed over it.
    return info.isFile() && info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
}
