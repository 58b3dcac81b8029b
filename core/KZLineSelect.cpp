/*
 * Builds the three line controls and keeps two flows apart: user actions leave as CommandPosted,
 * while the current style comes in through OnUpdateCmdUI. Until CreateControls has run, the
 * control pointers are null and updates do nothing. The thickness box is wired to signals that Qt
 * sends for user actions only, so text set by an update does not come back as a command.
 */
#include "core/KZLineSelect.h"

#include "core/KZColourButton.h"
#include "core/KZStyleCombos.h"
#include "core/KZStyleToolbar.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const char *const kThicknesses[] = {
    "0.25pt", "0.5pt", "0.75pt", "1pt", "1.25pt", "1.5pt", "1.75pt", "2pt",
    "2.25pt", "2.5pt", "2.75pt", "3pt", "3.25pt", "3.5pt", "3.75pt", "4pt",
};

} // namespace

KZLineSelect::KZLineSelect(QWidget *parent) : QToolBar(parent) {}

bool KZLineSelect::CreateControls()
{
    // The style combo stands for the whole set, so a second call adds no duplicate controls or
    // connections.
    if (m_styleCombo)
        return true;
    setFont(KZStyleToolbarFont());

    m_styleCombo = new KZLineStyleCombo(this);
    KZNameStyleControl(*m_styleCombo, kLineStyleId);
    m_styleCombo->setMinimumWidth(kStyleComboWidth);
    m_styleCombo->FillLineStyles();
    connect(m_styleCombo, &KZLineStyleCombo::LineStyleChosen, this,
            [this](int lineStyle) { Q_EMIT CommandPosted(kLineStyleId, lineStyle); });

    m_thicknessBox = new QComboBox(this);
    KZNameStyleControl(*m_thicknessBox, kLineThicknessId);
    m_thicknessBox->setEditable(true);
    // Typed text goes to the current style as it stands; it never becomes an item.
    m_thicknessBox->setInsertPolicy(QComboBox::NoInsert);
    // Completion would show more than was typed and posted.
    m_thicknessBox->setCompleter(nullptr);
    m_thicknessBox->setMinimumWidth(kStyleComboWidth);
    for (const char *thickness : kThicknesses)
        m_thicknessBox->addItem(QString::fromLatin1(thickness));
    // Adding the first item to an empty combo box selects it; clearing the selection keeps the box
    // from showing 0.25pt before an update has supplied the real thickness.
    m_thicknessBox->setCurrentIndex(-1);
    connect(m_thicknessBox, &QComboBox::activated, this, &KZLineSelect::OnThicknessChosen);
    // Fires at each edit, so a half-typed text such as "1." is posted too. Unlike textChanged, it
    // stays silent when setEditText writes the text.
    connect(m_thicknessBox->lineEdit(), &QLineEdit::textEdited, this,
            &KZLineSelect::OnThicknessEdited);

    m_colourButton = new KZColourButton(this);
    KZNameStyleControl(*m_colourButton, kLineColourId);
    m_colourButton->setFixedWidth(kStyleColourButtonWidth);
    connect(m_colourButton, &KZColourButton::ColourChosen, this, [this](KZColorRef colour) {
        Q_EMIT CommandPosted(kLineColourId, QVariant::fromValue(uint(colour)));
    });

    addWidget(m_styleCombo);
    addWidget(m_thicknessBox);
    addWidget(m_colourButton);
    return true;
}

void KZLineSelect::OnUpdateCmdUI(int lineStyle, KZColorRef lineColour, const QString &lineThickness)
{
    if (!m_styleCombo)
        return;
    if (!KZHasFocusWithin(*m_styleCombo)) {
        // A combo without a selection is set whatever GetSelectedData returns for it; otherwise
        // the selection is touched only when it differs.
        if (m_styleCombo->currentIndex() < 0 || m_styleCombo->GetSelectedData() != lineStyle)
            m_styleCombo->SelectByData(lineStyle);
        m_colourButton->SetColour(lineColour);
    }
    // The comparison spares the box a rewrite when the text is already right, as setting it again
    // would move the cursor.
    if (!KZHasFocusWithin(*m_thicknessBox) && m_thicknessBox->currentText() != lineThickness)
        m_thicknessBox->setEditText(lineThickness);
}

void KZLineSelect::OnThicknessChosen(int index)
{
    // Posts the item's text rather than its index, so a picked thickness and a typed one reach the
    // receiver in the same form.
    if (index >= 0)
        Q_EMIT CommandPosted(kLineThicknessId, m_thicknessBox->itemText(index));
}

void KZLineSelect::OnThicknessEdited(const QString &text)
{
    Q_EMIT CommandPosted(kLineThicknessId, text);
}
