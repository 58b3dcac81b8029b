/*
 * A dialog for browsing galleries of figures and choosing one. KZPropGallery holds the controls
 * and works on collection, while KZGalleryThumbnails turns paint, mouse, key and wheel events into
 * calls on the dialog. Two galleries have to be kept apart: the listed one, selected in the combo
 * box, and the current one, which contains the collection's chosen figure; they may differ.
 * Changes lead to Refresh, which repaints the thumbnails and sets texts and buttons from the
 * collection. Painting and hit testing share GridOf and a coordinate system with y pointing up.
 */
#include "document/KZPropGallery.h"

#include "core/KZShellServices.h"
#include "document/KZFigGallery.h"
#include "document/KZGalleryCollection.h"
#include "document/KZGalleryDialogs.h"
#include "model/KZFigure.h"
#include "platform/KZDC.h"
#include "platform/KZString.h"
#include "platform/KZText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// MM_HIMETRIC counts in hundredths of a millimetre, and an inch is 25.4 mm.
constexpr int kHimetricPerInch = 2540;
constexpr KZColorRef kRed = 0x0000FF;
// Thumbnail and gap as parts of the area's height.
constexpr double kThumbnailPart = 0.21;
// A cell is one thumbnail with a gap on both sides: 0.21 + 2 * 0.02 = 0.25, a quarter of the
// area's height.
constexpr double kGapPart = 0.02;
// The item is drawn at three times its place and a third of its scale, so its pens and
// texts shrink with the thumbnail.
constexpr double kDrawFactor = 3.0;
// The scroll limit counts the rows of figures beyond the first nine.
constexpr int kFirstPageFigures = 9;

// Stores the control's number as its object name, by which Qt can look it up. Being a template, it
// returns the widget in its own type, so creation and naming fit into one expression.
template <typename Widget> Widget *Named(Widget *widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

QPushButton *Button(const QString &text, int id)
{
    return Named(new QPushButton(text), id);
}

QPlainTextEdit *ReadOnlyText(int id)
{
    auto *edit = Named(new QPlainTextEdit, id);
    edit->setReadOnly(true);
    edit->setMaximumHeight(80);
    return edit;
}

} // namespace

KZGalleryThumbnails::KZGalleryThumbnails(KZPropGallery *browser)
    : QWidget(browser), m_browser(browser)
{
    setObjectName(QStringLiteral("1076"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(310, 400);
}

// Height in the units the thumbnails are drawn in: 400 pixels at 96 dpi give 400 * 2540 / 96,
// rounded to 10583.
int KZGalleryThumbnails::AreaHeight() const
{
    return int(std::lround(height() * double(kHimetricPerInch) / logicalDpiY()));
}

// Reverses the mapping set up in paintEvent: device y runs down from the top, grid y runs up from
// the bottom edge, and the grid starts one gap in from the left. A change to that origin has to be
// made in both places, or a click would choose a different cell from the one under the pointer.
KZPoint KZGalleryThumbnails::GridPointAt(const QPoint &device) const
{
    const double x = device.x() * double(kHimetricPerInch) / logicalDpiX();
    const double y = (height() - device.y()) * double(kHimetricPerInch) / logicalDpiY();
    return KZPoint(x - AreaHeight() * kGapPart, y);
}

void KZGalleryThumbnails::paintEvent(QPaintEvent *)
{
    KZDC dc(this);
    dc.SetMapMode(MM_HIMETRIC);
    const int gap = int(AreaHeight() * kGapPart);
    // The viewport origin is given in pixels, so the gap is converted first; height() puts the
    // origin at the bottom edge.
    dc.SetViewportOrg(dc.HIMETRICtoDP(QSize(gap, 0)).width(), height());
    m_browser->PaintThumbnails(dc, AreaHeight());
}

void KZGalleryThumbnails::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_browser->ChooseAt(GridPointAt(event->position().toPoint()), AreaHeight());
}

void KZGalleryThumbnails::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        m_browser->MoveChoice(-1);
        break;
    case Qt::Key_Right:
        m_browser->MoveChoice(1);
        break;
    case Qt::Key_Up:
        m_browser->MoveChoice(-KZPropGallery::kColumns);
        break;
    case Qt::Key_Down:
        m_browser->MoveChoice(KZPropGallery::kColumns);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_browser->accept();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// One wheel step scrolls one row, and a positive delta, away from the user, goes up. A delta
// smaller than a step divides to 0 and leaves the row as it is. ScrollTo limits the result, so no
// range check is needed here.
void KZGalleryThumbnails::wheelEvent(QWheelEvent *event)
{
    const int rows = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    m_browser->ScrollTo(m_browser->GetFirstVisibleIndex() / KZPropGallery::kColumns - rows);
}

// Signals are connected last, so every widget that Refresh touches exists before a slot can run.
// The layouts make the dialog the parent of the widgets, and it deletes them with itself.
KZPropGallery::KZPropGallery(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Gallery Figure"));
    auto *layout = new QHBoxLayout(this);

    auto *left = new QVBoxLayout;
    layout->addLayout(left);
    m_list = Named(new QComboBox, 1132);
    left->addWidget(m_list);
    auto *grid = new QHBoxLayout;
    left->addLayout(grid);
    m_thumbnails = new KZGalleryThumbnails(this);
    grid->addWidget(m_thumbnails, 1);
    m_scroll = Named(new QScrollBar(Qt::Vertical), 1136);
    m_scroll->setPageStep(kPageRows);
    grid->addWidget(m_scroll);

    auto *right = new QVBoxLayout;
    layout->addLayout(right);
    right->addWidget(new QLabel(QStringLiteral("Gallery description:")));
    m_galleryDescription = ReadOnlyText(1021);
    right->addWidget(m_galleryDescription);
    m_editGallery = Button(QStringLiteral("&Edit"), 1179);
    right->addWidget(m_editGallery, 0, Qt::AlignRight);
    right->addWidget(new QLabel(QStringLiteral("Figure description:")));
    m_figureDescription = ReadOnlyText(1178);
    right->addWidget(m_figureDescription);
    // The shortcut letter is d because the other Edit button already uses E.
    m_editFigure = Button(QStringLiteral("E&dit"), 1181);
    right->addWidget(m_editFigure, 0, Qt::AlignRight);
    auto *buttons = new QGridLayout;
    right->addLayout(buttons);
    m_addGallery = Button(QStringLiteral("&Add Gallery"), 1133);
    m_changeTitle = Button(QStringLiteral("Change &Title"), 1135);
    m_moveUp = Button(QStringLiteral("Move &Up"), 1137);
    m_moveDown = Button(QStringLiteral("Move Do&wn"), 1138);
    m_deleteFigure = Button(QStringLiteral("De&lete Figure"), 1134);
    buttons->addWidget(m_addGallery, 0, 0);
    buttons->addWidget(m_changeTitle, 0, 1);
    buttons->addWidget(m_moveUp, 1, 0);
    buttons->addWidget(m_moveDown, 1, 1);
    buttons->addWidget(m_deleteFigure, 2, 0);
    right->addStretch();
    auto *ok = Button(QStringLiteral("OK"), 1);
    ok->setDefault(true);
    right->addWidget(ok, 0, Qt::AlignRight);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_list, &QComboBox::currentIndexChanged, this, &KZPropGallery::ListedGalleryChanged);
    connect(m_scroll, &QScrollBar::valueChanged, this, &KZPropGallery::Refresh);
    connect(m_editGallery, &QPushButton::clicked, this, &KZPropGallery::EditGalleryDescription);
    connect(m_editFigure, &QPushButton::clicked, this, &KZPropGallery::EditFigureDescription);
    connect(m_addGallery, &QPushButton::clicked, this, &KZPropGallery::AddGallery);
    connect(m_changeTitle, &QPushButton::clicked, this, &KZPropGallery::ChangeTitle);
    connect(m_moveUp, &QPushButton::clicked, this, [this] { MoveFigure(-1); });
    connect(m_moveDown, &QPushButton::clicked, this, [this] { MoveFigure(1); });
    connect(m_deleteFigure, &QPushButton::clicked, this, &KZPropGallery::DeleteFigure);
}

// The folder is scanned only if the collection has not been scanned yet. The thumbnails get the
// focus so that the arrow keys move the choice at once.
void KZPropGallery::showEvent(QShowEvent *event)
{
    if (collection && !collection->IsScanned())
        collection->ScanGalleries(collection->GetFolder());
    FillList(collection ? collection->GetCurrentGalleryIndex() : -1);
    m_thumbnails->setFocus();
    QDialog::showEvent(event);
    KZShellServices::Instance().EnableKeyboardWindow();
}

// Rebuilds the list and selects the gallery whose index is select. Rows are ordered by title, so
// each carries its gallery's index as item data, and a row number must not be used as one. If
// select is not found the first row is taken, or none in an empty list. Signals stay blocked
// meanwhile, so ListedGalleryChanged runs once, at the end, on a complete list.
void KZPropGallery::FillList(int select)
{
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    const int count = collection ? collection->GetGalleryCount() : 0;
    for (const int index : collection ? collection->GalleriesByTitle() : std::vector<int>())
        m_list->addItem(KZText::ToDisplay(collection->GetGalleryTitle(index)), index);
    const int row = m_list->findData(select);
    m_list->setCurrentIndex(row >= 0 ? row : (count > 0 ? 0 : -1));
    ListedGalleryChanged();
}

// Index in the collection of the gallery shown, or -1 when the list has no selection.
int KZPropGallery::GetListedGallery() const
{
    return m_list->currentIndex() >= 0 ? m_list->currentData().toInt() : -1;
}

int KZPropGallery::GetFirstVisibleIndex() const
{
    return m_scroll->value() * kColumns;
}

int KZPropGallery::GetScrollLimit() const
{
    return m_scroll->maximum();
}

void KZPropGallery::ScrollTo(int row)
{
    m_scroll->setValue(std::clamp(row, 0, m_scroll->maximum()));
}

// Another gallery starts at its top row. With the scroll bar's signals blocked, setting range and
// value does not trigger Refresh before both are right.
void KZPropGallery::ListedGalleryChanged()
{
    const QSignalBlocker blocker(m_scroll);
    UpdateScrollRange();
    m_scroll->setValue(0);
    Refresh();
}

// Up to nine figures leave nothing to scroll. Beyond them the integer division counts full rows,
// so a remainder shorter than a row adds no step.
void KZPropGallery::UpdateScrollRange()
{
    const int count = collection ? collection->GetFigureCount(GetListedGallery()) : 0;
    m_scroll->setRange(0, std::max(count - kFirstPageFigures, 0) / kColumns);
}

// The figure's description and its edit button require the listed gallery to be the current one.
// Deleting and moving depend on the current gallery even while another is listed, because their
// handlers act on the current figure.
void KZPropGallery::Refresh()
{
    m_thumbnails->update();
    if (!collection)
        return;
    const int listed = GetListedGallery();
    const int current = collection->GetCurrentGalleryIndex();
    const int figure = collection->GetCurrentFigureIndex();
    const bool showsCurrent = listed >= 0 && listed == current;
    const bool listedWritable = collection->IsGalleryWritable(listed);
    const bool currentWritable = collection->IsGalleryWritable(current);

    m_galleryDescription->setPlainText(
        KZText::ToDisplay(showsCurrent ? collection->GetCurrentGalleryDescription()
                                       : collection->GetGalleryDescription(listed)));
    m_figureDescription->setPlainText(
        showsCurrent ? KZText::ToDisplay(collection->GetCurrentFigureDescription())
                     : KZString(kNoImageStringId));
    m_editGallery->setEnabled(listedWritable);
    m_editFigure->setEnabled(showsCurrent && currentWritable);
    m_addGallery->setEnabled(collection->MayAddGalleries());
    m_deleteFigure->setEnabled(current >= 0 && currentWritable);
    m_changeTitle->setEnabled(listedWritable);
    // The ends of the gallery limit the moves: of 5 figures, index 0 cannot go up and index 4
    // cannot go down.
    m_moveUp->setEnabled(current >= 0 && currentWritable && figure >= 1);
    m_moveDown->setEnabled(current >= 0 && currentWritable &&
                           figure < collection->GetFigureCount(current) - 1);
}

// Sizes are cut to whole units before they are added, so painting and hit testing get the same
// pitch. A height of 10583 gives thumbnail 2222, gap 211 and pitch 2222 + 2 * 211 = 2644.
KZPropGallery::Grid KZPropGallery::GridOf(int height)
{
    Grid grid;
    grid.thumbnail = int(height * kThumbnailPart);
    grid.gap = int(height * kGapPart);
    grid.pitch = grid.thumbnail + 2 * grid.gap;
    return grid;
}

// Draws the visible page of the listed gallery, leaving cells without a figure blank. Row 0 is the
// top row while y points up, hence kRows - 1 - r. The figures in the collection are themselves
// fitted to their cells: their control points are overwritten on each paint.
void KZPropGallery::PaintThumbnails(KZDC &dc, int height)
{
    const Grid grid = GridOf(height);
    const int d = grid.pitch;
    const int g = grid.gap;
    const int t = grid.thumbnail;
    dc.SelectObject(StockPen(BLACK_PEN));
    dc.SelectObject(StockBrush(WHITE_BRUSH));
    dc.Rectangle(0, 0, kColumns * d, kRows * d);
    if (!collection)
        return;
    const int listed = GetListedGallery();
    const int count = collection->GetFigureCount(listed);
    const int first = GetFirstVisibleIndex();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const int index = first + kColumns * r + c;
            KZFigGallery *figure = index < count ? collection->GetFigure(listed, index) : nullptr;
            if (!figure)
                continue;
            double left = c * d + g;
            double bottom = (kRows - 1 - r) * d + g;
            double width = t;
            double high = t;
            // The ratio is height over width, and the shorter side is centred in the square. With
            // t = 2222, a ratio of 2 gives width 1111 moved right by 555.5; a ratio of 0.5 gives
            // height 1111 moved up by 555.5.
            const double a = figure->GetAspectRatio();
            if (a > 1.0) {
                width = t / a;
                left += (t - width) / 2.0;
            } else {
                high = t * a;
                bottom += (t - high) / 2.0;
            }
            // Clockwise from the top left; the control points are filled in this same order.
            const std::array<KZPoint, 4> corners = {
                KZPoint(left, bottom + high), KZPoint(left + width, bottom + high),
                KZPoint(left + width, bottom), KZPoint(left, bottom)};
            KZControlPointArray &points = figure->GetControlPoints();
            for (int i = 0; i < KZFigGroup::kCorners && i < points.GetCount(); ++i)
                points.GetPointRef(i) =
                    KZPoint(corners[size_t(i)].x * kDrawFactor, corners[size_t(i)].y * kDrawFactor);
            // The points were written directly, so the figure has to work out its dependent
            // geometry again before it draws.
            figure->Recalculate();
            figure->GeometryChanged();
            // A corner meant for 300 was stored as 900, and this scale brings it back to 300. The
            // scale returns to 1 after drawing, since the figure object is used again.
            figure->SetScale(1.0 / kDrawFactor);
            figure->Draw(dc, false, kzOutputScreen);
            figure->SetScale(1.0);
        }
    }
    // Position of the chosen figure within the page, negative when it lies above the visible rows.
    // The frame is drawn only if the figure is on the page and its gallery is listed, and it
    // follows the whole cell, gaps included.
    const int chosen = collection->GetCurrentFigureIndex() - first;
    if (listed >= 0 && listed == collection->GetCurrentGalleryIndex() && chosen >= 0 &&
        chosen < kColumns * kRows) {
        const int r = chosen / kColumns;
        const int c = chosen % kColumns;
        KZGdiPen red;
        red.width = kChosenFrameWidth;
        red.colour = kRed;
        dc.SelectObject(red);
        dc.SelectObject(StockBrush(NULL_BRUSH));
        dc.Rectangle(c * d, (kRows - 1 - r) * d, (c + 1) * d, (kRows - r) * d);
    }
}

// Turns a point of the grid into a figure index. Testing the pitch first prevents a division by
// zero in an area too low for a grid, and the exclusive upper bounds keep column and row in range.
// With a pitch of 2644 the point (3000, 1000) gives column 1 and, as rows are counted from the
// bottom here, the last row.
void KZPropGallery::ChooseAt(const KZPoint &p, int height)
{
    const int d = GridOf(height).pitch;
    if (!collection || d <= 0 || p.x < 0 || p.y < 0 || p.x >= kColumns * d || p.y >= kRows * d)
        return;
    const int c = int(p.x / d);
    const int r = kRows - 1 - int(p.y / d);
    collection->SetCurrent(GetListedGallery(), GetFirstVisibleIndex() + kColumns * r + c);
    Refresh();
}

// Moves the choice by step and stops at the first and last figure instead of wrapping round.
void KZPropGallery::MoveChoice(int step)
{
    const int listed = GetListedGallery();
    const int count = collection ? collection->GetFigureCount(listed) : 0;
    if (count == 0)
        return;
    // If the current figure belongs to another gallery there is nothing to step from. Subtracting
    // step cancels the addition below, so the first key press chooses the first visible figure.
    const int from = listed == collection->GetCurrentGalleryIndex()
                         ? collection->GetCurrentFigureIndex()
                         : GetFirstVisibleIndex() - step;
    const int to = std::clamp(from + step, 0, count - 1);
    collection->SetCurrent(listed, to);
    const int row = to / kColumns;
    // Scrolls no further than needed: a row above the page becomes its top row, a row below it
    // becomes the bottom row.
    const int top = m_scroll->value();
    if (row < top)
        ScrollTo(row);
    else if (row >= top + kRows)
        ScrollTo(row - kRows + 1);
    // Needed besides the scroll bar's signal, which does not come when the chosen row was already
    // visible.
    Refresh();
}

// Acts on the listed gallery, which need not be the one with the chosen figure.
void KZPropGallery::EditGalleryDescription()
{
    const int listed = GetListedGallery();
    KZGalDescription dialog(this);
    dialog.text = collection->GetGalleryDescription(listed);
    if (dialog.exec() == QDialog::Accepted)
        collection->SetGalleryDescription(dialog.text, listed);
    Refresh();
}

// The text is stored only if the listed gallery is still the current one once the dialog has
// closed, so it belongs to the figure on display.
void KZPropGallery::EditFigureDescription()
{
    KZGalDescription dialog(this);
    dialog.text = collection->GetCurrentFigureDescription();
    if (dialog.exec() == QDialog::Accepted &&
        GetListedGallery() == collection->GetCurrentGalleryIndex())
        collection->SetCurrentFigureDescription(dialog.text);
    Refresh();
}

// A negative index means that no gallery was created, and the list then goes back to the current
// one. FillList ends in Refresh, so no separate call follows.
void KZPropGallery::AddGallery()
{
    KZGalCreate dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int created = collection->NewGallery(dialog.title);
    FillList(created >= 0 ? created : collection->GetCurrentGalleryIndex());
}

// A new title can move the gallery to another row, so the list is sorted afresh and the row found
// again by index. If renaming is refused, the list stays as it is.
void KZPropGallery::ChangeTitle()
{
    const int listed = GetListedGallery();
    KZGalChangeTitle dialog(this);
    dialog.currentTitle = dialog.newTitle = collection->GetGalleryTitle(listed);
    if (dialog.exec() == QDialog::Accepted && collection->RenameGallery(listed, dialog.newTitle))
        FillList(listed);
    Refresh();
}

// The scroll range is recomputed because one figure fewer can mean one row fewer; otherwise the
// bar could stay beyond the new end. The position is kept as far as the new range allows.
void KZPropGallery::DeleteFigure()
{
    KZGalDeleteFig dialog(this);
    dialog.figure = collection->GetFigure(collection->GetCurrentGalleryIndex(),
                                          collection->GetCurrentFigureIndex());
    if (dialog.exec() == QDialog::Accepted) {
        collection->DeleteCurrentFigure();
        UpdateScrollRange();
    }
    Refresh();
}

// Only the sign of step counts; the current figure is handed to the collection's up or down move.
void KZPropGallery::MoveFigure(int step)
{
    const int gallery = collection->GetCurrentGalleryIndex();
    const int figure = collection->GetCurrentFigureIndex();
    if (step < 0)
        collection->MoveFigureUp(gallery, figure);
    else
        collection->MoveFigureDown(gallery, figure);
    Refresh();
}
