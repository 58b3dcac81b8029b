#pragma once

#include "core/KZPoint.h"

#include <QDialog>
#include <QWidget>

class KZDC;
class KZGalleryCollection;
class KZPropGallery;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

// The thumbnail area of the browser (1076). It takes the focus: the arrow keys move the
// chosen cell, Enter closes the browser.
class KZGalleryThumbnails : public QWidget
{
    Q_OBJECT

public:
    explicit KZGalleryThumbnails(KZPropGallery *browser);

    // The area's height and a device point in hundredths of a millimetre, y up from the
    // area's bottom edge and the gap right of its left edge, as the grid is painted.
    int AreaHeight() const;
    KZPoint GridPointAt(const QPoint &device) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    KZPropGallery *m_browser;
};

// "Select Gallery Figure" (166): the figures of one gallery as a grid of 3 by 4 thumbnails
// scrolled by rows; a click chooses the collection's current figure, which survives the
// dialog. It also adds and retitles galleries, edits descriptions, and moves and deletes
// figures; a read-only gallery is browsed and chosen from but never edited. The caller sets
// the collection before it shows and reads the current figure afterwards.
class KZPropGallery : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kColumns = 3;
    static constexpr int kRows = 4;
    // Scrolling the list by pages moves this many rows.
    static constexpr int kPageRows = 4;
    // The chosen cell's frame: 1 mm of red.
    static constexpr int kChosenFrameWidth = 100;
    // "No image selected in this gallery".
    static constexpr int kNoImageStringId = 68;

    explicit KZPropGallery(QWidget *parent = nullptr);

    KZGalleryCollection *collection = nullptr;

    // The grid painted into dc, mapped in hundredths of a millimetre with y up and the origin
    // at the grid's bottom left; height is the area's.
    void PaintThumbnails(KZDC &dc, int height);
    // Chooses the figure in the cell under p (grid units); a point off the grid or past the
    // last figure changes nothing.
    void ChooseAt(const KZPoint &p, int height);
    // Moves the chosen cell of the listed gallery by step figures, scrolling to it.
    void MoveChoice(int step);

    // The index of the gallery shown, or -1.
    int GetListedGallery() const;
    int GetFirstVisibleIndex() const;
    int GetScrollLimit() const;
    // The scroll position, in rows.
    void ScrollTo(int row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Grid
    {
        int thumbnail, gap, pitch;
    };
    static Grid GridOf(int height);

    // The gallery list again, with select listed (or the current gallery, else the first).
    void FillList(int select);
    void ListedGalleryChanged();
    void UpdateScrollRange();
    void Refresh();
    void EditGalleryDescription();
    void EditFigureDescription();
    void AddGallery();
    void ChangeTitle();
    void DeleteFigure();
    void MoveFigure(int step);

    QComboBox *m_list;
    KZGalleryThumbnails *m_thumbnails;
    QScrollBar *m_scroll;
    QPlainTextEdit *m_galleryDescription;
    QPlainTextEdit *m_figureDescription;
    QPushButton *m_editGallery;
    QPushButton *m_editFigure;
    QPushButton *m_addGallery;
    QPushButton *m_changeTitle;
    QPushButton *m_moveUp;
    QPushButton *m_moveDown;
    QPushButton *m_deleteFigure;
};
