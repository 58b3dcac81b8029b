#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class GADFactory;
class KZArchive;
class KZFigGallery;
class KZVariableSubstitutions;

// One gallery file (".gal"): a flat archive of magic "KZP3", version 2, title, the items as
// a figure list, the gallery's description and one description per item. Its headers are
// read when the folder is scanned and its items on first use; every change is written to the
// file at once, through a new file renamed over the old one.
//
// A file that cannot be read is never written: it stays empty and read-only, and the user is
// told once which file failed and why. A change that cannot be written leaves the gallery as
// the file holds it and says why. A file that changed since it was read or written (another
// drawing's gallery list saved it) is read again before it is changed.
class KZGallery
{
public:
    // The stored layout; never change these.
    static constexpr uint16_t kVersion = 2;
    static constexpr int kTitleBytesOfForeignFile = 50;

    // The items are registered in table and given the substitutions; null table means the
    // process-wide factory.
    KZGallery(GADFactory *table, KZVariableSubstitutions *substitutions);
    // The items stay: the factory owns them.
    ~KZGallery();
    KZGallery(const KZGallery &) = delete;
    KZGallery &operator=(const KZGallery &) = delete;

    // Writes the layout, or reads it whole: a malformed file throws the archive's exception
    // after deleting every figure it read, and leaves the gallery as it was.
    void Serialize(KZArchive &ar);
    // Magic, version and title (from version 2), and whether the file can be written. Never
    // throws; a file of another kind lists its first bytes as its title.
    void ReadHeader(const QString &path);
    // Reads the items once; a non-empty path becomes the gallery's.
    void Load(const QString &path = QString());
    // A new file at the gallery's path, never over an existing one, holding the title and
    // nothing else; false after telling the user why.
    bool Create(const QString &title);

    const QString &GetPath() const { return m_path; }
    void SetPath(const QString &path) { m_path = path; }
    // Reads the header first when it has not been read.
    QString GetTitle();
    bool IsWritable() const { return m_writable; }
    // A gallery that ships with the program: listed and used, never changed.
    void SetReadOnly();
    bool IsLoaded() const { return m_loaded; }
    // Set once the file failed to read.
    bool HasFailed() const { return m_failed; }

    // Item access, each loading the gallery first.
    int GetFigureCount();
    KZFigGallery *GetFigure(int index); // null outside the list
    QString GetFigureDescription(int index);
    QString GetDescription();
    // The description as held, without loading.
    const QString &GetHeldDescription() const { return m_contents.description; }

    // Changes; each is written at once and answers whether it is in the file. An index
    // outside the list changes nothing.
    bool AddFigure(KZFigGallery *figure);
    bool DeleteFigure(int index);
    // In front of the item before it, or behind the one after it, with its description.
    bool MoveFigureUp(int index);
    bool MoveFigureDown(int index);
    bool SetDescription(const QString &text);
    bool SetFigureDescription(int index, const QString &text);
    // The whole gallery rewritten under the new title; the file name stays.
    bool Rename(const QString &title);

private:
    // What the file holds beyond its header.
    struct Contents
    {
        QString title;
        std::vector<KZFigGallery *> figures; // the factory's
        QString description;
        std::vector<QString> figureDescriptions; // one per figure
    };
    // Identifies the file's version on disk: a rename or a rewrite changes it.
    struct FileStamp
    {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modifiedNs = 0;
        bool exists = false;
        bool operator==(const FileStamp &) const = default;
    };

    void Write(KZArchive &ar) const;
    void Read(KZArchive &ar);
    Contents ReadContents(KZArchive &ar);
    void TakeIn(Contents &contents);
    // The file's stamp now; reloads a file that changed since.
    void ReloadWhenChanged();
    // Applies edit (false: nothing to change) and writes; a failed write restores the held
    // contents. False when nothing was written.
    bool Change(const std::function<bool(Contents &)> &edit);
    // The held contents into a new file renamed over the old one.
    bool WriteFile();
    QByteArray Bytes() const;
    bool FailWrite(const QString &reason);
    static FileStamp StampOf(const QString &path);
    static bool CanWrite(const QString &path);
    bool MayWrite() const { return !m_readOnly && CanWrite(m_path); }

    Contents m_contents;
    QString m_path;
    bool m_loaded = false;
    bool m_headerRead = false;
    bool m_writable = false;
    bool m_readOnly = false;
    bool m_failed = false;
    FileStamp m_stamp;
    GADFactory *m_table;
    KZVariableSubstitutions *m_substitutions;
};
