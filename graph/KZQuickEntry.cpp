/*
 * Builds and runs the dialog that edits a graph's functions, window and shading in one place. The
 * window is held as texts in m_x and m_y, and only the maxima have edits: typing one picks new
 * steps and a new minimum, and the scroll bars shift both ends by minor steps. The texts are
 * worked on as mathematical text, so ends such as 2pi keep their form. Changes reach the window in
 * Data when the controls are read back or the axes dialog is confirmed; until then the axes
 * preview draws from the held texts.
 */
#include "graph/KZQuickEntry.h"

#include "axes/KZPlane2.h"
#include "graph/KZAxesProperties.h"
#include "core/KZColourButton.h"
#include "core/KZMathStrArithmetic.h"
#include "core/KZNumberFormat.h"
#include "core/KZPreviewArea.h"
#include "core/KZValidation.h"
#include "graph/KZFunctionDlg.h"
#include "graph/KZGraphDialogKit.h"
#include "graph/KZGridDlg.h"
#include "platform/KZDC.h"
#include "platform/KZMessageBox.h"
#include "typeset/KZMathStrDisplay.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kTitleLength = 35;
constexpr int kLargestSteps = 1000000000; // keeps step counts and scroll ranges in an int
// A 1 followed by 41 zeros. It ends each step table, so that the search in ChooseSteps has a last
// entry to stop at.
const QString kSentinel = QStringLiteral("1") + QString(41, QLatin1Char('0'));

// Builds the series 1, 2, 5 for each power of ten as text, not by arithmetic, so no rounding
// shows. Exponent -3 with digit 1 gives "0.001", exponent 2 with digit 5 gives "500".
QStringList DecimalSteps()
{
    QStringList steps;
    for (int exponent = -10; exponent < 10; ++exponent)
        for (const char *digit : {"1", "2", "5"}) {
            const QString d = QLatin1String(digit);
            steps << (exponent < 0 ? QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + d
                                   : d + QString(exponent, QLatin1Char('0')));
        }
    steps << QStringLiteral("10000000000") << kSentinel;
    return steps;
}

// Chooses the steps by what was typed as maximum, not by the angle unit: "2pi" takes the pi table,
// 360 the degree table and 400 the decimal one. The text is tested first, since the value of 2pi
// would match none of the listed angles.
const QStringList &StepTable(const QString &maxText, double maxValue)
{
    static const QStringList decimal = DecimalSteps();
    static const QStringList degrees = {"10", "15", "30", "45", "60", "90", "180", "360", "720", kSentinel};
    static const QStringList pi = {"pi/18", "pi/12", "pi/6", "pi/4", "pi/3", "pi/2", "pi", "2pi", "4pi", kSentinel};
    if (maxText.contains(QLatin1String("pi"), Qt::CaseInsensitive))
        return pi;
    // Exact comparison works because the listed angles are whole numbers, which a double holds
    // exactly.
    for (double listed : {90.0, 135.0, 180.0, 270.0, 360.0, 450.0, 540.0, 720.0, 1080.0})
        if (maxValue == listed)
            return degrees;
    return decimal;
}

// Rejects NaN, both infinities and kEmptyValue, so callers need a single test before they
// calculate.
bool IsNumber(double value)
{
    return std::isfinite(value) && value != kEmptyValue;
}

// Prints six decimals and strips what is not needed: 2.5 gives "2.5" and 3 gives "3". Stripping
// stops once the point is gone, so 100 is not cut down to 1. A tiny negative value would end as
// "-0" and is returned as "0".
QString Centred(double value)
{
    QString text = QString::number(value, 'f', 6);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// The id becomes the object name in decimal digits, which is how the constructor finds control
// 20156 again by name.
QWidget *Named(QWidget *control, int id)
{
    control->setObjectName(QString::number(id));
    return control;
}

} // namespace

// The controls are created without a parent; adding them to the layouts below hands them to the
// dialog or to a group box, which then owns them. The preview callbacks capture this dialog and
// paint from its current state.
KZQuickEntry::KZQuickEntry()
    : KZPropertyDialog(QStringLiteral("KZQuickEntry"), QStringLiteral("Graph Quick Entry")),
      m_functions(new QPlainTextEdit), m_angle(new QComboBox), m_showGrid(MakeCheckBox(20081, QStringLiteral("Show Grid"))),
      m_xTitle(MakeEdit(20063)), m_yTitle(MakeEdit(20060)), m_xMax(MakeEdit(20130)), m_yMax(MakeEdit(20128)),
      m_autoScale(MakeCheckBox(20085, QStringLiteral("Auto Scale"))),
      m_halfPlanes(new QRadioButton(QStringLiteral("Half Planes"))),
      m_feasibleOnly(new QRadioButton(QStringLiteral("ONLY Feasible Region"))),
      m_solid(MakeCheckBox(20044, QStringLiteral("Solid Shading if Possible"))), m_colour(new KZColourButton),
      m_xBar(new QScrollBar(Qt::Horizontal)), m_yBar(new QScrollBar(Qt::Vertical)),
      m_preview(new KZPreviewArea(20220, QSize(240, 48),
                                  [this](KZDC &dc, const QRect &area) { PaintFunctionPreview(dc, area); })),
      m_axesPreview(new KZPreviewArea(20218, QSize(140, 140),
                                      [this](KZDC &dc, const QRect &area) { PaintAxesPreview(dc, area); }))
{
    Named(m_functions, 20030);
    Named(m_angle, 20049);
    Named(m_halfPlanes, 20112);
    Named(m_feasibleOnly, 20115);
    Named(m_colour, 20147);
    Named(m_xBar, 20134);
    Named(m_yBar, 20132);
    // The order is the numbering of AngleSystem, because the index is read and stored as that
    // option's value.
    m_angle->addItems({QStringLiteral("Degrees"), QStringLiteral("Radians"), QStringLiteral("Grads")});
    m_xTitle->setMaxLength(kTitleLength);
    m_yTitle->setMaxLength(kTitleLength);
    // Hidden, yet still in use: its state is loaded and stored with the options, and decides
    // whether the window controls are enabled and checked.
    m_autoScale->hide();

    auto *layout = new QVBoxLayout(this);
    auto *functions = new QGroupBox(QStringLiteral("Functions"));
    auto *functionsLayout = new QVBoxLayout(functions);
    functionsLayout->addWidget(m_functions);
    functionsLayout->addWidget(m_preview);
    layout->addWidget(functions);

    auto *window = new QGridLayout;
    auto *centreX = new QPushButton(QStringLiteral("^"));
    auto *centreY = new QPushButton(QStringLiteral("<"));
    Named(centreX, 20141);
    Named(centreY, 20144);
    window->addWidget(new QLabel(QStringLiteral("x Max")), 0, 0);
    window->addWidget(m_xMax, 0, 1);
    window->addWidget(m_xBar, 0, 2);
    window->addWidget(centreX, 0, 3);
    window->addWidget(new QLabel(QStringLiteral("y Max")), 1, 0);
    window->addWidget(m_yMax, 1, 1);
    window->addWidget(m_yBar, 1, 2);
    window->addWidget(centreY, 1, 3);
    window->addWidget(new QLabel(QStringLiteral("x Axis")), 2, 0);
    window->addWidget(m_xTitle, 2, 1, 1, 3);
    window->addWidget(new QLabel(QStringLiteral("y Axis")), 3, 0);
    window->addWidget(m_yTitle, 3, 1, 1, 3);
    window->addWidget(m_angle, 4, 1);
    window->addWidget(m_showGrid, 4, 2, 1, 2);
    window->addWidget(m_autoScale, 5, 1);
    // A fixed size keeps the preview from being stretched by the six rows it spans.
    m_axesPreview->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    window->addWidget(m_axesPreview, 0, 4, 6, 1);
    layout->addLayout(window);

    auto *dialogs = new QHBoxLayout;
    auto *functionsButton = new QPushButton(QStringLiteral("&Functions"));
    auto *axesButton = new QPushButton(QStringLiteral("&Axes"));
    auto *gridButton = new QPushButton(QStringLiteral("&Grid"));
    Named(functionsButton, 20035);
    Named(axesButton, 20038);
    Named(gridButton, 20054);
    connect(axesButton, &QPushButton::clicked, this, &KZQuickEntry::OnAxes);
    for (QPushButton *button : {functionsButton, axesButton, gridButton}) {
        // In a dialog, push buttons are auto-default, so Enter could otherwise open one of these
        // dialogs instead of confirming this one.
        button->setAutoDefault(false);
        dialogs->addWidget(button);
    }
    layout->addLayout(dialogs);

    // The buttons stand above the marker, so that the collapsed dialog keeps them.
    auto *buttonRow = new QVBoxLayout;
    layout->addLayout(buttonRow);
    QDialogButtonBox *buttons = AddButtons(buttonRow, 0);
    auto *setDefault = buttons->addButton(QStringLiteral("Set As Default"), QDialogButtonBox::ResetRole);
    Named(setDefault, 20208);
    auto *expand = new QPushButton(QStringLiteral("More >>"));
    Named(expand, 20155);
    layout->addWidget(expand);
    layout->addWidget(Named(new QLabel(QStringLiteral("Collapse")), 20156));
    auto *lessCaption = Named(new QLabel(QStringLiteral("<< Less")), 20157);
    lessCaption->hide();
    layout->addWidget(lessCaption);
    // Without height the marker's text does not show, but the label keeps its place in the layout
    // between the lasting part and the shading group.
    findChild<QLabel *>(QStringLiteral("20156"))->setFixedHeight(0);

    auto *shading = new QGroupBox(QStringLiteral("Feasible Region Shading"));
    auto *shadingLayout = new QVBoxLayout(shading);
    shadingLayout->addWidget(m_halfPlanes);
    shadingLayout->addWidget(m_feasibleOnly);
    shadingLayout->addWidget(m_solid);
    shadingLayout->addWidget(m_colour);
    layout->addWidget(shading);

    connect(setDefault, &QPushButton::clicked, this, &KZQuickEntry::OnSetAsDefault);
    connect(centreX, &QPushButton::clicked, this, &KZQuickEntry::OnCentreX);
    connect(centreY, &QPushButton::clicked, this, &KZQuickEntry::OnCentreY);
    connect(functionsButton, &QPushButton::clicked, this, &KZQuickEntry::OnFunctions);
    connect(gridButton, &QPushButton::clicked, this, &KZQuickEntry::OnGrid);
    connect(expand, &QPushButton::clicked, this, [this] { m_expander.Toggle(); });
    // Also sent when the program sets the text, so loading definitions marks the graph and
    // repaints the preview too.
    connect(m_functions, &QPlainTextEdit::textChanged, this, [this] {
        MarkForRecalculation();
        m_preview->update();
    });
    // The caret's line is polled ten times a second once OnInitDialog has started the timer.
    m_caretTimer.setInterval(100);
    connect(&m_caretTimer, &QTimer::timeout, this, &KZQuickEntry::CheckCaretLine);
    connect(m_angle, &QComboBox::currentIndexChanged, this, [this] { MarkForRecalculation(); });
    connect(m_halfPlanes, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });
    connect(m_autoScale, &QCheckBox::toggled, this, [this] {
        UpdateEnabling();
        MarkForRecalculation();
    });
    // textEdited comes only from the user's typing. With textChanged, each setText in Refresh
    // could choose new steps.
    connect(m_xMax, &QLineEdit::textEdited, this, [this] { NewWindowEnd(true); });
    connect(m_yMax, &QLineEdit::textEdited, this, [this] { NewWindowEnd(false); });
    // Programmatic moves would arrive here too; UpdateScrollRanges blocks the bars' signals so
    // that placing them does not pan the window.
    connect(m_xBar, &QScrollBar::valueChanged, this, [this](int position) { Pan(true, position); });
    connect(m_yBar, &QScrollBar::valueChanged, this, [this](int position) { Pan(false, position); });
}

// Cuts or pads to exactly kUserFunctions lines, so that the line number is the function number
// even when functions in between are empty.
QString KZQuickEntry::JoinFunctionLines(const QStringList &definitions)
{
    QStringList lines = definitions.mid(0, KZGraphData3::kUserFunctions);
    while (lines.size() < KZGraphData3::kUserFunctions)
        lines << QString();
    return lines.join(QStringLiteral("\r\n"));
}

// Returns exactly kUserFunctions lower-case entries, empty ones where the text has fewer lines.
// With "Y=X" and "Sin(x)" on two lines, the first entries are "y=x" and "sin(x)".
QStringList KZQuickEntry::SplitFunctionLines(const QString &text)
{
    QString rest = text.toLower();
    rest.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList definitions;
    for (int i = 0; i < KZGraphData3::kUserFunctions - 1; ++i) {
        const qsizetype end = rest.indexOf(QLatin1Char('\n'));
        definitions << (end < 0 ? rest : rest.left(end));
        rest = end < 0 ? QString() : rest.mid(end + 1);
    }
    // The last entry takes all that is left, further line breaks included, so surplus lines are
    // not dropped silently.
    definitions << rest;
    return definitions;
}

// Takes the first step above the target as major and the one two places before it as minor. A
// window from -10 to 10 asks for 20 / 8 = 2.5, which gives major 5 and minor 1. In the decimal
// series this makes four or five minor steps to a major one; the angle tables have other ratios.
void KZQuickEntry::ChooseSteps(const QString &maxText, double maxValue, double targetStep,
                               QString &major, QString &minor)
{
    const QStringList &table = StepTable(maxText, maxValue);
    // Starting at 2 keeps table[i - 2] inside the table. The loop ends at the last entry even if
    // no step exceeds the target.
    qsizetype i = 2;
    while (i < table.size() - 1 && !(MathStrToValue(table[i]) > targetStep))
        ++i;
    major = table[i];
    minor = table[i - 2];
}

bool KZQuickEntry::OnInitDialog()
{
    KZOptionAxes2 &axes = Data.Options.Axes;
    axes.AngleSystem.SetValue(axes.AngleSystem.GetValue());
    // The window texts must be loaded before ExchangeToControls runs, because its Refresh shows
    // m_x and m_y rather than the options.
    LoadWindow(axes);
    QStringList definitions;
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i)
        definitions << Data.Functions[size_t(i)].data.definitionText;
    // The definitions are put in here; ExchangeToControls does not touch them.
    m_functions->setPlainText(JoinFunctionLines(definitions));
    const bool result = KZPropertyDialog::OnInitDialog();
    // The ids are the object names given in the constructor: the button, the marker and the second
    // caption.
    m_expander.Attach(this, false, 20155, 20156, 20157);
    m_caretTimer.start();
    return result;
}

void KZQuickEntry::ExchangeToControls()
{
    const KZOptionAxes2 &axes = Data.Options.Axes;
    m_angle->setCurrentIndex(axes.AngleSystem.GetValue());
    m_showGrid->setChecked(axes.ShowGrid.GetValue());
    m_xTitle->setText(axes.xNotate.GetValue());
    m_yTitle->setText(axes.yNotate.GetValue());
    m_autoScale->setChecked(Data.Options.AutoScale.GetValue());
    (Data.Options.FROnly.GetValue() ? m_feasibleOnly : m_halfPlanes)->setChecked(true);
    m_solid->setChecked(Data.Options.FRSolid.GetValue());
    m_colour->SetColour(Data.Options.FRBrush.GetValue().colour);
    // Shows the held window and places the bars, whose positions are not stored in the options.
    Refresh();
    // Called outright because toggled is sent only when a state changes, and a control may already
    // have had the right one.
    UpdateEnabling();
}

// Shows the held maxima and derives the scroll bars from the held ends. A changed minimum has no
// edit, so it is seen only in the bars and the axes preview.
void KZQuickEntry::Refresh()
{
    const QSignalBlocker blockX(m_xMax), blockY(m_yMax);
    m_xMax->setText(m_x.max);
    m_yMax->setText(m_y.max);
    UpdateScrollRanges();
    MarkForRecalculation();
}

// Returns NaN for text that cannot be read, so failure passes through calculations and is caught
// by IsNumber or isfinite. Constants is optional; without it a null pointer is passed.
double KZQuickEntry::Value(const QString &text) const
{
    double value = 0;
    return ReadMathStrNumber(text, Constants ? &*Constants : nullptr, value) ? value : std::nan("");
}

// Tries the minor step, then the major one, then settles for 10. The result is never zero, since
// UpdateScrollRanges divides by it.
double KZQuickEntry::StepOf(const QString &minor, const QString &major) const
{
    for (const QString &text : {minor, major}) {
        const double value = Value(text);
        if (IsNumber(value) && value != 0.0)
            return value;
    }
    return 10.0;
}

// Colour and solid shading count only for the feasible region, and the window ends and bars only
// while auto scale is off.
void KZQuickEntry::UpdateEnabling()
{
    const bool feasible = m_feasibleOnly->isChecked();
    m_colour->setEnabled(feasible);
    m_solid->setEnabled(feasible);
    const bool manual = !m_autoScale->isChecked();
    for (QWidget *control : {static_cast<QWidget *>(m_xMax), static_cast<QWidget *>(m_yMax),
                             static_cast<QWidget *>(m_xBar), static_cast<QWidget *>(m_yBar)})
        control->setEnabled(manual);
}

// Each bar's range is the window's width in minor steps, and its position tells where the origin
// lies. From -10 to 10 with step 1 the range is 0 to 20 and both bars stand at 10. With the
// maximum moved to 12, the x bar stands at 8 and the y bar at 12, as the two run in opposite
// directions.
void KZQuickEntry::UpdateScrollRanges()
{
    const auto range = [this](const Window &w, QScrollBar *bar, bool fromRight) {
        const double max = Value(w.max);
        const double min = Value(w.min);
        const double step = StepOf(w.minor, w.major);
        const double steps = (max - min) / step;
        const QSignalBlocker block(bar);
        // An unreadable end leaves the bar as it was, which happens often while a number is being
        // typed.
        if (!IsNumber(max) || !IsNumber(min) || !std::isfinite(steps))
            return;
        // Limits before converting: a reversed window gives 0, and a huge one stays within an int.
        const int maximum = int(std::clamp(steps, 0.0, double(kLargestSteps)));
        bar->setRange(0, maximum);
        const double position = fromRight ? maximum - max / step : max / step;
        bar->setValue(int(std::clamp(position, 0.0, double(maximum))));
    };
    range(m_x, m_xBar, true);
    range(m_y, m_yBar, false);
    // Pan measures its change from these positions, so they must follow each programmatic move of
    // the bars.
    m_xPosition = m_xBar->value();
    m_yPosition = m_yBar->value();
    UpdateOriginFractions();
}

// Keeps the share of the width that lies on the positive side of the origin, for NewWindowEnd. For
// x from -5 to 15 with step 1, the bar stands at 5 of 20 and the share is 0.75. A bar with an
// empty range keeps the former share, which also avoids dividing by zero.
void KZQuickEntry::UpdateOriginFractions()
{
    if (m_xBar->maximum() > m_xBar->minimum())
        m_rx = 1.0 - double(m_xBar->value()) / (m_xBar->maximum() - m_xBar->minimum());
    if (m_yBar->maximum() > m_yBar->minimum())
        m_ry = double(m_yBar->value()) / (m_yBar->maximum() - m_yBar->minimum());
}

// Keeps the origin at its place in the window while the maximum changes. With a share of 0.5 and a
// new maximum of 20, the target minimum is 20 - 20 / 0.5 = -20. The width of 40 asks for a step of
// 5, giving major 10 and minor 2, and the minimum becomes -10 minor steps, again -20.
void KZQuickEntry::NewWindowEnd(bool horizontal)
{
    Window &w = horizontal ? m_x : m_y;
    const double fraction = horizontal ? m_rx : m_ry;
    w.max = (horizontal ? m_xMax : m_yMax)->text();
    MarkForRecalculation();
    const double max = Value(w.max);
    const double min = Value(w.min);
    // The typed text is already held, but the minimum and steps stay until there is a maximum to
    // scale them by; zero gives no width.
    if (!IsNumber(max) || max == 0.0)
        return;
    // The fallback for an unusable share: the present minimum, or the mirror image of a positive
    // maximum, so 10 gives -10.
    double target = IsNumber(min) ? min : max - 2 * std::abs(max);
    if (std::isfinite(fraction) && fraction != 0.0)
        target = max - max / fraction;
    ChooseSteps(w.max, max, (max - target) / 8.0, w.major, w.minor);
    const double minor = MathStrToValue(w.minor);
    // The small addend keeps a quotient such as 9.9999999999 from being floored to 9, which would
    // lose a whole step.
    const double n = std::floor(-target / minor + 1e-9);
    // Never below zero, so the minimum is at most 0 and the origin is not cut off on that side.
    const int steps = int(std::clamp(n, 0.0, double(kLargestSteps)));
    // A multiple of the step's text, so that a step such as pi/6 gives an end in terms of pi and
    // not a rounded decimal.
    w.min = steps == 0 ? QStringLiteral("0") : KZMathStrArithmetic::Instance().MultiplyMathStr(w.minor, -steps);
    // Refresh would set the text of the edit being typed in and move its caret, so only the bars
    // are brought up to date.
    UpdateScrollRanges();
}

// Shifts both ends by as many minor steps as the bar moved. With step 1 and a window from -10 to
// 10, moving the x bar from 10 to 7 gives a change of 3 and a window from -7 to 13; its position
// is then worked out as 20 - 13 = 7, where the user left it.
void KZQuickEntry::Pan(bool horizontal, int position)
{
    Window &w = horizontal ? m_x : m_y;
    const int old = horizontal ? m_xPosition : m_yPosition;
    // The x bar counts downwards as the window moves to higher values, so its difference is taken
    // the other way round.
    const int change = horizontal ? old - position : position - old;
    if (change == 0)
        return;
    const KZMathStrArithmetic &arithmetic = KZMathStrArithmetic::Instance();
    const QString shift = arithmetic.MultiplyMathStr(w.minor, change);
    // Starts from the text in the edit, so a maximum the user has just typed is what gets shifted.
    w.max = arithmetic.AddMathStr((horizontal ? m_xMax : m_yMax)->text(), shift);
    w.min = arithmetic.AddMathStr(w.min, shift);
    Refresh();
}

// Keeps the width and puts the origin in the middle: 0 to 4 becomes -2 to 2. The ends become plain
// decimals, so 0 to 2pi turns into -3.141593 to 3.141593. The steps are left alone.
void KZQuickEntry::Centre(bool horizontal)
{
    Window &w = horizontal ? m_x : m_y;
    const double width = Value(w.max) - Value(w.min);
    // Either end being unreadable makes the width NaN, and the window then stays as it is.
    if (!std::isfinite(width))
        return;
    w.max = Centred(width / 2);
    w.min = Centred(-width / 2);
    Refresh();
}

void KZQuickEntry::OnCentreX()
{
    Centre(true);
}

void KZQuickEntry::OnCentreY()
{
    Centre(false);
}

// Opens the function dialog on a copy of Data. The typed definitions are put into Data and defined
// beforehand, so the dialog starts from what is on screen; they stay there even if it is
// cancelled.
void KZQuickEntry::OnFunctions()
{
    const QStringList definitions = SplitFunctionLines(m_functions->toPlainText());
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i) {
        KZFunction3 &function = Data.Functions[size_t(i)];
        function.data.definitionText = definitions[i];
        function.Define();
    }
    KZFunctionDlg dialog;
    dialog.Data.CopyFrom(Data);
    dialog.FunctionNumber = 1;
    dialog.GraphOptions = GraphOptions;
    if (dialog.DoModal() != kzIDOK)
        return;
    Data.CopyFrom(dialog.Data);
    QStringList edited;
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i)
        edited << Data.Functions[size_t(i)].data.definitionText;
    m_functions->setPlainText(JoinFunctionLines(edited));
    // Setting the text replaced the document, so the view is brought back to the first function.
    m_functions->moveCursor(QTextCursor::Start);
    m_functions->ensureCursorVisible();
    MarkForRecalculation();
    m_preview->update();
}

// The grid dialog works on a copy of the axes, so cancelling it leaves Data untouched.
void KZQuickEntry::OnGrid()
{
    KZGridDlg dialog;
    dialog.Axes.CopyFrom(Data.Options.Axes);
    dialog.GraphOptions = GraphOptions;
    if (dialog.DoModal() != kzIDOK)
        return;
    Data.Options.Axes.CopyFrom(dialog.Axes);
    MarkForRecalculation();
}

void KZQuickEntry::CheckCaretLine()
{
    // The user may type more lines than there are functions; the surplus counts as the last
    // function, as in SplitFunctionLines.
    const int line = std::min(m_functions->textCursor().blockNumber(), KZGraphData3::kUserFunctions - 1);
    // Without this test the timer would mark the graph and repaint ten times a second.
    if (line == m_currentLine)
        return;
    m_currentLine = line;
    MarkForRecalculation();
    m_preview->update();
}

// Splits the text afresh at each paint, so the preview shows unsaved typing. The split has one
// entry per function, and CheckCaretLine limits the line to that range.
void KZQuickEntry::PaintFunctionPreview(KZDC &dc, const QRect &area) const
{
    PaintFittedFunctionText(dc, area, SplitFunctionLines(m_functions->toPlainText())[m_currentLine]);
}

// Stops at the first definition that is refused, so the user meets one complaint at a time.
// Functions are numbered from 1 for the check.
bool KZQuickEntry::CheckFunctions(const QStringList &definitions)
{
    for (int i = 0; i < definitions.size(); ++i)
        if (!CheckGraphDefinition(i + 1, definitions[i], m_functions))
            return false;
    return true;
}

// Checks everything before storing anything: a false return leaves Data as it was.
bool KZQuickEntry::ExchangeFromControls()
{
    // The ends are tested only when auto scale is off, since the edits are disabled otherwise and
    // the user could not correct them.
    for (const auto &[edit, field] : {std::pair{m_xMax, "x Max"}, std::pair{m_yMax, "y Max"}})
        if (!m_autoScale->isChecked() && !IsNumber(Value(edit->text()))) {
            KZMessageBox::Show(QStringLiteral("%1: %2").arg(QLatin1String(field), EnterNumberMessage()),
                               QString(), kzMB_OK | kzMB_ICONWARNING);
            edit->setFocus();
            return false;
        }
    const QStringList definitions = SplitFunctionLines(m_functions->toPlainText());
    if (!CheckFunctions(definitions))
        return false;
    for (int i = 0; i < KZGraphData3::kUserFunctions; ++i)
        Data.Functions[size_t(i)].data.definitionText = definitions[i];
    // The edits go into the held window first, because StoreWindow writes m_x and m_y and does not
    // look at the controls.
    m_x.max = m_xMax->text();
    m_y.max = m_yMax->text();
    StoreChoices(Data.Options);
    StoreWindow(Data.Options.Axes);
    MarkForRecalculation();
    return true;
}

// Copies the choices that both this graph and the defaults can take. Window ends, steps and
// function definitions are left out, so OnSetAsDefault can use it on the shared options.
void KZQuickEntry::StoreChoices(KZOptionGraph3 &options) const
{
    KZOptionAxes2 &axes = options.Axes;
    axes.AngleSystem.SetValue(m_angle->currentIndex());
    axes.ShowGrid.SetValue(m_showGrid->isChecked());
    axes.xNotate.SetValue(m_xTitle->text());
    axes.yNotate.SetValue(m_yTitle->text());
    options.AutoScale.SetValue(m_autoScale->isChecked());
    options.FROnly.SetValue(m_feasibleOnly->isChecked());
    options.FRSolid.SetValue(m_solid->isChecked());
    // The brush is built anew from the chosen colour instead of altering the stored one, and
    // FRPixel is given the same colour to match.
    KZLogBrush brush;
    brush.kind = 0;
    brush.style = 1;
    brush.colour = m_colour->Colour();
    options.FRBrush.SetValue(brush);
    options.FRPixel.SetValue(brush.colour);
}

// Stores and saves the current choices at once, whether or not the dialog is confirmed later.
// Without shared options there is nothing to save to.
void KZQuickEntry::OnSetAsDefault()
{
    if (!GraphOptions)
        return;
    StoreChoices(*GraphOptions);
    SaveGraphDefaults(*GraphOptions);
}

// Called after each change the graph depends on; it also repaints the axes preview, which shows
// the held window.
void KZQuickEntry::MarkForRecalculation()
{
    Data.RecalcPending = 2;
    m_axesPreview->update();
}

// Writes what is held, so a caller must first copy the maxima from the edits, as OnAxes and
// ExchangeFromControls do.
void KZQuickEntry::StoreWindow(KZOptionAxes2 &axes) const
{
    axes.xMaxShowS.SetValue(m_x.max);
    axes.xMinShowS.SetValue(m_x.min);
    axes.xMajorS.SetValue(m_x.major);
    axes.xMinorS.SetValue(m_x.minor);
    axes.yMaxShowS.SetValue(m_y.max);
    axes.yMinShowS.SetValue(m_y.min);
    axes.yMajorS.SetValue(m_y.major);
    axes.yMinorS.SetValue(m_y.minor);
}

void KZQuickEntry::LoadWindow(const KZOptionAxes2 &axes)
{
    // The braces fill the members by position, so the texts must stay in the order maximum,
    // minimum, major, minor.
    m_x = {axes.xMaxShowS.GetValue(), axes.xMinShowS.GetValue(), axes.xMajorS.GetValue(), axes.xMinorS.GetValue()};
    m_y = {axes.yMaxShowS.GetValue(), axes.yMinShowS.GetValue(), axes.yMajorS.GetValue(), axes.yMinorS.GetValue()};
}

// Gives the axes dialog a copy that includes the window as typed here. Only a confirmed result
// goes into Data, and the held texts are then reloaded from it, or a later StoreWindow would
// overwrite the new ends.
void KZQuickEntry::OnAxes()
{
    KZOptionAxes2 axes;
    axes.CopyFrom(Data.Options.Axes);
    m_x.max = m_xMax->text();
    m_y.max = m_yMax->text();
    StoreWindow(axes);
    if (!RunAxesProperties(axes, GraphOptions, Constants ? &*Constants : nullptr))
        return;
    Data.Options.Axes.CopyFrom(axes);
    LoadWindow(Data.Options.Axes);
    Refresh();
}

// Draws a small plane from a copy of the axes, because titles, font and sizes are altered for the
// preview and must not reach Data.
void KZQuickEntry::PaintAxesPreview(KZDC &dc, const QRect &area) const
{
    constexpr int kPreviewSize = 50;
    KZOptionAxes2 axes;
    axes.CopyFrom(Data.Options.Axes);
    axes.xMaxShowS.SetValue(m_x.max);
    axes.xMinShowS.SetValue(m_x.min);
    axes.yMaxShowS.SetValue(m_y.max);
    axes.yMinShowS.SetValue(m_y.min);
    // Titles are blanked to leave the small area to the axes themselves.
    axes.xNotate.SetValue(QString());
    axes.yNotate.SetValue(QString());
    KZLogFont scaleFont = axes.ScaleFont.GetValue();
    scaleFont.size = 1;
    axes.ScaleFont.SetValue(scaleFont);
    axes.ArrowSize.SetValue(kPreviewSize);
    axes.StandardGap.SetValue(kPreviewSize);
    // Must come before the corners are converted, since DPtoLP calculates in the current map mode.
    // In this mode y grows upwards, so the top edge has the larger y.
    dc.SetMapMode(MM_HIMETRIC);
    const QPoint topLeft = dc.DPtoLP(area.topLeft());
    const QPoint bottomRight = dc.DPtoLP(area.bottomRight());
    KZPlane2 plane;
    plane.Layout(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y(), -10, 10, -10, 10, axes,
                 nullptr);
    plane.Draw(dc);
}
