/*
 * Ties five widgets to a font record: Show() loads them, ReadBack() stores them, and a change in
 * one of them is passed on as Changed(), which carries no value, so listeners call ReadBack() for
 * it. The size travels as text: SizeText() turns hundredths of a millimetre into whole points and
 * SizeFromText() turns points back, with the previous size as fallback. Both constructors share
 * one set-up, which names each widget after its control id.
 */
#include "core/KZFontControls.h"

#include "core/KZColourButton.h"
#include "core/KZLengthValue.h"
#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QPushButton>

#include <cmath>

namespace {

constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;
// The bold button's own face is drawn heavier than the bold it stands for.
constexpr int kBoldButtonWeight = 800;
// Hundredths of a millimetre per point as the size list shows them.
constexpr double kShownPerPoint = 35.277777777;

const char *const kSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                              "20", "22", "24", "26", "28", "36", "48", "72"};

QPushButton *MakeStyleButton(const QString &text, int id)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QString::number(id));
    button->setCheckable(true);
    // Measured in the button's initial font, before the constructor makes it heavier or italic;
    // the 24 extra pixels cover the difference and the frame.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(text) + 24);
    return button;
}

} // namespace

KZFontControls::KZFontControls(QWidget *parent, int boldId, int italicId)
    : KZFontControls(Ids{kFaceId, kSizeId, boldId, italicId, kColourId}, parent)
{
}

KZFontControls::KZFontControls(const Ids &ids, QWidget *parent)
    : QWidget(parent), m_face(new QFontComboBox), m_size(new QComboBox),
      m_bold(MakeStyleButton(QStringLiteral("B"), ids.bold)),
      m_italic(MakeStyleButton(QStringLiteral("i"), ids.italic)), m_colour(new KZColourButton)
{
    m_face->setObjectName(QString::number(ids.face));
    m_size->setObjectName(QString::number(ids.size));
    // Editable so that a size missing from the list can be typed, and shown by Show().
    m_size->setEditable(true);
    for (const char *size : kSizes)
        m_size->addItem(QString::fromLatin1(size));
    m_colour->setObjectName(QString::number(ids.colour));

    QFont boldFont = m_bold->font();
    boldFont.setWeight(QFont::Weight(kBoldButtonWeight));
    m_bold->setFont(boldFont);
    QFont italicFont = m_italic->font();
    italicFont.setItalic(true);
    m_italic->setFont(italicFont);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_face, 1);
    row->addWidget(m_size);
    row->addWidget(m_bold);
    row->addWidget(m_italic);
    row->addWidget(m_colour);

    // Connected after the list is filled, so the first item becoming current emits no Changed().
    connect(m_face, &QFontComboBox::currentFontChanged, this, &KZFontControls::Changed);
    connect(m_size, &QComboBox::currentTextChanged, this, &KZFontControls::Changed);
    connect(m_bold, &QPushButton::toggled, this, &KZFontControls::Changed);
    connect(m_italic, &QPushButton::toggled, this, &KZFontControls::Changed);
    connect(m_colour, &KZColourButton::ColourChosen, this, &KZFontControls::Changed);
}

void KZFontControls::Show(const KZLogFont &font)
{
    // The blocker covers the face box only; a new size or weight shown below can still emit
    // Changed().
    const QSignalBlocker faceBlock(m_face);
    m_face->setEditText(font.logFont.faceName);
    m_face->setCurrentFont(QFont(font.logFont.faceName));
    // Set once more so that the text ends as the record's own face name, whatever setCurrentFont()
    // made of it.
    m_face->setEditText(font.logFont.faceName);
    m_size->setEditText(SizeText(font.size));
    // Only exactly 700 counts as bold: a weight of 600 shows as not bold, and ReadBack() then
    // stores 400.
    m_bold->setChecked(font.logFont.weight == kBoldWeight);
    m_italic->setChecked(font.logFont.italic != 0);
    m_colour->SetColour(font.colour);
}

void KZFontControls::ReadBack(KZLogFont &font) const
{
    font.logFont.faceName = m_face->currentText();
    font.size = SizeFromText(m_size->currentText(), font.size);
    font.logFont.italic = m_italic->isChecked() ? 1 : 0;
    font.logFont.weight = m_bold->isChecked() ? kBoldWeight : kNormalWeight;
    font.colour = m_colour->Colour();
}

QString KZFontControls::SizeText(int size)
{
    // Rounds to the nearest point: 423 / 35.2777 is 11.99, plus 0.5 is 12.49, and the floor is 12.
    return FormatNumber(KZNumberFormat(), std::floor(size / kShownPerPoint + 0.5), -1);
}

int KZFontControls::SizeFromText(const QString &text, int previous)
{
    KZNumberFormat format;
    format.emptyOnError = true;
    const double points = ParseNumber(format, text);
    // Written as a negated comparison so that NaN is refused too, which "points <= 0.0" would let
    // through.
    if (points == kEmptyValue || !(points > 0.0))
        return previous;
    const int size = TruncateWithTolerance(points * kHundredthsPerPoint);
    // A very small positive number can still truncate to 0, and then the previous size stays as
    // well.
    return size > 0 ? size : previous;
}
