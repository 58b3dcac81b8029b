#pragma once

#include <QString>

#include <memory>
#include <vector>

class GADFactory;
class KZFigGallery;
class KZGallery;
class KZVariableSubstitutions;

// The galleries of one folder, one collection per document: the ".gal" files (any letter
// case, hidden ones too) in name order, their headers read at the scan and their items at
// first use, followed by those that ship with the program, read-only; the current gallery and
// figure that the browser chooses and the gallery tool places. Indices outside the lists make
// every operation do nothing and answer empty, -1, false or null.
class KZGalleryCollection
{
public:
    static constexpr int kNone = -1;
    // File names are cut to this many bytes, as the file system allows.
    static constexpr int kMaxFileNameBytes = 255;

    KZGalleryCollection();
    // Deletes the galleries, not their items: the factory owns them.
    ~KZGalleryCollection();
    KZGalleryCollection(const KZGalleryCollection &) = delete;
    KZGalleryCollection &operator=(const KZGalleryCollection &) = delete;

    // Where new gallery figures are registered (null: the process-wide factory) and the
    // substitutions they get.
    void SetFigureTable(GADFactory *table) { m_table = table; }
    void SetSubstitutions(KZVariableSubstitutions *substitutions)
    {
        m_substitutions = substitutions;
    }

    // Sets the folder (empty: the default folder) and, the first time only, reads the headers
    // of its galleries and of the shipped ones.
    void ScanGalleries(const QString &folder);
    // The text with one "/" at the end.
    void SetFolder(const QString &folder);
    const QString &GetFolder() const { return m_folder; }
    // The user's own: "Galleries" in the company folder of the user's data folder, made when
    // the first gallery is.
    static QString DefaultFolder();
    // The galleries that ship with the program, in its data folder.
    static QString ShippedFolder();
    // Tests point the shipped galleries elsewhere (empty: none).
    void SetShippedFolder(const QString &folder) { m_shippedFolder = folder; }
    bool IsScanned() const { return m_scanned; }
    // The next scan reads the folder again.
    void MarkForRescan() { m_scanned = false; }

    int GetGalleryCount() const { return int(m_galleries.size()); }
    // The gallery indices in the alphabetical order of their titles, as the lists show them.
    std::vector<int> GalleriesByTitle() const;
    KZGallery *GetGallery(int index) const;
    QString GetGalleryTitle(int index) const;
    QString GetGalleryDescription(int index) const;
    bool SetGalleryDescription(const QString &text, int index);
    bool RenameGallery(int index, const QString &title);
    bool IsGalleryWritable(int index) const;
    int GetFigureCount(int index) const;
    KZFigGallery *GetFigure(int gallery, int figure) const;
    // A new gallery file in the folder, made first when missing, named after the title but
    // never over another file; its index, or kNone after telling the user why.
    int NewGallery(const QString &title);
    // Scans first when the folder has not been scanned.
    bool AddFigure(KZFigGallery *figure, int gallery);

    // The chosen figure: set when the gallery exists and the figure is one of its items.
    void SetCurrent(int gallery, int figure);
    int GetCurrentGalleryIndex() const { return m_currentGallery; }
    int GetCurrentFigureIndex() const { return m_currentFigure; }
    // As held, without loading.
    QString GetCurrentGalleryDescription() const;
    QString GetCurrentFigureDescription() const;
    bool SetCurrentFigureDescription(const QString &text);
    // No figure is current afterwards; answers kNone.
    int DeleteCurrentFigure();
    // The current figure stays the same item when it moves or its neighbour does.
    bool MoveFigureUp(int gallery, int figure);
    bool MoveFigureDown(int gallery, int figure);
    bool MayAddGalleries() const { return m_mayAddGalleries; }

    // A new gallery figure copied from the item, with the collection's substitutions; null
    // without such an item.
    KZFigGallery *CreateFigureFromItem(int gallery, int figure) const;
    KZFigGallery *CreateFigureFromSelection() const;

    // The file name of a new gallery: separators, control characters and a leading dot (a
    // hidden file) replaced, never empty, with room for the extension and a number within the
    // byte limit.
    static QString FileNameStem(const QString &title);

private:
    bool Valid(int gallery) const { return gallery >= 0 && gallery < GetGalleryCount(); }
    bool Move(int gallery, int figure, int step);
    // folder + stem + ".gal", or with " (n)" before the extension when that file exists.
    QString UnusedPath(const QString &title) const;
    GADFactory &Table() const;
    // Appends the galleries of the folder, their files in name order.
    void ScanFolder(const QString &folder, bool readOnly);

    std::vector<std::unique_ptr<KZGallery>> m_galleries;
    QString m_folder;
    QString m_shippedFolder = ShippedFolder();
    int m_currentFigure = kNone;
    int m_currentGallery = kNone;
    bool m_scanned = false;
    GADFactory *m_table = nullptr;
    KZVariableSubstitutions *m_substitutions = nullptr;
    bool m_mayAddGalleries = true;
};
