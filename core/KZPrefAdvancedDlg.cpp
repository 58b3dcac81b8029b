/*
 * A preferences dialog that copies values from the main store into controls and, on OK, back
 * again. ExchangeToControls fills the controls; OnOK first checks the one number that can be
 * refused, then stores the values and saves. Control-point size and selection tolerance are not
 * shown as numbers: small static functions turn the stored pair into a size choice and a check
 * box, and back. Those conversions must stay inverse to each other, or opening the dialog and
 * pressing OK would change the settings.
 */
#include "core/KZPrefAdvancedDlg.h"

#include "core/KZColourButton.h"
#include "core/KZLengthValue.h"
#include "core/KZPreferenceStore.h"
#include "core/KZValidation.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The first two name sections, but kLocation is a key: the folders lie under "Location" in the
// sections "Default" and "Galleries".
const QString kGlobal = QStringLiteral("Global");
const QString kBitmap = QStringLiteral("Bitmap");
const QString kLocation = QStringLiteral("Location");

// The base tolerance and the "CPSize" of the three sizes.
constexpr int kBaseTolerance[] = {350, 500, 700};
// Indexed by PointSize, like kBaseTolerance, so both arrays must keep the enum's order. The
// numbers run against the size: small points have the largest value.
constexpr int kCpSizes[] = {150, 100, 75};
constexpr int kNormalCpSize = 100;

// The unit list's entries with the codes they stand for.
const std::pair<const char *, int> kUnits[] = {
    {"mm", kzLengthMillimetre},
    {"cm", kzLengthCentimetre},
    {"inch", kzLengthInch},
    {"point", kzLengthPoint},
};

// A folder's edit with a browse button beside it.
QWidget *FolderRow(QLineEdit *edit)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the edit to the layout makes the row its parent, so the row then owns and deletes it.
    layout->addWidget(edit, 1);
    auto *browse = new QToolButton;
    browse->setText(QStringLiteral("..."));
    // With the edit as context object, the connection ends when the edit is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(browse, &QToolButton::clicked, edit, [edit] {
        const QString folder =
            QFileDialog::getExistingDirectory(edit->window(), QStringLiteral("Default Location"),
                                              edit->text());
        // A cancelled folder dialog returns an empty text; the old folder then stays.
        if (!folder.isEmpty())
            edit->setText(folder);
    });
    layout->addWidget(browse);
    return row;
}

KZColourButton *ColourButton(int id)
{
    auto *button = new KZColourButton;
    button->setObjectName(QString::number(id));
    return button;
}

} // namespace

KZPrefAdvancedDlg::KZPrefAdvancedDlg()
    : KZPropertyDialog(QStringLiteral("KZPrefAdvancedDlg"), QStringLiteral("General Preferences")),
      m_defaultFolder(MakeEdit(1169)), m_galleryFolder(MakeEdit(1022)),
      m_increaseSelection(MakeCheckBox(1081, QStringLiteral("Increase Selection Area"))),
      m_boundingRect(MakeCheckBox(1006, QStringLiteral("Show Bounding Rectangle"))),
      m_transparent(MakeCheckBox(1073, QStringLiteral("Transparent GIF/PNG"))),
      m_transparentColour(ColourButton(1084)), m_workingLines(ColourButton(1079)),
      m_darkWorkingLines(ColourButton(1040)), m_attracted(ColourButton(1041)),
      m_dpi(MakeEdit(1078)), m_unit(new QComboBox)
{
    NameControl(m_unit, 1132);
    // The code travels as item data, and reading and storing both go by it, so the order of the
    // units can change without affecting stored settings.
    for (const auto &[text, code] : kUnits)
        m_unit->addItem(QString::fromLatin1(text), code);

    auto *layout = new QVBoxLayout(this);
    auto *folders = new QFormLayout;
    m_defaultFolder->setMinimumWidth(300);
    folders->addRow(QStringLiteral("Default File Location"), FolderRow(m_defaultFolder));
    folders->addRow(QStringLiteral("Gallery Location"), FolderRow(m_galleryFolder));
    layout->addLayout(folders);

    auto *images = new QGroupBox(QStringLiteral("Images"));
    auto *imageForm = new QFormLayout(images);
    imageForm->addRow(QStringLiteral("Bitmap DPI"), m_dpi);
    imageForm->addRow(m_transparent);
    imageForm->addRow(QStringLiteral("Transparent Color"), m_transparentColour);
    layout->addWidget(images);

    auto *colours = new QGroupBox(QStringLiteral("Colours"));
    auto *colourForm = new QFormLayout(colours);
    colourForm->addRow(QStringLiteral("Normal Working Lines"), m_workingLines);
    colourForm->addRow(QStringLiteral("Dark Working Lines"), m_darkWorkingLines);
    colourForm->addRow(QStringLiteral("Attracted Figures"), m_attracted);
    layout->addWidget(colours);

    auto *points = new QGroupBox(QStringLiteral("Control Point Size"));
    auto *pointLayout = new QHBoxLayout(points);
    // Made here and not in the initialiser list because it needs the group box's layout. OnOK
    // casts the checked id straight to PointSize, so the buttons must stay in the order small,
    // normal, large.
    m_pointSize = MakeRadioGroup(pointLayout, {{1080, QStringLiteral("Small")},
                                               {1082, QStringLiteral("Normal")},
                                               {1083, QStringLiteral("Large")}});
    layout->addWidget(points);
    layout->addWidget(m_increaseSelection);
    layout->addWidget(m_boundingRect);

    auto *unitForm = new QFormLayout;
    unitForm->addRow(QStringLiteral("Linear Measurement Unit"), m_unit);
    layout->addLayout(unitForm);
    AddButtons(layout, 0);
}

// Accepts any number, not just the three that CpSizeOf yields: 150 and 120 give small, exactly 100
// gives normal, 75 and 99 give large.
KZPrefAdvancedDlg::PointSize KZPrefAdvancedDlg::SizeOfCpSize(int cpSize)
{
    if (cpSize > kNormalCpSize)
        return kSmall;
    return cpSize == kNormalCpSize ? kNormal : kLarge;
}

// The answer depends on the size: a tolerance of 525 is increased for small (350) and normal
// (500), but not for large (700).
bool KZPrefAdvancedDlg::IsToleranceIncreased(PointSize size, int tolerance)
{
    return tolerance > kBaseTolerance[size];
}

int KZPrefAdvancedDlg::CpSizeOf(PointSize size)
{
    return kCpSizes[size];
}

int KZPrefAdvancedDlg::ToleranceOf(PointSize size, bool increased)
{
    const int base = kBaseTolerance[size];
    // Gives 525, 750 and 1050 for the three sizes. Each lies above its own base, so
    // IsToleranceIncreased recognises it when the dialog opens again.
    return increased ? int(base * 1.5) : base;
}

void KZPrefAdvancedDlg::ExchangeToControls()
{
    const KZPreferenceStore &store = KZPreferenceStore::Main();
    m_defaultFolder->setText(store.GetString(QStringLiteral("Default"), kLocation));
    m_galleryFolder->setText(store.GetString(QStringLiteral("Galleries"), kLocation));
    m_dpi->setText(QString::number(store.GetInt(kBitmap, QStringLiteral("DPI"))));
    m_workingLines->SetColour(store.GetColour(kGlobal, QStringLiteral("WorkingLineColor")));
    m_darkWorkingLines->SetColour(store.GetColour(kGlobal, QStringLiteral("DarkWorkingLineColor")));
    m_attracted->SetColour(store.GetColour(kGlobal, QStringLiteral("AttractedColor")));
    // A stored code that is not in the list gives index -1 and leaves the box without a selection;
    // OnOK then keeps the stored code.
    m_unit->setCurrentIndex(
        m_unit->findData(store.GetInt(QStringLiteral("Measurement"), QStringLiteral("Length"))));
    // The size must be known first, since the tolerance is judged against that size's base.
    const PointSize size = SizeOfCpSize(store.GetInt(kGlobal, QStringLiteral("CPSize")));
    SetChecked(m_pointSize, size);
    m_increaseSelection->setChecked(
        IsToleranceIncreased(size, store.GetInt(kGlobal, QStringLiteral("SelectTolerance"))));
    m_boundingRect->setChecked(store.GetBool(kGlobal, QStringLiteral("DrawBoundingRect")));
    m_transparent->setChecked(store.GetBool(kBitmap, QStringLiteral("Transparency")));
    m_transparentColour->SetColour(store.GetColour(kBitmap, QStringLiteral("TransColor")));
}

// Only the resolution is checked and copied into a member; OnOK takes the other values directly
// from their controls.
bool KZPrefAdvancedDlg::ExchangeFromControls()
{
    return ExchangeInt(m_dpi, m_dpiValue, kDpiMin, kDpiMax);
}

void KZPrefAdvancedDlg::OnOK()
{
    // Nothing has been stored at this point, so a refused resolution leaves the store as it was
    // and the dialog open.
    if (!ExchangeFromControls())
        return;
    KZPreferenceStore &store = KZPreferenceStore::Main();
    store.SetString(QStringLiteral("Default"), kLocation, m_defaultFolder->text());
    store.SetString(QStringLiteral("Galleries"), kLocation, m_galleryFolder->text());
    store.SetInt(kBitmap, QStringLiteral("DPI"), m_dpiValue);
    store.SetColour(kGlobal, QStringLiteral("WorkingLineColor"), m_workingLines->Colour());
    store.SetColour(kGlobal, QStringLiteral("DarkWorkingLineColor"), m_darkWorkingLines->Colour());
    store.SetColour(kGlobal, QStringLiteral("AttractedColor"), m_attracted->Colour());
    // No size chosen counts as the normal size.
    const int checked = m_pointSize->checkedId();
    // QButtonGroup reports -1 when no button is checked, which must not reach the array lookups as
    // an index.
    const PointSize size = checked < 0 ? kNormal : PointSize(checked);
    // Writes the standard numbers, not the ones read. A stored size of 120 with tolerance 400
    // shows as small and increased, and becomes 150 and 525 after OK.
    store.SetInt(kGlobal, QStringLiteral("CPSize"), CpSizeOf(size));
    store.SetInt(kGlobal, QStringLiteral("SelectTolerance"),
                 ToleranceOf(size, m_increaseSelection->isChecked()));
    store.SetBool(kBitmap, QStringLiteral("Transparency"), m_transparent->isChecked());
    store.SetColour(kBitmap, QStringLiteral("TransColor"), m_transparentColour->Colour());
    store.SetBool(kGlobal, QStringLiteral("DrawBoundingRect"), m_boundingRect->isChecked());
    if (m_unit->currentIndex() >= 0)
        store.SetInt(QStringLiteral("Measurement"), QStringLiteral("Length"),
                     m_unit->currentData().toInt());
    // Saves the whole store, including entries this dialog doesn't show, and must follow all the
    // setters above.
    store.SavePreferences();
    EndOK();
}
