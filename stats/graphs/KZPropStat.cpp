/*
 * Runs the dialog that edits a statistics graph: its data grid, its graph kind and series columns,
 * and a pane of computed statistics. EditStatGraphProperties hands over the data before the dialog
 * opens, and OnInitDialog loads the controls from it. From then on the handlers write each choice
 * straight into the data's options, so there is no working copy to throw away. Changes that affect
 * the statistics call RefreshPane, which gathers requests into one later WritePane. The options
 * sheet differs in that its pages are stored only after it is accepted.
 */
#include "stats/graphs/KZPropStat.h"

#include "core/KZPreferenceStore.h"
#include "core/KZShellServices.h"
#include "platform/KZMessageBox.h"
#include "stats/data/KZDataGenerators.h"
#include "stats/data/KZEditGrid.h"
#include "stats/data/KZGeneratorFields.h"
#include "stats/data/KZRandomPages.h"
#include "stats/data/KZStatData.h"
#include "stats/data/KZStatEvaluate.h"
#include "stats/graphs/CGOptKindPages.h"
#include "stats/graphs/KZFigStat.h"
#include "stats/graphs/KZStatOptionsSheet.h"
#include "stats/graphs/KZStatPaneWriter.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Pairs the text shown in the graph list with the code kept in the options. The list is sorted, so
// its positions say nothing about the codes and lookups go by name.
struct GraphKindName
{
    const char *name;
    int code;
};

// Code 13 has no name.
constexpr GraphKindName kGraphKinds[] = {
    {"Bar Graph", kzGraphBar},
    {"Column Graph", kzGraphColumn},
    {"Pie/Circle Graph", kzGraphPie},
    {"Dot Plot", kzGraphDot},
    {"Residuals Graph", kzGraphResiduals},
    {"Histogram", kzGraphHistogram},
    {"Frequency Polygon", kzGraphFrequencyPolygon},
    {"Cumulative Frequency Plot", kzGraphCumulative},
    {"Box Plot", kzGraphBox},
    {"Line Graph", kzGraphLine},
    {"Scatter Graph", kzGraphScatter},
    {"Stem & Leaf Graph", kzGraphStemLeaf},
    {"Triangular Graph", kzGraphTriangular},
    {"Pictogram", kzGraphPictogram},
};

// The id becomes the object name, by which the control can be found. The list has no parent until
// the dialog's layout takes it in.
QComboBox *MakeList(int id, const QStringList &entries)
{
    auto *list = new QComboBox;
    list->setObjectName(QString::number(id));
    list->addItems(entries);
    return list;
}

// An entry's position is its column number, A being 0 and Z 25. Lists that append "Row" therefore
// give it 26, the number ColumnIndexFromName also uses.
QStringList Letters()
{
    QStringList letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        letters << QString(QLatin1Char(letter));
    return letters;
}

QPushButton *MakeButton(int id, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QString::number(id));
    // Qt makes buttons in a dialog auto-default, so Enter would press whichever has the focus.
    // With that off, Enter is left to OK, the one explicit default.
    button->setAutoDefault(false);
    return button;
}

QLabel *MakeLabel(int id, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QString::number(id));
    return label;
}

} // namespace

// Builds and connects the controls without touching m_data, which is not set yet. Tabs, graph
// kinds and the two "show" lists are filled later by OnInitDialog.
KZPropStat::KZPropStat(QWidget *parent)
    : KZDialogEx(QStringLiteral("KZPropStat"), parent), m_grid(new KZEditGrid),
      m_tabs(new QTabBar), m_graphKind(new QComboBox),
      m_oneVarColumn(MakeList(1128, Letters())),
      m_oneVarShow(MakeList(1123, {})), m_column1(MakeList(1117, Letters() << "Row")),
      m_column2(MakeList(1118, Letters() << "Row")), m_regression(MakeList(1121, {})),
      m_pane(new QTextEdit)
{
    setWindowTitle(QStringLiteral("Statistics Graph Properties"));
    setSizeGripEnabled(true);
    m_grid->setObjectName(QStringLiteral("1109"));
    m_tabs->setObjectName(QStringLiteral("1115"));
    m_graphKind->setObjectName(QStringLiteral("1057"));
    m_series[0] = MakeList(1055, Letters() << "Row");
    // The leading "None" shifts every column by one in the second and third lists: A is entry 1
    // here but entry 0 in the first list. Code that reads or sets these lists has to subtract or
    // add that 1.
    m_series[1] = MakeList(1056, QStringList{"None"} + Letters() << "Row");
    m_series[2] = MakeList(1058, QStringList{"None"} + Letters() << "Row");
    m_pane->setObjectName(QStringLiteral("1129"));
    m_pane->setReadOnly(true);

    auto *menuBar = new QMenuBar(this);
    QMenu *edit = menuBar->addMenu(QStringLiteral("&Edit"));
    // Puts a command in the Edit menu under its id; an empty key sequence leaves it without a
    // shortcut.
    const auto addCommand = [&](int id, const QString &text, QKeySequence keys, auto handler) {
        QAction *action = edit->addAction(text);
        action->setObjectName(QString::number(id));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, handler);
    };
    addCommand(kCutCommand, QStringLiteral("Cu&t"), QKeySequence::Cut,
               [this] { m_grid->CutSelection(); });
    addCommand(kCopyCommand, QStringLiteral("&Copy"), QKeySequence::Copy,
               [this] { m_grid->CopySelection(); });
    addCommand(kCopyAsRowsCommand, QStringLiteral("Copy As &Rows"), QKeySequence(),
               [this] { m_grid->CopySelectionAsRows(); });
    addCommand(kPasteCommand, QStringLiteral("&Paste"), QKeySequence::Paste,
               [this] { OnPaste(); });

    QPushButton *swap = MakeButton(1126, QStringLiteral("Swap Columns"));
    QPushButton *copyStatistics = MakeButton(1127, QStringLiteral("Copy Statistics to Clipboard"));
    QPushButton *options = MakeButton(1068, QStringLiteral("Options..."));
    QPushButton *random = MakeButton(1131, QStringLiteral("Random..."));
    QPushButton *bivariate = MakeButton(1061, QStringLiteral("Bivariate..."));
    QPushButton *timeSeries = MakeButton(1062, QStringLiteral("Time Series..."));
    QPushButton *setDefault = MakeButton(2, QStringLiteral("Set Default"));
    QPushButton *ok = MakeButton(1, QStringLiteral("OK"));
    ok->setDefault(true);

    auto *graphRow = new QHBoxLayout;
    graphRow->addWidget(new QLabel(QStringLiteral("Graph")));
    graphRow->addWidget(m_graphKind);
    graphRow->addWidget(new QLabel(QStringLiteral("Columns")));
    for (QComboBox *series : m_series)
        graphRow->addWidget(series);
    graphRow->addStretch();
    graphRow->addWidget(options);

    QLabel *forColumns = MakeLabel(1116, QStringLiteral("For columns"));
    QLabel *and_ = MakeLabel(1119, QStringLiteral("and"));
    QLabel *showTwo = MakeLabel(1120, QStringLiteral("show"));
    QLabel *forColumn = MakeLabel(1122, QStringLiteral("For column"));
    QLabel *showOne = MakeLabel(1124, QStringLiteral("show"));
    // ShowPane shows one of these groups and hides the other. Both share a single row in the
    // layout, so a new selector must be added to its group as well as to the row, or it will be
    // visible on both tabs.
    m_oneVarControls = {forColumn, showOne, m_oneVarColumn, m_oneVarShow};
    m_twoVarControls = {forColumns, and_, showTwo, m_column1, m_column2, m_regression, swap};
    auto *selectors = new QHBoxLayout;
    // The casts give the braced list a single element type, which the loop needs.
    for (QWidget *control : {static_cast<QWidget *>(forColumn), static_cast<QWidget *>(m_oneVarColumn),
                             static_cast<QWidget *>(showOne), static_cast<QWidget *>(m_oneVarShow),
                             static_cast<QWidget *>(forColumns), static_cast<QWidget *>(m_column1),
                             static_cast<QWidget *>(and_), static_cast<QWidget *>(m_column2),
                             static_cast<QWidget *>(showTwo), static_cast<QWidget *>(m_regression),
                             static_cast<QWidget *>(swap)})
        selectors->addWidget(control);
    selectors->addStretch();
    selectors->addWidget(copyStatistics);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {random, bivariate, timeSeries})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(setDefault);
    buttons->addWidget(ok);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    // The grid takes three parts of the spare height to the pane's one.
    layout->addWidget(m_grid, 3);
    layout->addLayout(graphRow);
    layout->addWidget(m_tabs);
    layout->addLayout(selectors);
    layout->addWidget(m_pane, 1);
    layout->addLayout(buttons);
    resize(900, 700);

    connect(m_tabs, &QTabBar::currentChanged, this, &KZPropStat::OnTabSelChange);
    // RefreshPane only schedules the writing, so the option stored after it is in place by the
    // time WritePane runs. The same holds for the handlers below. The activated signal comes from
    // the user's choice alone, so setting these lists from code does not store anything.
    connect(m_oneVarColumn, &QComboBox::activated, this, [this](int entry) {
        RefreshPane();
        m_data->Options().PaneOVCol = entry;
    });
    connect(m_oneVarShow, &QComboBox::activated, this, [this](int entry) {
        RefreshPane();
        m_data->Options().PaneOVType = entry;
    });
    connect(m_column1, &QComboBox::activated, this, [this](int entry) {
        RefreshPane();
        m_data->Options().PaneCol1 = entry;
    });
    connect(m_column2, &QComboBox::activated, this, [this](int entry) {
        RefreshPane();
        m_data->Options().PaneCol2 = entry;
    });
    connect(m_regression, &QComboBox::activated, this, [this](int entry) {
        RefreshPane();
        // An entry without a kind gives 0 and leaves the option alone; WritePane then sets the
        // list back to the stored kind where that has an entry.
        if (const int kind = RegressionKindOfEntry(entry))
            m_data->Options().PaneRegType = kind;
    });
    for (int slot = 0; slot < 3; ++slot)
        connect(m_series[slot], &QComboBox::activated, this,
                [this, slot](int entry) { OnSeriesColumnChange(slot, entry); });
    connect(m_graphKind, &QComboBox::activated, this, &KZPropStat::OnGraphKindChange);
    connect(options, &QPushButton::clicked, this, &KZPropStat::OnOptions);
    connect(swap, &QPushButton::clicked, this, &KZPropStat::OnSwapColumns);
    connect(copyStatistics, &QPushButton::clicked, this, &KZPropStat::OnCopyStatistics);
    connect(random, &QPushButton::clicked, this, &KZPropStat::OnRandom);
    connect(bivariate, &QPushButton::clicked, this, &KZPropStat::OnBivariate);
    connect(timeSeries, &QPushButton::clicked, this, &KZPropStat::OnTimeSeries);
    connect(setDefault, &QPushButton::clicked, this, &KZPropStat::OnSetDefault);
    connect(ok, &QPushButton::clicked, this, &KZPropStat::OnOK);
    connect(m_grid, &KZEditGrid::CellsChanged, this, &KZPropStat::RefreshPane);
    // Dragging over cells sends many of these signals, which RefreshPane folds into one rewrite.
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &KZPropStat::RefreshPane);
}

KZPropStat::~KZPropStat() = default;

// Needs m_data to be set. Lists are filled before their current entry is chosen, since an entry
// that does not exist yet cannot be selected.
bool KZPropStat::OnInitDialog()
{
    const bool result = KZDialogEx::OnInitDialog();
    const KZOptionStat2 &options = m_data->Options();
    {
        // Adding the first tab makes it current and would signal OnTabSelChange, which would set
        // PaneOneVar to true and lose the stored choice before ShowPane below reads it.
        const QSignalBlocker blocker(m_tabs);
        m_tabs->addTab(QStringLiteral("One variable"));
        m_tabs->addTab(QStringLiteral("Two variable"));
    }
    // The entry's position is what PaneOVType stores and what the pane writer receives, so the
    // order must not change.
    m_oneVarShow->addItems({"Mean, Standard Deviation etc", "ALL Data",
                            "Median, Interquartile Range etc", "Deciles", "Percentiles",
                            "Stanines", "Measures of Central Tendency", "Measures of Dispersion",
                            "Measures of Central Tendency and Dispersion"});
    m_regression->addItems({"Linear Regression", "Quadratic Regression",
                            "Exponential Regression", "Logarithmic Regression",
                            "Power Regression", "Reciprocal Regression", "Median Line"});
    m_oneVarColumn->setCurrentIndex(options.PaneOVCol);
    m_oneVarShow->setCurrentIndex(options.PaneOVType);
    m_column1->setCurrentIndex(options.PaneCol1);
    m_column2->setCurrentIndex(options.PaneCol2);
    m_regression->setCurrentIndex(RegressionEntryOfKind(options.PaneRegType));

    QStringList names;
    for (const GraphKindName &kind : kGraphKinds)
        names << QString::fromLatin1(kind.name);
    names.sort();
    m_graphKind->addItems(names);

    ShowPane(options.PaneOneVar);
    m_grid->Attach(m_data);
    m_grid->scrollToTop();
    m_grid->RefreshAllCells();

    m_series[0]->setCurrentIndex(options.SeriesColumns[0]);
    // Adds the 1 for "None": a stored -1 selects entry 0, and column 2 selects entry 3, which is
    // C.
    m_series[1]->setCurrentIndex(options.SeriesColumns[1] + 1);
    m_series[2]->setCurrentIndex(options.SeriesColumns[2] + 1);

    // Starts with nothing selected, so a type missing from the table, such as code 13, shows as
    // blank instead of as the first name.
    m_graphKind->setCurrentIndex(-1);
    for (const GraphKindName &kind : kGraphKinds)
        if (kind.code == options.GraphType)
            m_graphKind->setCurrentIndex(
                m_graphKind->findText(QString::fromLatin1(kind.name), Qt::MatchStartsWith));

    KZShellServices::Instance().EnableKeyboardWindow();
    RefreshPane();
    return result;
}

// Only shows the choice; storing it in PaneOneVar is left to the caller. The signal is blocked
// because setting the tab would otherwise call OnTabSelChange, which calls this method again.
void KZPropStat::ShowPane(bool oneVariable)
{
    for (QWidget *control : std::as_const(m_oneVarControls))
        control->setVisible(oneVariable);
    for (QWidget *control : std::as_const(m_twoVarControls))
        control->setVisible(!oneVariable);
    const QSignalBlocker blocker(m_tabs);
    m_tabs->setCurrentIndex(oneVariable ? 0 : 1);
}

// Runs WritePane once when control returns to the event loop, however many calls come before that.
// Having the dialog as the timer's context means the call is dropped if the dialog is destroyed
// first.
void KZPropStat::RefreshPane()
{
    if (m_panePending)
        return;
    m_panePending = true;
    QTimer::singleShot(0, this, &KZPropStat::WritePane);
}

void KZPropStat::WritePane()
{
    // Cleared before the work, so that a request arriving during the writing schedules another run
    // instead of being lost.
    m_panePending = false;
    KZOptionStat2 &options = m_data->Options();
    // Brings the list in line with the stored kind, which may differ after an entry that was not
    // accepted. A kind without an entry leaves the list as it is.
    if (!options.PaneOneVar) {
        const int entry = RegressionEntryOfKind(options.PaneRegType);
        if (entry >= 0) {
            const QSignalBlocker blocker(m_regression);
            m_regression->setCurrentIndex(entry);
        }
    }
    // Columns and summary come from the lists as they stand. The regression kind is not part of
    // the selection; it stays in the options of the data passed along.
    KZStatPaneSelection selection;
    selection.oneVariable = options.PaneOneVar;
    selection.column = m_oneVarColumn->currentIndex();
    selection.summary = m_oneVarShow->currentIndex();
    selection.xColumn = m_column1->currentIndex();
    selection.yColumn = m_column2->currentIndex();
    ShowStatPane(*m_pane, WriteStatPane(*m_data, selection));
}

void KZPropStat::OnTabSelChange(int tab)
{
    KZOptionStat2 &options = m_data->Options();
    options.PaneOneVar = tab == 0;
    ShowPane(options.PaneOneVar);
    RefreshPane();
}

void KZPropStat::OnSeriesColumnChange(int slot, int entry)
{
    // Undoes the shift of the lists with "None": in slot 1 entry 0 becomes -1, for no column, and
    // entry 3 becomes 2. Slot 0 has no such entry and is stored unchanged.
    m_data->Options().SeriesColumns[size_t(slot)] = slot == 0 ? entry : entry - 1;
    m_grid->ColourColumnsBySeries(-1);
}

// Finds the code by name, because the sorted list's positions are not codes. The first table name
// contained in the text wins, so a new name must not contain an earlier one. Without a match the
// type stays as it was.
void KZPropStat::OnGraphKindChange(int entry)
{
    const QString text = m_graphKind->itemText(entry);
    for (const GraphKindName &kind : kGraphKinds) {
        if (text.contains(QLatin1String(kind.name))) {
            m_data->Options().GraphType = kind.code;
            break;
        }
    }
    m_grid->ColourColumnsBySeries(m_data->Options().GraphType);
}

void KZPropStat::OnSwapColumns()
{
    KZOptionStat2 &options = m_data->Options();
    const int first = m_column1->currentIndex();
    m_column1->setCurrentIndex(m_column2->currentIndex());
    m_column2->setCurrentIndex(first);
    // Setting the lists from code does not run their activated handlers, so the options are stored
    // here by hand.
    options.PaneCol1 = m_column1->currentIndex();
    options.PaneCol2 = m_column2->currentIndex();
    auto &slots = options.SeriesColumns;
    // Slots are taken in pairs, 0 with 1, 2 with 3 and so on. A pair with an unused slot is left
    // alone, so that the -1 does not change places: 0, 1, 2, -1 becomes 1, 0, 2, -1.
    for (size_t i = 0; i + 1 < slots.size(); i += 2)
        if (slots[i] != -1 && slots[i + 1] != -1)
            std::swap(slots[i], slots[i + 1]);
    for (int column : {options.PaneCol1, options.PaneCol2})
        if (column >= 0 && column < kzStatColumnCount)
            m_data->Column(column).SetChanged();
    RefreshPane();
}

// The pages are read after the sheet has closed, so the sheet must stay alive until the end of the
// method. Cancelling returns before anything below is stored.
void KZPropStat::OnOptions()
{
    KZStatOptionsSheet sheet(this);
    auto *general = new CGOptGeneral(*m_data);
    auto *dataColumns = new CGOptDataCol(*m_data);
    auto *scales = new CGOptScales(*m_data);
    general->LoadFromData(*m_data);
    scales->LoadFromData(*m_data);
    // The result may be null for a type that has no page of its own, so it is tested both here and
    // before copying back.
    CGOptKindPage *kind = CreateKindPage(m_data->Options().GraphType).release();
    if (kind) {
        kind->CopyIn(m_data->Options());
        sheet.AddPage(kind);
    }
    sheet.AddPage(general);
    sheet.AddPage(dataColumns);
    sheet.AddPage(new CGOptGrid(*m_data));
    sheet.AddPage(new CGOptFonts(*m_data));
    sheet.AddPage(scales);
    if (sheet.DoModal() != kzIDOK)
        return;

    general->StoreToData(*m_data);
    scales->StoreToData(*m_data);
    // If the user never opened this page, the series slots keep the columns they had. Otherwise
    // the three lists in this dialog, which cover only the first slots, are brought up to date as
    // well.
    if (dataColumns->WasShown()) {
        KZOptionStat2 &options = m_data->Options();
        for (int series = 0; series < kzStatSeriesSlots; ++series)
            options.SeriesColumns[size_t(series)] = dataColumns->SeriesColumn(series);
        m_series[0]->setCurrentIndex(options.SeriesColumns[0]);
        m_series[1]->setCurrentIndex(options.SeriesColumns[1] + 1);
        m_series[2]->setCurrentIndex(options.SeriesColumns[2] + 1);
        m_grid->ColourColumnsBySeries(options.GraphType);
    }
    // Comes last, so where several pages write the same option the kind page's value stands.
    if (kind)
        kind->CopyBack(m_data->Options());
}

// Copies the pane as it is shown now; a rewrite still waiting is not included.
void KZPropStat::OnCopyStatistics()
{
    m_pane->selectAll();
    m_pane->copy();
    // textCursor returns a copy, so clearing its selection has no effect until it is set again.
    // Without this the whole pane would stay highlighted.
    QTextCursor cursor = m_pane->textCursor();
    cursor.clearSelection();
    m_pane->setTextCursor(cursor);
    RefreshPane();
}

void KZPropStat::OnRandom()
{
    CRandomSheet sheet(this);
    // The grid's current column is only a suggestion; the column filled is the one the page
    // reports once the sheet is accepted.
    sheet.SetColumn(m_grid->CurrentColumn());
    if (sheet.DoModal() != kzIDOK)
        return;
    CRandPage *page = sheet.ActivePage();
    m_grid->FillColumnFromFormula(page->Column(), page->Formula(KZStatFormulaSyntax::FromOptions()));
    RefreshPane();
}

void KZPropStat::OnBivariate()
{
    // The same syntax writes the starting value of 0.9 and later builds the formula, so both agree
    // on how numbers are written.
    const KZStatFormulaSyntax syntax = KZStatFormulaSyntax::FromOptions();
    CBiDataGen dialog(this);
    // Starts from the regression kind chosen for the pane. The choice made in the dialog is not
    // stored back.
    dialog.kind = m_data->Options().PaneRegType;
    dialog.lowX = QStringLiteral("0");
    dialog.highX = QStringLiteral("50");
    dialog.a = QStringLiteral("1");
    dialog.b = QStringLiteral("1");
    dialog.c = QStringLiteral("0");
    dialog.count = QStringLiteral("30");
    dialog.targetR = KZStatEvaluate::NumberText(0.9, syntax);
    dialog.xColumn = m_grid->CurrentColumn();
    if (dialog.DoModal() != kzIDOK)
        return;
    m_grid->FillColumnFromFormula(dialog.xColumn, dialog.Formula(syntax));
    RefreshPane();
}

void KZPropStat::OnTimeSeries()
{
    // As in OnBivariate, one syntax serves both the fractional starting value, here 0.1, and the
    // finished formula.
    const KZStatFormulaSyntax syntax = KZStatFormulaSyntax::FromOptions();
    CTimeSeriesGen dialog(this);
    dialog.kind = m_data->Options().PaneRegType;
    dialog.a = QStringLiteral("10");
    dialog.b = KZStatEvaluate::NumberText(0.1, syntax);
    dialog.c = QStringLiteral("0");
    dialog.count = QStringLiteral("30");
    dialog.cycleLength = QStringLiteral("4");
    dialog.column = m_grid->CurrentColumn();
    if (dialog.DoModal() != kzIDOK)
        return;
    m_grid->FillColumnFromFormula(dialog.column, dialog.Formula(syntax));
    RefreshPane();
}

void KZPropStat::OnPaste()
{
    m_grid->PasteClipboard();
    RefreshPane();
}

// Choices are already in the options when they are made, so this saves the current state,
// including changes made since the dialog opened. The dialog stays open.
void KZPropStat::OnSetDefault()
{
    KZPreferenceStore &store = KZPreferenceStore::Main();
    m_data->Options().WriteToPreferences(store, QStringLiteral("Stat"));
    store.SavePreferences();
}

void KZPropStat::OnOK()
{
    // Formula columns are brought up to date before closing, while the grid is still there to do
    // it.
    m_grid->RecalculateFormulaColumns();
    EndOK();
}

// Qt sends Escape and the window's close button here. Edits are already in the data, so there is
// nothing to cancel and both end the dialog as OK does.
void KZPropStat::reject()
{
    OnOK();
}

// Whole words are tested before the first letter, or "None" would be read as column N and "Row" as
// column R. After that only the first letter counts: "c" gives 2. The test for empty text must
// also come first, because front needs a character.
int KZPropStat::ColumnIndexFromName(const QString &name)
{
    const QString upper = name.toUpper();
    if (upper == QLatin1String("NONE") || upper.isEmpty())
        return -1;
    if (upper == QLatin1String("ROW"))
        return 26;
    const int index = upper.front().unicode() - u'A';
    return index >= -1 && index <= 26 ? index : -1;
}

// The figure must be a KZFigStat, as the cast is not checked. SetData has to come before DoModal,
// since OnInitDialog reads the data. The result is 0 however the dialog ends.
int EditStatGraphProperties(KZFigure &figure, const KZPoint &)
{
    KZPropStat dialog;
    dialog.SetData(&static_cast<KZFigStat &>(figure).Data());
    dialog.DoModal();
    return 0;
}
