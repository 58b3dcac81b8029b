#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class KZChildFrame;
class KZP3Doc;
class QMdiArea;
class QMdiSubWindow;

// The multiple-document template: each drawing opens as a KZP3Doc with one KZP3View in a
// KZChildFrame of the main frame's MDI area, and New Window adds further views in frames of
// their own. The template owns the documents; closing a drawing's last frame deletes the
// document. New drawings are titled after the document's base name, numbered from 1
// ("Plenmark31", "Plenmark32" ...).
class KZDocTemplate : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kDocName = "Plenmark3";
    static constexpr const char *kFilter = "Plenmark 3 Files (*.kzp)";
    static constexpr const char *kExtension = ".kzp";
    static constexpr const char *kTypeName = "Plenmark3.Document";

    // Not owned; the area outlives the template's frames.
    explicit KZDocTemplate(QMdiArea &area, QObject *parent = nullptr);
    ~KZDocTemplate() override;

    // A new blank drawing for an empty path, else the file: a drawing already open is
    // activated, one that cannot be read gives null and is reported by the document, or
    // when failure is given, not shown but its message put there.
    KZP3Doc *OpenDocumentFile(const QString &path, QString *failure = nullptr);

    // Window, New Window: another view of the drawing in a frame of its own, made active.
    KZChildFrame *NewWindow(KZP3Doc &document);

    // The Save As dialog of a drawing, starting at the proposed name: the chosen path, with
    // the extension added when none was typed, or empty when cancelled.
    static QString PromptSaveFileName(const QString &proposed);

    // Every open drawing, in the order of opening.
    std::vector<KZP3Doc *> Documents() const;
    KZP3Doc *FindDocument(const QString &path) const;
    // The drawing's first frame, or null.
    KZChildFrame *FrameOf(const KZP3Doc *document) const;
    // Every frame of the drawing, in the order of its views.
    std::vector<KZChildFrame *> FramesOf(const KZP3Doc *document) const;
    // The frame of the active child window, or null.
    KZChildFrame *ActiveFrame() const;

    // Asks to save each modified drawing (see KZChildFrame::SaveModified); false at the first
    // Cancel or failed save.
    bool SaveAllModified();
    // Closes every drawing without asking.
    void CloseAllDocuments();

Q_SIGNALS:
    // A file was opened as a drawing, or a drawing saved to one (for the recent-file list).
    void DocumentOpened(const QString &path);
    // A drawing's frame has gone: the document is still whole, its view is not.
    void DocumentClosing(KZP3Doc *document);

private:
    struct Entry
    {
        std::unique_ptr<KZP3Doc> document;
        std::vector<KZChildFrame *> frames; // never empty
    };

    KZChildFrame *AddFrame(Entry &entry);
    // Shows the new frame maximised and active, its view laid out for the drawing.
    void ShowFrame(KZChildFrame *frame);
    void UpdateTitles(const Entry &entry);
    Entry *EntryOf(const KZP3Doc *document);
    void FrameGone(KZChildFrame *frame);
    void SubWindowActivated(QMdiSubWindow *window);

    QMdiArea &m_area;
    std::vector<Entry> m_entries;
    int m_untitledCount = 0;
};
