/*
 * Builds the pages of the graph options sheet and carries values between their controls and the
 * options held by a KZStatData. General and Scales are filled and read through LoadFromData and
 * StoreToData, with InitPage finishing the job on first show. Data Columns and Grid instead fill
 * themselves in InitPage and write in ApplyPage, which OnPageOK reaches only for a shown page.
 * Fonts uses neither route and writes each font when it is chosen. Constant tables tie control ids
 * to option members and are walked with the same index as the control arrays, so both must keep
 * one order.
 */
#include "stats/graphs/CGOptPages.h"

#include "core/KZColourButton.h"
#include "core/KZLogPen.h"
#include "core/KZNumberFormat.h"
#include "core/KZShellServices.h"
#include "core/KZSpecialCombos.h"
#include "stats/data/KZStatData.h"
#include "stats/graphs/KZPropStat.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A point is 1/72 inch, or 35.2777 hundredths of a millimetre, so a tenth of a point is 3.52777 of
// them. 12 pt is 120 tenths and gives 423 after truncation.
constexpr double kFontUnitsPerTenthPoint = 3.52777777777777;

// The object name carries the control's id as decimal text. Returning the control with its own
// type lets it be made, named and stored in one expression.
template <class Control> Control *Named(Control *control, int id)
{
    control->setObjectName(QString::number(id));
    return control;
}

// Being editable, the list can hold text that matches none of its entries, so readers take
// currentText() and not the index.
QComboBox *EditableList(int id, const QStringList &entries)
{
    auto *list = Named(new QComboBox, id);
    list->setEditable(true);
    list->addItems(entries);
    return list;
}

// Gives 27 entries: A to Z at indices 0 to 25 and Row at 26. CGOptDataCol::InitPage uses stored
// column numbers as indices into this order.
QStringList ColumnNames()
{
    QStringList names;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        names << QString(QLatin1Char(letter));
    return names << QStringLiteral("Row");
}

// Radio buttons named first, first-1, first-2, ...; their ids in the group are the indices.
QButtonGroup *RadioGroup(QWidget *page, QLayout *layout, int first, const QStringList &texts)
{
    auto *group = new QButtonGroup(page);
    for (int i = 0; i < texts.size(); ++i) {
        auto *radio = new QRadioButton(texts[i]);
        // With first = 21122 the names run 21122, 21122-1, 21122-2, 21122-3.
        radio->setObjectName(i == 0 ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(i));
        // The explicit id lets an option value serve directly as the button id; checkedId() gives
        // -1 while no button is checked, which the store methods test for.
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    return group;
}

void EnableKeyboard()
{
    KZShellServices::Instance().EnableKeyboardWindow();
}

// One chooser shared by all font pages, built on first use. It starts empty, which ChooseFont
// takes as a request for the real dialog.
CGOptFonts::Chooser &FontChooser()
{
    static CGOptFonts::Chooser chooser;
    return chooser;
}

// On Cancel getFont returns the font it was given, so only the flag tells a refusal from an
// unchanged choice; the empty optional passes that on.
std::optional<QFont> RunFontDialog(const QFont &current, QWidget *parent)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, current, parent);
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

// Turns the stored size back into points: 423 / 35.2777 is about 11.99. The weight is clamped to
// 1-1000, the range Qt accepts, so a stored weight of 0 becomes 1.
QFont ToQFont(const KZLogFont &font)
{
    QFont result(font.logFont.faceName);
    result.setPointSizeF(font.size / (10 * kFontUnitsPerTenthPoint));
    result.setWeight(QFont::Weight(std::clamp(font.logFont.weight, 1, 1000)));
    result.setItalic(font.logFont.italic != 0);
    result.setUnderline(font.logFont.underline != 0);
    result.setStrikeOut(font.logFont.strikeOut != 0);
    return result;
}

struct PenOption
{
    const char *caption;
    int style, weight, colour;
    KZOptionKZLogPen KZOptionAxes2::*pen;
};

// The rows follow the order of CGOptGrid::m_pens: x major, x minor, y major, y minor. The ids do
// not rise in that order, so they cannot be computed from the index.
constexpr PenOption kPenOptions[] = {
    {"x Major", 21701, 21702, 21703, &KZOptionAxes2::xGridMajorPen},
    {"x Minor", 21707, 21708, 21709, &KZOptionAxes2::xGridMinorPen},
    {"y Major", 21704, 21705, 21706, &KZOptionAxes2::yGridMajorPen},
    {"y Minor", 21710, 21711, 21712, &KZOptionAxes2::yGridMinorPen},
};

// StyleCode returns only codes listed here, so each result has an entry to select. A style added
// to one must be added to the other.
constexpr KZTextItem kGridStyles[] = {{"None", KZLS_NOLINE},    {"Solid0", KZLS_SOLID},
                                      {"Dot", KZLS_DOTTED},     {"Dash", KZLS_DASHED},
                                      {"Dash Dot", KZLS_DASHDOT}, {"Dash Dot Dot", KZLS_DASHDOTDOT},
                                      {"", -1}};

int StyleCode(const KZLogPen &pen)
{
    // The kind is tested first because a pen without a line may still carry some other style in
    // its style bits.
    if (pen.kind == KZPK_NOLINE)
        return KZLS_NOLINE;
    // The mask drops the end cap and join bits, which would otherwise keep a dashed geometric pen
    // from matching PS_DASH. Styles without a case of their own show as solid.
    switch (pen.style & PS_STYLE_MASK) {
    case PS_DASH:
        return KZLS_DASHED;
    case PS_DOT:
        return KZLS_DOTTED;
    case PS_DASHDOT:
        return KZLS_DASHDOT;
    case PS_DASHDOTDOT:
        return KZLS_DASHDOTDOT;
    case PS_NULL:
        return KZLS_NOLINE;
    default:
        return KZLS_SOLID;
    }
}

// "1.25pt" as 1.25; an empty text as 1 (an empty numerator), a negative or unreadable width
// as 1 pt.
double WeightPoints(QString text)
{
    text = text.trimmed();
    // Any trailing letters go, not only "pt": "2mm" also reads as 2 points, and a text of letters
    // alone ends up empty.
    while (!text.isEmpty() && text.back().isLetter())
        text.chop(1);
    const double points = ParseNumber(KZNumberFormat(), text);
    return std::isfinite(points) && points >= 0 ? points : 1;
}

struct ScaleOption
{
    const char *caption;
    int edit, autoBox;
    KZOptionString KZOptionAxes2::*text;
    KZOptionBool KZOptionAxes2::*automatic;
};

// The index of a row is also the index into m_edits and m_autos, so the row order decides which
// text is stored in which option.
constexpr ScaleOption kScaleOptions[] = {
    {"x Max", 21302, 21304, &KZOptionAxes2::xMaxShowS, &KZOptionAxes2::AutoMaxx},
    {"x Min", 21094, 21305, &KZOptionAxes2::xMinShowS, &KZOptionAxes2::AutoMinx},
    {"y Max", 21097, 21065, &KZOptionAxes2::yMaxShowS, &KZOptionAxes2::AutoMaxy},
    {"y Min", 21303, 21067, &KZOptionAxes2::yMinShowS, &KZOptionAxes2::AutoMiny},
    {"x Major", 21260, 21069, &KZOptionAxes2::xMajorS, &KZOptionAxes2::AutoxMajor},
    {"x Minor", 21264, 21071, &KZOptionAxes2::xMinorS, &KZOptionAxes2::AutoxMinor},
    {"y Major", 21268, 21073, &KZOptionAxes2::yMajorS, &KZOptionAxes2::AutoyMajor},
    {"y Minor", 21269, 21075, &KZOptionAxes2::yMinorS, &KZOptionAxes2::AutoyMinor},
};

// Same order as CGOptGeneral::m_notes: x end, y end, x middle, y middle.
KZOptionString KZOptionAxes2::*const kNotes[] = {&KZOptionAxes2::xNotate, &KZOptionAxes2::yNotate,
                                                 &KZOptionAxes2::xNotateMid,
                                                 &KZOptionAxes2::yNotateMid};

} // namespace

void CGOptPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The flag is set before InitPage runs, so a show event raised during initialisation cannot
    // start it again. Later shows skip InitPage and leave the user's edits alone.
    if (!m_shown) {
        m_shown = true;
        InitPage();
    }
}

CGOptGeneral::CGOptGeneral(KZStatData &data)
    : CGOptPage(QStringLiteral("General")), m_data(data), m_title(Named(new QLineEdit, 21120)),
      m_labelColumn(EditableList(21121, {}))
{
    // The list stays disabled until InitPage finds a label column to offer.
    m_labelColumn->setEnabled(false);
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Title"), m_title);
    auto *styles = new QVBoxLayout;
    m_artType = RadioGroup(this, styles, 21122,
                           {"Line Art", "Hatched", "Gray Shading", "Color Shading"});
    layout->addRow(QStringLiteral("Style"), styles);
    layout->addRow(QStringLiteral("Label Column"), m_labelColumn);
    const int ids[] = {21125, 21126, 21127, 21130};
    const char *captions[] = {"x axis End", "y axis End", "x axis Middle", "y axis Middle"};
    for (size_t i = 0; i < m_notes.size(); ++i) {
        m_notes[i] = Named(new QLineEdit, ids[i]);
        layout->addRow(QLatin1String(captions[i]), m_notes[i]);
    }
}

// Fills everything except the label column, which needs the data's columns and is left to
// InitPage.
void CGOptGeneral::LoadFromData(KZStatData &data)
{
    const KZOptionStat2 &options = data.Options();
    m_title->setText(options.Title);
    // button() is null for a style without a radio; then nothing is checked here and StoreToData
    // can keep the stored style.
    if (QAbstractButton *style = m_artType->button(options.GraphStyle))
        style->setChecked(true);
    for (size_t i = 0; i < m_notes.size(); ++i)
        m_notes[i]->setText((options.AxesOptions.*kNotes[i]).GetValue());
}

void CGOptGeneral::InitPage()
{
    KZOptionStat2 &options = m_data.Options();
    for (int column = 0; column < kzStatDataColumns; ++column) {
        const KZStatColumn &c = m_data.Column(column);
        if (c.ColumnType() != kzColumnLabel)
            continue;
        // "None" is added only when the first label column turns up, so an empty list after the
        // loop means that the data has none.
        if (m_labelColumn->count() == 0) {
            m_labelColumn->setEnabled(true);
            m_labelColumn->addItem(QStringLiteral("None"));
        }
        m_labelColumn->addItem(c.ShortTitle());
    }
    // StoreToData reads this flag later to decide whether a column number may be stored. Without a
    // label column the stored label becomes the only entry of the disabled list, so it comes back
    // unchanged.
    options.LabelColActive1 = m_labelColumn->count() > 0;
    if (!options.LabelColActive1)
        m_labelColumn->addItem(options.Label1);
    // The match ignores case. A label that matches no entry leaves the box blank, and if it stays
    // blank StoreToData writes an empty label and column -1.
    m_labelColumn->setCurrentIndex(m_labelColumn->findText(options.Label1, Qt::MatchFixedString));
    if (m_labelColumn->currentIndex() < 0)
        m_labelColumn->setEditText(QString());
    EnableKeyboard();
}

void CGOptGeneral::StoreToData(KZStatData &data)
{
    KZOptionStat2 &options = data.Options();
    options.Title = m_title->text();
    // No checked radio gives -1, and the stored style is then kept.
    if (m_artType->checkedId() >= 0)
        options.GraphStyle = m_artType->checkedId();
    for (size_t i = 0; i < m_notes.size(); ++i)
        (options.AxesOptions.*kNotes[i]).SetValue(m_notes[i]->text());
    // A page never opened has no label list: the stored label stays.
    if (!WasShown())
        return;
    options.Label1 = m_labelColumn->currentText();
    // front() must not be called on an empty string; the null character used instead lies below
    // 'A' and so yields -1.
    const QChar first = options.Label1.isEmpty() ? QChar() : options.Label1.front();
    // The column number comes from the first letter: an entry starting with C gives 2. "None" has
    // to be ruled out by name, since its N would otherwise give 13. Lower-case letters and other
    // characters give -1.
    options.LabelCol1 = options.Label1 == QLatin1String("None") || !options.LabelColActive1 ||
                                first < u'A' || first > u'Z'
                            ? -1
                            : first.unicode() - u'A';
}

CGOptDataCol::CGOptDataCol(KZStatData &data)
    : CGOptPage(QStringLiteral("Data Columns")), m_data(data)
{
    const int lists[] = {21140, 21108, 21109, 21110, 21111, 21141, 21112, 21114, 21116, 21118};
    const int buttons[] = {21250, 21251, 21253, 21255, 21257, 21259, 21261, 21263, 21265, 21267};
    auto *layout = new QGridLayout(this);
    for (size_t i = 0; i < m_columns.size(); ++i) {
        // The first series must have a column, so its list starts at A; the other nine start with
        // None, which moves their columns down by one.
        m_columns[i] = EditableList(lists[i], i == 0 ? ColumnNames()
                                                     : QStringList{"None"} + ColumnNames());
        m_colours[i] = Named(new KZColourButton, buttons[i]);
        layout->addWidget(new QLabel(QStringLiteral("Series %1").arg(i + 1)), int(i), 0);
        layout->addWidget(m_columns[i], int(i), 1);
        layout->addWidget(m_colours[i], int(i), 2);
    }
}

void CGOptDataCol::InitPage()
{
    const KZOptionStat2 &options = m_data.Options();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        m_colours[i]->SetColour(options.BrushSets[3][i].colour);
        // Stored column 2 (C) is index 2 in the first list but 3 in the others. A stored -1
        // becomes index 0, None, in the others and leaves the first without a selection.
        m_columns[i]->setCurrentIndex(options.SeriesColumns[i] + (i == 0 ? 0 : 1));
    }
    EnableKeyboard();
}

// Writes back the colours alone. The chosen columns are not stored here; they are read through
// SeriesColumn.
void CGOptDataCol::ApplyPage()
{
    for (size_t i = 0; i < m_colours.size(); ++i)
        m_data.Options().BrushSets[3][i].colour = m_colours[i]->Colour();
}

// Reads the text, so a typed name counts like a chosen one. The series runs from 0 to 9 and is not
// checked. Before the first show the lists stand at their first entry, not at the stored column.
int CGOptDataCol::SeriesColumn(int series) const
{
    return KZPropStat::ColumnIndexFromName(m_columns[size_t(series)]->currentText());
}

CGOptGrid::CGOptGrid(KZStatData &data)
    : CGOptPage(QStringLiteral("Grid")), m_data(data),
      m_showGrid(Named(new QCheckBox(QStringLiteral("Show Grid")), 21061))
{
    QStringList weights;
    // Sixteen widths from 0.25 to 4 pt, built with the same formatting as in LoadPens, whose
    // search compares the texts.
    for (int quarter = 1; quarter <= 16; ++quarter)
        weights << FormatNumber(KZNumberFormat(), quarter * 0.25, 6) + QStringLiteral("pt");
    auto *layout = new QVBoxLayout(this);
    for (size_t i = 0; i < m_pens.size(); ++i) {
        const PenOption &option = kPenOptions[i];
        auto *group = new QGroupBox(QLatin1String(option.caption));
        auto *row = new QHBoxLayout(group);
        // The initialisers must follow the member order of PenControls: style, weight, colour.
        m_pens[i] = {Named(new KZLineType2, option.style), EditableList(option.weight, weights),
                     Named(new KZColourButton, option.colour)};
        row->addWidget(m_pens[i].style);
        row->addWidget(m_pens[i].weight);
        row->addWidget(m_pens[i].colour);
        layout->addWidget(group);
    }
    layout->addWidget(m_showGrid);
}

void CGOptGrid::LoadPens()
{
    const KZOptionAxes2 &axes = m_data.Options().AxesOptions;
    for (size_t i = 0; i < m_pens.size(); ++i) {
        const KZLogPen pen = (axes.*kPenOptions[i].pen).GetValue();
        PenControls &controls = m_pens[i];
        controls.style->FillFromTextTable(kGridStyles);
        controls.colour->SetColour(pen.colour);
        // Rounds the width to the nearest quarter point: 1.1 pt is 4.4 quarters, becomes 4 and
        // shows as 1pt.
        const double quarters = std::floor(pen.width * 4 / kPenUnitsPerPoint + 0.5);
        const QString weight = FormatNumber(KZNumberFormat(), quarters * 0.25, 6) + QStringLiteral("pt");
        // The "pt" belongs to the searched text, so "1pt" cannot match "1.25pt" by its first
        // digit.
        const int entry = controls.weight->findText(weight, Qt::MatchStartsWith);
        controls.weight->setCurrentIndex(entry);
        // Widths outside the list, such as 5 pt, are shown as typed text instead.
        if (entry < 0)
            controls.weight->setEditText(weight);
        controls.style->SelectByData(StyleCode(pen));
    }
    m_showGrid->setChecked(axes.ShowGrid.GetValue());
    EnableKeyboard();
}

void CGOptGrid::StorePens()
{
    KZOptionAxes2 &axes = m_data.Options().AxesOptions;
    for (size_t i = 0; i < m_pens.size(); ++i) {
        const PenControls &controls = m_pens[i];
        // The pen is built afresh rather than changed in place, so only the style, colour and
        // width shown on the page carry over from the old one.
        KZLogPen pen;
        pen.kind = KZPK_GEOMETRIC;
        pen.SetLineStyle(controls.style->GetSelectedData());
        pen.colour = controls.colour->Colour();
        // The reverse of the conversion in LoadPens: points times kPenUnitsPerPoint. Typed widths
        // are not rounded to quarters here.
        pen.width = WeightPoints(controls.weight->currentText()) * kPenUnitsPerPoint;
        (axes.*kPenOptions[i].pen).SetValue(pen);
    }
    axes.ShowGrid.SetValue(m_showGrid->isChecked());
}

CGOptFonts::CGOptFonts(KZStatData &data) : CGOptPage(QStringLiteral("Fonts")), m_data(data)
{
    const struct
    {
        int id;
        const char *caption;
    } buttons[] = {
        {21057, "Title Font"},
        {21252, "  Labels       Font"},
        {21258, "    Ancillary Font         Used in Pie             Graphs"},
        {21250, "Mid Axis Font"},
        {21254, "End Axis Font"},
        {21256, "Scales Font"},
    };
    auto *layout = new QGridLayout(this);
    // The index i is passed on as the font number, so the button order must match the two font
    // arrays in ChooseFont: title, label, ancillary, then middle axis, end axis and scales.
    for (int i = 0; i < 6; ++i) {
        auto *button = Named(new QPushButton(QLatin1String(buttons[i].caption)), buttons[i].id);
        // Push buttons in a dialog are auto-default; without this, Enter could open a font dialog
        // instead of confirming the sheet.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { ChooseFont(i); });
        layout->addWidget(button, i / 2, i % 2);
    }
}

void CGOptFonts::SetChooserForTesting(Chooser chooser)
{
    FontChooser() = std::move(chooser);
}

// Only the face, height, weight, style flags and size are replaced; other members of the font keep
// their values. 12 pt gives height -16 (12 * 96 / 72, negative for character height) and size 423.
// The chosen font needs a point size, as Qt reports -1 for one set in pixels.
void CGOptFonts::TakeChosenFont(KZLogFont &font, const QFont &chosen)
{
    const int tenths = int(std::lround(chosen.pointSizeF() * 10));
    font.logFont.faceName = chosen.family();
    font.logFont.height = -int(std::lround(chosen.pointSizeF() * 96 / 72));
    font.logFont.weight = chosen.weight();
    font.logFont.italic = chosen.italic();
    font.logFont.underline = chosen.underline();
    font.logFont.strikeOut = chosen.strikeOut();
    font.size = int(tenths * kFontUnitsPerTenthPoint);
}

void CGOptFonts::ChooseFont(int which)
{
    KZOptionStat2 &options = m_data.Options();
    KZOptionAxes2 &axes = options.AxesOptions;
    KZOptionKZLogFont *const axesFonts[] = {&axes.MidAxisFont, &axes.AxisFont, &axes.ScaleFont};
    KZLogFont *const ownFonts[] = {&options.TitleFont, &options.LabelFont, &options.AncillaryFont};
    // Works on a copy, so a cancelled dialog leaves the options untouched. Numbers 0 to 2 are the
    // options' own fonts, 3 to 5 those of the axes.
    KZLogFont font = which < 3 ? *ownFonts[which] : axesFonts[which - 3]->GetValue();
    // The conditional yields a temporary copy, and binding it to a const reference keeps it alive
    // to the end of the method.
    const Chooser &chooser = FontChooser() ? FontChooser() : Chooser(RunFontDialog);
    const std::optional<QFont> chosen = chooser(ToQFont(font), this);
    if (!chosen)
        return;
    TakeChosenFont(font, *chosen);
    if (which < 3)
        ownFonts[which]->Copy(font);
    else
        axesFonts[which - 3]->SetValue(font);
}

CGOptScales::CGOptScales(KZStatData &data)
    : CGOptPage(QStringLiteral("Scales")), m_data(data),
      m_allowBreaks(Named(new QCheckBox(QStringLiteral("Allow Broken Scales")), 21138)),
      m_xLog(Named(new QCheckBox(QStringLiteral("x Axis")), 21272)),
      m_yLog(Named(new QCheckBox(QStringLiteral("y Axis")), 21273))
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    for (size_t i = 0; i < m_edits.size(); ++i) {
        const ScaleOption &option = kScaleOptions[i];
        m_edits[i] = Named(new QLineEdit, option.edit);
        m_autos[i] = Named(new QCheckBox(QStringLiteral("Auto")), option.autoBox);
        grid->addWidget(new QLabel(QLatin1String(option.caption)), int(i), 0);
        grid->addWidget(m_edits[i], int(i), 1);
        grid->addWidget(m_autos[i], int(i), 2);
        QLineEdit *edit = m_edits[i];
        // clicked comes from the user and not from setChecked, so loading values does not enable
        // or disable the fields; InitPage does that on first show.
        connect(m_autos[i], &QCheckBox::clicked, edit, [edit](bool checked) { edit->setEnabled(!checked); });
    }
    layout->addLayout(grid);
    layout->addWidget(m_allowBreaks);
    auto *breaks = new QHBoxLayout;
    m_breakType = RadioGroup(this, breaks, 21274, {"Zig Zag Break", "Parallel Line Break"});
    layout->addLayout(breaks);
    auto *logarithmic = new QGroupBox(QStringLiteral("Logarithmic Scales"));
    auto *logRow = new QHBoxLayout(logarithmic);
    logRow->addWidget(m_xLog);
    logRow->addWidget(m_yLog);
    layout->addWidget(logarithmic);
}

// Has to run before the first show, because InitPage derives the enabled state of the fields from
// the Auto boxes set here.
void CGOptScales::LoadFromData(KZStatData &data)
{
    const KZOptionAxes2 &axes = data.Options().AxesOptions;
    for (size_t i = 0; i < m_edits.size(); ++i) {
        m_edits[i]->setText((axes.*kScaleOptions[i].text).GetValue());
        m_autos[i]->setChecked((axes.*kScaleOptions[i].automatic).GetValue());
    }
    m_allowBreaks->setChecked(axes.AllowBreakScales.GetValue());
    // Reading the break type brings it into range and keeps the mended value.
    if (QAbstractButton *type = m_breakType->button(axes.BreakType.GetValue()))
        type->setChecked(true);
    m_xLog->setChecked(axes.xLogScale.GetValue());
    m_yLog->setChecked(axes.yLogScale.GetValue());
}

void CGOptScales::InitPage()
{
    for (size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i]->setEnabled(!m_autos[i]->isChecked());
    EnableKeyboard();
}

// Unlike ApplyPage this has no check for a shown page, so LoadFromData must have run first;
// otherwise blank fields and cleared boxes would replace the stored values.
void CGOptScales::StoreToData(KZStatData &data)
{
    KZOptionAxes2 &axes = data.Options().AxesOptions;
    axes.AllowBreakScales.SetValue(m_allowBreaks->isChecked());
    // The axes know more break kinds than the page shows: one the page cannot show stays.
    if (m_breakType->checkedId() >= 0)
        axes.BreakType.SetValue(m_breakType->checkedId());
    axes.xLogScale.SetValue(m_xLog->isChecked());
    axes.yLogScale.SetValue(m_yLog->isChecked());
    // The text goes back even while its Auto box is checked, so a disabled field still returns
    // what it was loaded with.
    for (size_t i = 0; i < m_edits.size(); ++i) {
        (axes.*kScaleOptions[i].text).SetValue(m_edits[i]->text());
        (axes.*kScaleOptions[i].automatic).SetValue(m_autos[i]->isChecked());
    }
}
