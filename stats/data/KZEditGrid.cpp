/*
 * Keeps two copies of a statistics sheet in step: the texts shown by the table model and the
 * parsed cells of the attached data. Typing, pasting and clearing go through SetText, which
 * records the old text for undo, and then StoreCellFromText, which parses the text into a value, a
 * weight and a label. RefreshCell goes the other way, from cell to text, and flags and column
 * revisions let RefreshAllCells skip texts that are still right. Changes that may affect formulas
 * raise m_recalculate, and the work follows at a key release, a focus change or the end of a
 * command. Attach has to run before anything else, since the methods use the data without testing
 * for null.
 */
#include "stats/data/KZEditGrid.h"

#include "core/KZNumberFormat.h"
#include "platform/KZLocale.h"
#include "platform/KZMessageBox.h"
#include "platform/KZText.h"
#include "stats/data/CColTitle.h"
#include "stats/data/CGridUndoRec.h"
#include "stats/data/KZEditGridBarPicture.h"
#include "stats/data/KZEditGridCellPictures.h"
#include "stats/data/KZEditGridHeader.h"
#include "stats/data/KZEditGridModel.h"
#include "stats/data/KZStatData.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

// Shared by all grids: the graph type last coloured, which ColourColumnsBySeries takes again when
// it is called with -1.
int KZEditGrid::s_lastGraphType = 0;

namespace {

constexpr int kHeaderRows = 2; // grid rows above the first cell
constexpr int kScatterGraph = 5;
constexpr int kTriangularGraph = 15;

// Counts on from 'A', so 0 gives A and 25 gives Z; there is no two-letter form beyond that.
QString ColumnLetter(int column)
{
    return QString(QChar(u'A' + column));
}

// A type not listed gives a null string, which leaves the type row blank.
QString TypeText(int type)
{
    switch (type) {
    case kzColumnData:
        return QStringLiteral("data");
    case kzColumnLabel:
        return QStringLiteral("label");
    case kzColumnGroup:
        return QStringLiteral("group");
    case kzColumnFormula:
        return QStringLiteral("formula");
    case kzColumnFrequency:
        return QStringLiteral("freq");
    default:
        return {};
    }
}

// The whole part of a frequency, or none for a value that is no frequency at all.
std::optional<int32_t> WholeFrequency(double value)
{
    // The upper limit is exclusive and one past the maximum because the fraction is dropped: 2.7
    // counts as 2, and the maximum plus 0.9 still counts as the maximum. -0.5 is refused rather
    // than floored to -1. The range is tested before the cast, as converting a double that int32_t
    // cannot hold is undefined.
    if (!IsStatNumber(value) || value < 0 || value >= kzStatMaxFrequency + 1.0)
        return std::nullopt;
    return int32_t(std::floor(value));
}

// Row by row, matching the size m_currentText is given in the constructor.
size_t CellIndex(int row, int column)
{
    return size_t(row) * kzStatDataColumns + size_t(column);
}

// Whether RefreshCell writes a typed number back with the same characters: a whole number
// of 1 to 15 digits without leading zeros after at most a minus, and not minus zero, reads
// exactly and is written by an integer conversion.
bool IsWrittenBackAsTyped(const QString &text)
{
    // "0", "42" and "-12" pass; "", "-", "-0", "007" and "1.5" do not. A false answer costs no
    // more than a later RefreshCell, while a wrong true would leave a stale text on screen, so
    // doubtful forms are refused.
    const qsizetype first = text.startsWith(u'-') ? 1 : 0;
    const qsizetype digits = text.size() - first;
    // The length test comes first, so text[first] is not read from an empty text. Fifteen digits
    // stay below 2^53, up to which a double holds each whole number exactly.
    if (digits < 1 || digits > 15 || (text[first] == u'0' && (digits > 1 || first > 0)))
        return false;
    return std::all_of(text.begin() + first, text.end(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Whether RefreshCell leaves the text a cell was stored from as it stands, told without
// writing the number.
bool KeepsStoredText(int type, const KZStatCell &cell, const QString &stored)
{
    // A group's text is put together from its value, a dash and its upper part, so it may differ
    // from what was typed; RefreshCell has to compare.
    if (type == kzColumnGroup)
        return false;
    // A cell without a number is shown by its own text, so comparing the two texts settles it.
    if (cell.value == kEmptyValue)
        return cell.text == stored;
    return IsWrittenBackAsTyped(stored);
}

// StoreCellFromText relies on text that is no number coming back as kEmptyValue, the value it
// tests to tell labels from numbers.
KZNumberFormat ParseFormat()
{
    KZNumberFormat format;
    format.emptyOnError = true;
    return format;
}

// Adds a plain "s" except for one: "1 row", "3 rows", "0 rows".
QString Plural(int count, const char *noun)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(noun),
                                                   count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

// Opens at most one transaction: one already open takes the records.
class KZEditGrid::Transaction
{
public:
    // m_began stays false when a transaction is already open or when opening one fails; in both
    // cases the destructor has nothing to end.
    explicit Transaction(CUndo &undo)
        : m_undo(undo), m_began(!undo.IsRecording() && undo.BeginTransaction() == CUndo::kUndoOk)
    {
    }
    ~Transaction()
    {
        // A nested object leaves the outer transaction open, so records added after the inner
        // scope still join the same undo step.
        if (m_began)
            m_undo.EndTransaction();
    }
    // A copy would end the same transaction a second time.
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    CUndo &m_undo;
    bool m_began;
};

// Enter and Tab commit the edit and move on as in a spreadsheet, without opening the next
// cell and without reaching the dialog's default button.
class KZEditGrid::EditDelegate : public QStyledItemDelegate
{
public:
    explicit EditDelegate(KZEditGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // Cells are painted directly: the style's item painting lays out every text, too slow for
    // a page of cells at each scroll step. A cell showing what it showed before is copied.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QString text = index.data(Qt::DisplayRole).toString();
        // An empty cell needs no picture: unless it is selected, the viewport's background already
        // shows.
        if (text.isEmpty()) {
            if (selected)
                painter->fillRect(option.rect, option.palette.highlight());
        } else {
            const QColor foreground = selected ? option.palette.highlightedText().color()
                                               : option.palette.text().color();
            const std::optional<QRgb> under = Background(option);
            // Text, size and both colours are what tells one picture from another. The focus frame
            // is not among them, so it is drawn separately below, over painted and copied cells
            // alike. The 0 stands in for a missing background and is not used, as that case does
            // not reach Draw or Keep.
            const KZEditGridCellPictures::Look look{text, option.rect.size(), under.value_or(0),
                                                    foreground.rgba()};
            if (!under) {
                m_pictures.Spill();
                PaintCell(*painter, option, text, foreground);
            } else if (!m_pictures.Draw(*painter, option.rect, look)) {
                PaintCell(*painter, option, text, foreground);
                // Kept after painting, so that the next cell with the same look can be served by
                // Draw.
                m_pictures.Keep(*painter, option.rect, look);
            }
        }
        if (option.state & QStyle::State_HasFocus) {
            // A pen two pixels wide reaches one pixel to each side of its line; the inset of one
            // keeps the frame inside the cell. Drawing it after Keep keeps it out of the stored
            // picture.
            painter->setPen(QPen(option.palette.highlight().color(), 2));
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
    }

    KZEditGridCellPictures &Pictures() { return m_pictures; }

protected:
    // Handles keys while an editor is open; without one, they reach KZEditGrid::keyPressEvent.
    // Keys other than Enter and Tab go to the base class, which among other things lets Escape
    // cancel the edit.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            int rows = 0;
            int columns = 0;
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                rows = 1;
                break;
            case Qt::Key_Tab:
                columns = 1;
                break;
            case Qt::Key_Backtab:
                columns = -1;
                break;
            default:
                return QStyledItemDelegate::eventFilter(object, event);
            }
            // The order matters: the text is committed while the editor still holds it, then the
            // editor closes, then the current cell moves. NoHint keeps the view from choosing a
            // next cell itself, and returning true stops the key from travelling further.
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, NoHint);
            m_grid->MoveCurrent(rows, columns);
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    static void PaintCell(QPainter &painter, const QStyleOptionViewItem &option,
                          const QString &text, const QColor &foreground)
    {
        if (option.state & QStyle::State_Selected)
            painter.fillRect(option.rect, option.palette.highlight());
        painter.setPen(foreground);
        // Numbers line up at the right edge, three pixels in from it.
        painter.drawText(option.rect.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter,
                         text);
    }

    // The colour every pixel of the cell holds before its text is drawn; none when the
    // background is not one plain opaque colour.
    std::optional<QRgb> Background(const QStyleOptionViewItem &option) const
    {
        // A gradient, a pattern or a translucent colour would make the pixels depend on the
        // position or on what lies beneath, so no single colour could describe them.
        const auto plain = [](const QBrush &brush) -> std::optional<QRgb> {
            if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255)
                return std::nullopt;
            return brush.color().rgba();
        };
        // The highlight fill covers the whole cell, so for a selected cell the viewport's own
        // background does not matter.
        if (option.state & QStyle::State_Selected)
            return plain(option.palette.highlight());
        const QWidget *viewport = m_grid->viewport();
        // Hovering and alternating rows can change the background per cell, and without automatic
        // filling the viewport's brush does not tell what is on screen.
        if ((option.state & QStyle::State_MouseOver) || m_grid->alternatingRowColors() ||
            !viewport->autoFillBackground())
            return std::nullopt;
        return plain(viewport->palette().brush(viewport->backgroundRole()));
    }

    KZEditGrid *m_grid;
    // Mutable because paint is const but adds pictures as it goes.
    mutable KZEditGridCellPictures m_pictures;
};

// The flags in m_currentText start out false, so the first RefreshAllCells looks at each cell.
// Model, header, button and delegate are children of the grid, which deletes them.
KZEditGrid::KZEditGrid(QWidget *parent)
    : QTableView(parent), m_model(new KZEditGridModel(this)), m_header(new KZEditGridHeader(this)),
      m_autosize(new QToolButton(this)), m_delegate(new EditDelegate(this)), m_undo(CUndo::kGridLevelLimit, CUndo::kGridTrimAmount),
      m_currentText(size_t(kzStatRows) * kzStatDataColumns)
{
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setSelectionMode(ContiguousSelection);
    setCornerButtonEnabled(false);
    setFont(m_model->CellFont());

    m_header->setDefaultSectionSize(45);
    m_header->setMinimumSectionSize(8);
    QHeaderView *rows = verticalHeader();
    rows->setDefaultSectionSize(18);
    rows->setMinimumSectionSize(8);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Wide enough for a four-digit row number in the cell font, and at least 26 pixels.
    rows->setFixedWidth(std::max(26, QFontMetrics(m_model->CellFont()).horizontalAdvance(
                                         QStringLiteral("5000"))));

    new KZEditGridBarPicture(verticalScrollBar());
    new KZEditGridBarPicture(horizontalScrollBar());

    m_autosize->setText(QStringLiteral("\u2194"));
    m_autosize->setToolTip(QStringLiteral("Autosize Columns"));
    m_autosize->setAutoRaise(true);
    connect(m_autosize, &QToolButton::clicked, this, &KZEditGrid::AutosizeColumns);

    connect(m_model, &KZEditGridModel::CellEdited, this, &KZEditGrid::OnEndCellEdit);
    connect(m_header, &KZEditGridHeader::TypeRowClicked, this, &KZEditGrid::OnTitleRowClick);
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click in the type row opens the column menu; elsewhere in the header it opens the
    // title dialog. An open edit is committed first, so the typed text is in the cell before the
    // column changes under it.
    connect(m_header, &QWidget::customContextMenuRequested, this, [this](const QPoint &point) {
        const int column = m_header->logicalIndexAt(point);
        if (column < 0)
            return;
        EndEditing();
        if (!m_header->InTypeRow(point)) {
            OnColumnTitle(column);
            return;
        }
        CreateColumnMenu(column)->exec(m_header->mapToGlobal(point));
    });
}

KZEditGrid::~KZEditGrid() = default;

// Takes over a data set without owning it: the pointer is kept and used by nearly every later
// call, so the data must outlive that use.
void KZEditGrid::Attach(KZStatData *data)
{
    m_data = data;
    // Columns are numbered from 0 here but from 1 in the data: column 0 becomes A with number 1.
    for (int column = 0; column < kzStatDataColumns; ++column) {
        KZStatColumn &statColumn = m_data->Column(column);
        statColumn.SetShortTitle(ColumnLetter(column));
        statColumn.SetColumnNumber(column + 1);
        UpdateHeader(column);
    }
    ColourColumnsBySeries(m_data->Options().GraphType);
    SetRedraw(false);
    RefreshAllCells();
    // Each cell is then parsed back from the text just written, so its value, weight and label fit
    // the column's type and its frequency neighbour. Refreshing has to come first, or whatever the
    // grid showed before would overwrite the attached data.
    for (int column = 0; column < kzStatDataColumns; ++column)
        StoreColumnFromGrid(column);
    SetRedraw(true);
}

QString KZEditGrid::CellText(int row, int column) const
{
    return m_model->Text(row, column);
}

QString KZEditGrid::HeaderText(int column) const
{
    return m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString KZEditGrid::TypeRowText(int column) const
{
    return m_model->headerData(column, Qt::Horizontal, KZEditGridModel::kTypeTextRole).toString();
}

QColor KZEditGrid::TypeRowBackground(int column) const
{
    return m_model->headerData(column, Qt::Horizontal, KZEditGridModel::kTypeBackgroundRole)
        .value<QColor>();
}

// Gives column 0 when there is no current cell, so the result can be used as an index without a
// test.
int KZEditGrid::CurrentColumn() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : 0;
}

// Columns outside the sheet answer false, so callers may ask about column - 1 or column + 1 at the
// edges without testing first.
bool KZEditGrid::IsType(int column, int type) const
{
    return column >= 0 && column < kzStatDataColumns &&
           m_data->Column(column).ColumnType() == type;
}

bool KZEditGrid::HasFrequencyRight(int column) const
{
    return column < kzStatDataColumns - 1 && IsType(column + 1, kzColumnFrequency);
}

// Reads the stored cell, not the text on screen, so the frequency column has to be stored before
// its neighbour asks. A value that is no frequency counts as 0.
int32_t KZEditGrid::FrequencyAt(int row, int column) const
{
    return WholeFrequency(m_data->Column(column).Cell(row).value).value_or(0);
}

// Changes the text and notes the old one for undo, but leaves the data cell alone: after a user's
// change the caller must follow with StoreCellFromText. Callers open a Transaction around it to
// make several texts one undo step.
void KZEditGrid::SetText(int row, int column, QString text)
{
    QString old = m_model->ReplaceText(row, column, std::move(text));
    // Undo records count the header rows and start columns at 1, so the cell at row 0, column 0 is
    // recorded as row 2, column 1.
    m_undo.AddRecord(std::make_unique<CGridUndoRec>(row + kHeaderRows, column + 1, std::move(old)));
    SetShowsCurrentText(row, column, false);
}

// Writes a data cell without making the rest of its column look outdated. SetCell moves the
// column's revision on, and ShowsCurrentText distrusts a whole column whose revision it does not
// know.
void KZEditGrid::WriteCell(int row, int column, KZStatCell cell)
{
    KZStatColumn &statColumn = m_data->Column(column);
    // Has to be read before SetCell. If the column had already changed by another way, its old
    // revision stays noted, so the next RefreshAllCells still goes over the column.
    const bool known = statColumn.Revision() == m_currentRevision[size_t(column)];
    statColumn.SetCell(row, std::move(cell));
    SetShowsCurrentText(row, column, false);
    if (known)
        m_currentRevision[size_t(column)] = statColumn.Revision();
}

// A cell's flag counts just while its column has the noted revision and the decimal separator is
// the one the numbers were written with; switching from point to comma makes each text due again.
bool KZEditGrid::ShowsCurrentText(int row, int column) const
{
    return m_currentText[CellIndex(row, column)] &&
           m_currentRevision[size_t(column)] == m_data->Column(column).Revision() &&
           m_currentSeparator == KZLocale::Current().DecimalSeparator();
}

void KZEditGrid::SetShowsCurrentText(int row, int column, bool current)
{
    m_currentText[CellIndex(row, column)] = current;
}

// m_typeShown remembers that the column's type is on display, so RefreshCell does this once, when
// the column first gets a changed text.
void KZEditGrid::ShowTypeText(int column)
{
    m_typeShown[size_t(column)] = true;
    m_model->SetTypeText(column, TypeText(m_data->Column(column).ColumnType()));
}

// A column titled Sales at B reads "Sales - B"; without a title it reads "B".
void KZEditGrid::UpdateHeader(int column)
{
    const QString title = m_data->Column(column).Title();
    m_model->SetHeader(column, title.isEmpty()
                                   ? ColumnLetter(column)
                                   : title + QStringLiteral(" - ") + ColumnLetter(column));
}

void KZEditGrid::SetRedraw(bool on)
{
    m_model->SetRedraw(on);
}

// Writes a cell's text from its data: a number is formatted, anything else shows the text kept
// with it. A group with value 10 and text "20" reads "10-20", the reverse of the split in
// StoreCellFromText.
void KZEditGrid::RefreshCell(int row, int column)
{
    const KZStatColumn &statColumn = m_data->Column(column);
    const KZStatCell &cell = statColumn.Cell(row);
    const QString *text = &cell.text;
    if (cell.value != kEmptyValue) {
        // Formatted into the same room cell after cell; only a changed text takes a copy.
        FormatNumberText(KZNumberFormat(), m_shownNumber, cell.value, 8);
        if (statColumn.ColumnType() == kzColumnGroup)
            m_shownNumber += QLatin1Char('-') + cell.text;
        text = &m_shownNumber;
    }
    // An unchanged text is left alone, so a refresh adds no undo records for it.
    if (*text != m_model->Text(row, column)) {
        SetText(row, column, *text);
        if (!m_typeShown[size_t(column)])
            ShowTypeText(column);
    }
    // Comes last because SetText clears the flag.
    SetShowsCurrentText(row, column, true);
}

void KZEditGrid::RefreshAllCells()
{
    SetRedraw(false);
    {
        // Texts changed by one refresh form one undo step, or join the step already open.
        Transaction transaction(m_undo);
        for (int row = 0; row < kzStatRows; ++row)
            for (int column = 0; column < kzStatDataColumns; ++column)
                if (!ShowsCurrentText(row, column))
                    RefreshCell(row, column);
    }
    // Every text is now the one its cell gives.
    for (int column = 0; column < kzStatDataColumns; ++column)
        m_currentRevision[size_t(column)] = m_data->Column(column).Revision();
    // Separator and revisions are noted after the loop. Noted before it, they would make old flags
    // count again, and outdated texts would be skipped.
    m_currentSeparator = KZLocale::Current().DecimalSeparator();
    SetRedraw(true);
}

// Parses the shown text according to the column's type and stores value, weight and label. A
// column and the frequency column to its right depend on each other: storing a frequency also sets
// the weight of the cell to its left, and storing the left cell reads its weight from the right.
void KZEditGrid::StoreCellFromText(int row, int column)
{
    static const KZNumberFormat parse = ParseFormat();
    const QString &gridText = m_model->Text(row, column);
    KZStatColumn &statColumn = m_data->Column(column);
    const int type = statColumn.ColumnType();
    KZStatCell cell;
    if (type == kzColumnFrequency) {
        const double value = ParseNumber(parse, gridText);
        const std::optional<int32_t> frequency = WholeFrequency(value);
        // "3" gives the value 3, and the cell to the left gets weight 3. "abc" or "-4" stays as
        // plain text with no value, and the left cell gets weight 0.
        if (frequency)
            cell = {value, 1, QString()};
        else
            cell = {kEmptyValue, 0, gridText};
        if (column > 0) {
            // A cell without a number has no weight, whatever its frequency cell says.
            const KZStatCell &leftCell = m_data->Column(column - 1).Cell(row);
            WriteCell(row, column - 1,
                      {leftCell.value, leftCell.value == kEmptyValue ? 0 : frequency.value_or(0),
                       leftCell.text});
        }
        // Worked out before the cell is moved away, and set after WriteCell because that clears
        // the flag.
        const bool keeps = KeepsStoredText(type, cell, gridText);
        WriteCell(row, column, std::move(cell));
        SetShowsCurrentText(row, column, keeps);
        return;
    }
    const bool frequencyRight = HasFrequencyRight(column);
    // "10-20" is split: 10 becomes the value and "20" the text. Without a frequency column to its
    // right a group has weight 0, whereas cells of the other types then count once.
    if (type == kzColumnGroup) {
        const auto [lower, upper] = SplitGroupLabel(gridText);
        cell = {ParseNumber(parse, lower), frequencyRight ? FrequencyAt(row, column + 1) : 0,
                upper};
    } else {
        cell = {ParseNumber(parse, gridText), frequencyRight ? FrequencyAt(row, column + 1) : 1,
                gridText};
    }
    // Text that is no number carries no weight. For a group this also puts back the whole label,
    // of which so far just the upper part was kept.
    if (cell.value == kEmptyValue) {
        cell.frequency = 0;
        cell.text = gridText;
    }
    const bool keeps = KeepsStoredText(type, cell, gridText);
    WriteCell(row, column, std::move(cell));
    SetShowsCurrentText(row, column, keeps);
}

// Needed whenever a column's type changes, because the same text gives a different cell under
// another type.
void KZEditGrid::StoreColumnFromGrid(int column)
{
    for (int row = 0; row < kzStatRows; ++row)
        StoreCellFromText(row, column);
    // Storing a frequency column has rewritten the weights of the column to its left, so that one
    // counts as changed too.
    if (IsType(column, kzColumnFrequency) && column > 0)
        m_data->Column(column - 1).SetChanged();
}

void KZEditGrid::OnEndCellEdit(int row, int column, const QString &text)
{
    // Leaving a cell as it was adds no undo step, recalculates nothing and sends no signal.
    if (text == m_model->Text(row, column))
        return;
    {
        Transaction transaction(m_undo);
        SetText(row, column, text);
    }
    // The data cell must hold the new value before the formulas around its row are worked out. The
    // transaction has ended by then, so the step opened here covers just the typed text.
    StoreCellFromText(row, column);
    RecalculateAround(row);
    Q_EMIT CellsChanged();
}

// Empties the selected cells as one undo step, passing over blank ones. It raises m_recalculate
// and leaves the recalculation to others: CutSelection runs it at once, and after the Delete key
// it follows when the key is released.
void KZEditGrid::ClearSelectedCells()
{
    Transaction transaction(m_undo);
    SetRedraw(false);
    for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
        if (m_model->Text(index.row(), index.column()).isEmpty())
            continue;
        SetText(index.row(), index.column(), QString());
        m_recalculate = true;
        StoreCellFromText(index.row(), index.column());
    }
    SetRedraw(true);
    Q_EMIT CellsChanged();
}

namespace {

// The bounding box of the selection; empty when nothing is selected.
QRect SelectionBox(const QItemSelectionModel *selection)
{
    // A default QRect has right and bottom at -1, so with nothing selected the callers' loops do
    // not run and they return an empty text.
    QRect box;
    for (const QItemSelectionRange &range : selection->selection())
        box |= QRect(QPoint(range.left(), range.top()), QPoint(range.right(), range.bottom()));
    return box;
}

} // namespace

// Cells inside the box that are not selected become empty fields, which keeps the columns lined up
// when the text is pasted again.
QString KZEditGrid::SelectionText() const
{
    const QRect box = SelectionBox(selectionModel());
    QStringList lines;
    for (int row = box.top(); row <= box.bottom(); ++row) {
        QStringList fields;
        for (int column = box.left(); column <= box.right(); ++column)
            fields << (selectionModel()->isSelected(m_model->index(row, column))
                           ? KZText::ToDisplay(m_model->Text(row, column))
                           : QString());
        lines << fields.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

// Turns the selection on its side: columns holding 1, 2, 3 and 4, 5, 6 become the lines "1 2 3"
// and "4 5 6", with tabs between the fields. Unselected cells are left out rather than kept as
// blanks, so later fields move up.
QString KZEditGrid::CopyTextAsRows() const
{
    const QRect box = SelectionBox(selectionModel());
    QStringList lines;
    for (int column = box.left(); column <= box.right(); ++column) {
        QStringList fields;
        for (int row = box.top(); row <= box.bottom(); ++row)
            if (selectionModel()->isSelected(m_model->index(row, column)))
                fields << KZText::ToDisplay(m_model->Text(row, column));
        lines << fields.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

// With nothing selected the clipboard keeps what it held.
void KZEditGrid::CopySelection()
{
    if (selectionModel()->hasSelection())
        QApplication::clipboard()->setText(SelectionText());
}

// Copies first, since clearing removes the texts that SelectionText reads.
void KZEditGrid::CutSelection()
{
    CopySelection();
    ClearSelectedCells();
    RecalculateFormulaColumns();
}

void KZEditGrid::CopySelectionAsRows()
{
    const QString text = CopyTextAsRows();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

// FromTyped is applied on the way in, as ToDisplay is on the way out in the copying methods.
void KZEditGrid::PasteClipboard()
{
    const QModelIndex current = currentIndex();
    const QString text = QApplication::clipboard()->text();
    if (!current.isValid() || text.isEmpty())
        return;
    PasteText(current.row(), current.column(), KZText::FromTyped(text));
    RecalculateFormulaColumns();
}

// Splits and measures the whole text before touching a cell, so a block that does not fit changes
// nothing. True means the block was accepted, even if the cells already held the same texts.
// Recalculation is left to the caller through m_recalculate.
bool KZEditGrid::PasteText(int row, int column, const QString &text)
{
    if (row < 0 || row >= kzStatRows || column < 0 || column >= kzStatDataColumns ||
        text.isEmpty())
        return false;
    // Fields stay views into the text until a cell takes one.
    QList<QStringView> lines = QStringView(text).split(u'\n');
    // A closing line break, as spreadsheets copy, ends the last row rather than adding one.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    // Where the comma is the decimal separator it belongs to the numbers.
    const bool commaSeparates = KZLocale::Current().DecimalSeparator() != QLatin1Char(',');
    std::vector<std::vector<QStringView>> fields;
    fields.reserve(size_t(lines.size()));
    int width = 0;
    for (const QStringView line : lines) {
        std::vector<QStringView> lineFields;
        lineFields.reserve(size_t(width));
        qsizetype start = 0;
        // The loop runs one step past the end to close the last field, so an empty line gives one
        // empty field. "1", a tab and "2,3" give three fields where the comma separates and two
        // where it is the decimal sign. Trimming also removes the carriage return that stays when
        // lines end in CR LF.
        for (qsizetype i = 0; i <= line.size(); ++i) {
            if (i == line.size() || line[i] == u'\t' || (commaSeparates && line[i] == u',')) {
                lineFields.push_back(line.sliced(start, i - start).trimmed());
                start = i + 1;
            }
        }
        width = std::max(width, int(lineFields.size()));
        fields.push_back(std::move(lineFields));
    }
    const int height = int(fields.size());
    // A block that ends exactly at the last row or column still fits.
    if (row + height > kzStatRows || column + width > kzStatDataColumns) {
        KZMessageBox::Show(
            QStringLiteral("The pasted data need %1 and %2 from the chosen cell, but only %3 "
                           "and %4 are left there. Nothing was pasted.")
                .arg(Plural(height, "row"), Plural(width, "column"),
                     Plural(kzStatRows - row, "row"), Plural(kzStatDataColumns - column, "column")),
            QString(), kzMB_OK | kzMB_ICONWARNING);
        return false;
    }
    {
        Transaction transaction(m_undo);
        SetRedraw(false);
        for (int i = 0; i < height; ++i) {
            // Runs over this line's own fields: cells to the right of a shorter line keep their
            // contents, while an empty field clears its cell.
            for (int j = 0; j < int(fields[size_t(i)].size()); ++j) {
                const QStringView field = fields[size_t(i)][size_t(j)];
                // Equal texts are passed over, so they add neither an undo record nor a reason to
                // recalculate.
                if (field == m_model->Text(row + i, column + j))
                    continue;
                SetText(row + i, column + j, field.toString());
                m_recalculate = true;
                StoreCellFromText(row + i, column + j);
            }
        }
        SetRedraw(true);
    }
    // Selects the full rectangle, including cells beyond the end of shorter lines.
    selectionModel()->select(QItemSelection(m_model->index(row, column),
                                            m_model->index(row + height - 1, column + width - 1)),
                             QItemSelectionModel::ClearAndSelect);
    return true;
}

void KZEditGrid::SetColumnType(int column, int type, bool store)
{
    KZOptionStat2 &options = m_data->Options();
    KZStatColumn &statColumn = m_data->Column(column);
    // A column that stops being the label column gives the place up. If it is set to label again,
    // the place is free by the time of the test below and the column takes it back.
    if (statColumn.ColumnType() == kzColumnLabel && options.LabelCol1 == column) {
        options.LabelCol1 = -1;
        options.Label1 = QStringLiteral("None");
    }
    statColumn.SetColumnType(type);
    ShowTypeText(column);
    // The first label column takes the place; later ones leave it as it is while it is taken.
    if (type == kzColumnLabel && options.LabelCol1 == -1) {
        options.LabelCol1 = column;
        options.Label1 = ColumnLetter(column);
    }
    // A frequency column weights a data or group column to its left. Setting B to label therefore
    // turns a frequency column C into data, and the cells are stored again because their weights
    // came from C.
    if (column < kzStatDataColumns - 2 && type != kzColumnData && type != kzColumnGroup &&
        IsType(column + 1, kzColumnFrequency)) {
        m_data->Column(column + 1).SetColumnType(kzColumnData);
        ShowTypeText(column + 1);
        store = true;
    }
    if (store) {
        // This column goes first: the one to its left reads its weights from the cells stored
        // here. A column changed from frequency to data likewise gives its left neighbour the
        // plain weight 1 again, if that is a data column.
        StoreColumnFromGrid(column);
        if (column > 0)
            StoreColumnFromGrid(column - 1);
    }
}

// The caller owns the menu and has to keep it alive while it is open. Each action carries its
// command number as object name and passes the column on by value.
std::unique_ptr<QMenu> KZEditGrid::CreateColumnMenu(int column)
{
    auto menu = std::make_unique<QMenu>(this);
    const auto add = [&](int command, const char *text) {
        QAction *action = menu->addAction(QString::fromLatin1(text));
        action->setObjectName(QString::number(command));
        connect(action, &QAction::triggered, this,
                [this, column, command] { OnColumnCommand(column, command); });
    };
    add(kTitleCommand, "Title");
    menu->addSeparator();
    add(kSetToDataCommand, "Set to data");
    add(kSetToLabelCommand, "Set to label");
    // Offered just where the left neighbour can be weighted; the first column has none, so it does
    // not get this entry.
    if (IsType(column - 1, kzColumnData) || IsType(column - 1, kzColumnGroup))
        add(kSetToFrequencyCommand, "Set to freq");
    add(kSetToGroupCommand, "Set to group");
    add(kSetToFormulaCommand, "Set to formula");
    menu->addSeparator();
    add(kFormulaCommand, "Formula");
    return menu;
}

void KZEditGrid::OnColumnCommand(int column, int command)
{
    int type = 0;
    switch (command) {
    case kTitleCommand:
        OnColumnTitle(column);
        return;
    case kFormulaCommand:
        EditColumnFormula(column);
        return;
    case kSetToDataCommand:
        type = kzColumnData;
        break;
    case kSetToLabelCommand:
        type = kzColumnLabel;
        break;
    case kSetToGroupCommand:
        type = kzColumnGroup;
        break;
    case kSetToFormulaCommand:
        type = kzColumnFormula;
        break;
    case kSetToFrequencyCommand:
        type = kzColumnFrequency;
        break;
    default:
        return;
    }
    // Reads the old type, so it must come before SetColumnType replaces it. Leaving group or
    // frequency, or becoming frequency, changes how the texts are read or weighted.
    const bool store = type == kzColumnFrequency || IsType(column, kzColumnGroup) ||
                       IsType(column, kzColumnFrequency);
    SetColumnType(column, type, store);
    // -1 keeps the graph type; the colours are set again because a frequency column takes the
    // colour of the column to its left.
    ColourColumnsBySeries(-1);
    if (type == kzColumnFormula)
        m_recalculate = true;
    RecalculateFormulaColumns();
}

// A click steps the column to the next type without a menu.
void KZEditGrid::OnTitleRowClick(int column)
{
    KZStatColumn &statColumn = m_data->Column(column);
    const int old = statColumn.ColumnType();
    // Type numbers run from 1 to kzColumnFrequency: each click adds one, and at kzColumnFrequency
    // the remainder is 0, so the next type is 1 again.
    int type = old % kzColumnFrequency + 1;
    bool store = old == kzColumnGroup || old == kzColumnFrequency;
    // Frequency is passed over in favour of data when the left neighbour cannot be weighted.
    if (type == kzColumnFrequency &&
        !(IsType(column - 1, kzColumnData) || IsType(column - 1, kzColumnGroup)))
        type = kzColumnData;
    if (column < kzStatDataColumns - 2 && type != kzColumnData && type != kzColumnGroup &&
        IsType(column + 1, kzColumnFrequency)) {
        m_data->Column(column + 1).SetColumnType(kzColumnData);
        ShowTypeText(column + 1);
        store = true;
    }
    statColumn.SetColumnType(type);
    ShowTypeText(column);
    store = store || type == kzColumnGroup || type == kzColumnFrequency;
    ColourColumnsBySeries(-1);
    if (store) {
        StoreColumnFromGrid(column);
        if (column > 0)
            StoreColumnFromGrid(column - 1);
    }
    // Just raised here; the next key release or focus change runs the recalculation.
    m_recalculate = true;
    viewport()->update();
}

void KZEditGrid::AutosizeColumns()
{
    for (int column = 0; column < kzStatDataColumns; ++column)
        resizeColumnToContents(column);
}

// An emptied title brings the header back to the plain letter. Cancelling keeps the title, but a
// recalculation still waiting is run in either case.
void KZEditGrid::OnColumnTitle(int column)
{
    CColTitle dialog(this);
    dialog.title = m_data->Column(column).Title();
    if (dialog.DoModal() == kzIDOK) {
        m_data->Column(column).SetTitle(dialog.title);
        UpdateHeader(column);
    }
    RecalculateFormulaColumns();
}

void KZEditGrid::ColourColumnsBySeries(int graphType)
{
    if (graphType == -1)
        graphType = s_lastGraphType;
    s_lastGraphType = graphType;
    // How many series slots make up one series. Slot 5 belongs to series 2 in a scatter graph, to
    // series 1 in a triangular one and to series 5 otherwise, counting from 0.
    const int pairing = graphType == kScatterGraph ? 2 : graphType == kTriangularGraph ? 3 : 1;
    const KZOptionStat2 &options = m_data->Options();
    for (int column = 0; column < kzStatDataColumns; ++column) {
        // A frequency column is not in the series list itself; it is looked up by the column it
        // weights.
        const int seriesColumn = IsType(column, kzColumnFrequency) ? column - 1 : column;
        const auto &slots = options.SeriesColumns;
        const auto found = std::find(slots.begin(), slots.end(), seriesColumn);
        // Both colours stay invalid for a column that belongs to no series, which tells the model
        // there is no colour of its own.
        QColor background;
        QColor foreground;
        if (found != slots.end()) {
            const int series = int(found - slots.begin()) / pairing;
            const KZColorRef colour = options.BrushSets[3][size_t(series)].colour;
            // Red is in the lowest byte: 0x0000FF is pure red and 0xFF0000 pure blue.
            background = QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF),
                                int((colour >> 16) & 0xFF));
            // Dark backgrounds get white text. Pure blue sums to 255 and gets it; a grey of 100,
            // 100, 100 sums to 300 and does not.
            if (background.red() + background.green() + background.blue() <= 299)
                foreground = Qt::white;
        }
        m_model->SetTypeColours(column, background, foreground);
    }
}

// Commits an open edit as Enter would, but stays on the cell and gives the focus back to the grid.
// Without an open edit it does nothing.
void KZEditGrid::EndEditing()
{
    if (state() == EditingState) {
        if (QWidget *editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        setFocus();
    }
}

// Stops at the edges without wrapping: Tab in the last column and Enter in the last row stay where
// they are.
void KZEditGrid::MoveCurrent(int rows, int columns)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const int row = std::clamp(current.row() + rows, 0, kzStatRows - 1);
    const int column = std::clamp(current.column() + columns, 0, kzStatDataColumns - 1);
    setCurrentIndex(m_model->index(row, column));
}

// The view opens an editor with its whole text selected; moving the cursor to the end without
// marking drops that selection, so the next character is added instead of replacing the text.
bool KZEditGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    // F2 and a double click go on from the text; typing replaces it.
    if (trigger == EditKeyPressed || trigger == DoubleClicked)
        if (auto *line = qobject_cast<QLineEdit *>(indexWidget(index)))
            line->end(false);
    return true;
}

void KZEditGrid::keyPressEvent(QKeyEvent *event)
{
    // Tested first, because any typed character would otherwise open the cell editor.
    if (event->text() == QLatin1String("=")) {
        EditColumnFormula(CurrentColumn());
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        CutSelection();
    } else if (event->matches(QKeySequence::Copy)) {
        CopySelection();
    } else if (event->matches(QKeySequence::Paste)) {
        PasteClipboard();
    } else {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            MoveCurrent(1, 0);
            break;
        case Qt::Key_Delete:
            ClearSelectedCells();
            break;
        default:
            // The base class decides whether it takes the key, so this path returns before the
            // accept below. Keys handled here are accepted, which keeps Enter from reaching the
            // dialog's default button.
            QTableView::keyPressEvent(event);
            return;
        }
    }
    event->accept();
}

// Picks up what the key press left pending, such as cells cleared by Delete.
void KZEditGrid::keyReleaseEvent(QKeyEvent *event)
{
    RecalculateFormulaColumns();
    QTableView::keyReleaseEvent(event);
}

// Covers changes made without a key, such as a click in the type row, once the grid gets the focus
// back.
void KZEditGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    RecalculateFormulaColumns();
}

void KZEditGrid::contextMenuEvent(QContextMenuEvent *event)
{
    // Comes before the menu for the same reason as in the header: the typed text has to be stored
    // before a command changes the column.
    EndEditing();
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    CreateColumnMenu(index.column())->exec(event->globalPos());
}

void KZEditGrid::paintEvent(QPaintEvent *event)
{
    // Has to precede the base call, which paints the cells through the delegate and its pictures.
    m_delegate->Pictures().BeginPass();
    QTableView::paintEvent(event);
}

// Places the autosize button in the corner left of the header, below its top band. The base call
// comes first because it lays out the headers whose sizes are read here.
void KZEditGrid::updateGeometries()
{
    QTableView::updateGeometries();
    const int left = frameWidth();
    const int top = frameWidth() + KZEditGridHeader::kBandHeight;
    m_autosize->setGeometry(left, top, verticalHeader()->width(),
                            m_header->height() - KZEditGridHeader::kBandHeight);
}
