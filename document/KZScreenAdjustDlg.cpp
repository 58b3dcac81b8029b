/*
 * Turns the user's own measurement of a drawn line into a correction factor for the zoom. Every
 * paint of the preview stores the line's length in drawnLength; OK divides it by the typed length
 * and, if the factor is in range, saves it as a preference and sets it in the running model
 * settings. A paint must therefore come before OK: while drawnLength is still 0, every entry gives
 * factor 0 and is refused.
 */
#include "document/KZScreenAdjustDlg.h"

#include "core/KZLengthValue.h"
#include "core/KZPreferenceStore.h"
#include "core/KZPreviewArea.h"
#include "model/GADFactory.h"
#include "model/KZFigure.h"
#include "model/KZModelSettings.h"
#include "platform/KZDC.h"
#include "platform/KZMessageBox.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <cmath>

namespace {

// The segment kind, which every build registers.
constexpr uint32_t kLineKind = 32702;
const QSize kLineAreaSize(474, 24);
constexpr int kLineMargin = 12;

} // namespace

KZScreenAdjustDlg::KZScreenAdjustDlg()
    : KZDialogEx(QStringLiteral("KZScreenAdjustDlg")), m_measured(new QLineEdit)
{
    setWindowTitle(QStringLiteral("Screen Adjustment"));
    m_measured->setObjectName(QStringLiteral("1021"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(QStringLiteral(
        "All screens are different and we need your assistance to get measurements on your "
        "screen as accurate as possible. Measure the length of this line on your screen and "
        "enter its length in millimetres."));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *note = new QLabel(QStringLiteral(
        "  Due to the nature of older CRT screens, vertical measurements may still be slightly "
        "inaccurate."));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(new KZPreviewArea(
        1088, kLineAreaSize, [this](KZDC &dc, const QRect &area) { DrawLine(dc, area); }));

    auto *row = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Length in millimetres"));
    label->setBuddy(m_measured);
    m_measured->setMaximumWidth(80);
    row->addStretch();
    row->addWidget(label);
    row->addWidget(m_measured);
    layout->addLayout(row);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &KZScreenAdjustDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

double KZScreenAdjustDlg::FactorFor(const QString &measured, double drawnLength)
{
    if (!measured.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return 0.0;
    KZLengthValue length;
    // A bare number counts as millimetres, while an entry such as 5cm brings its own unit.
    length.unit = length.defaultUnit = kzLengthMillimetre;
    const double value = length.LengthFromText(measured);
    // Written as a negation so that a NaN is refused along with zero and negative lengths.
    if (!(value > 0.0))
        return 0.0;
    // Both lengths are in hundredths of a millimetre: a line drawn as 12000 and measured as 100 mm
    // gives 12000 / 10000 = 1.2. The limits themselves are refused, and 0.0 can mark a refusal
    // because it lies below kFactorMin.
    const double factor = drawnLength / value;
    return factor > kFactorMin && factor < kFactorMax ? factor : 0.0;
}

void KZScreenAdjustDlg::OnOK()
{
    const double factor = FactorFor(m_measured->text(), drawnLength);
    if (factor == 0.0) {
        // The entries the factor range allows, in whole tenths of a millimetre.
        const double shortest = drawnLength / kFactorMax / 100.0;
        const double longest = drawnLength / kFactorMin / 100.0;
        // The largest factor belongs to the shortest entry. Both limits are rounded inwards, so
        // the message does not promise a length that would be refused: a drawn length of 12345
        // gives 41.15 mm, shown as 41.2.
        KZMessageBox::Show(
            QStringLiteral("Enter the length of the line as you measured it: a number of "
                           "millimetres above %1 and below %2, or a length with its unit "
                           "(such as 5cm).")
                .arg(QString::number(std::ceil(shortest * 10.0) / 10.0, 'f', 1),
                     QString::number(std::floor(longest * 10.0) / 10.0, 'f', 1)),
            QString(), kzMB_OK | kzMB_ICONWARNING);
        m_measured->setFocus();
        m_measured->selectAll();
        return;
    }
    KZPreferenceStore &store = KZPreferenceStore::Main();
    store.SetDouble(QStringLiteral("Global"), QStringLiteral("ZoomAdjust"), factor);
    store.SavePreferences();
    // The running program takes the factor from here, without waiting for the preferences to be
    // read again.
    ModelSettings().zoomAdjust = factor;
    EndOK();
}

void KZScreenAdjustDlg::DrawLine(KZDC &dc, const QRect &area)
{
    // The map mode comes first, since the DPtoLP calls below convert by it.
    dc.SetMapMode(MM_HIMETRIC);
    const int y = area.center().y();
    // QRect::right() is left + width - 1, so an area 474 pixels wide puts the ends 449 pixels
    // apart.
    const QPoint left = dc.DPtoLP(QPoint(area.left() + kLineMargin, y));
    const QPoint right = dc.DPtoLP(QPoint(area.right() - kLineMargin, y));
    // Stored before the figure is created, so the length is known even when no figure can be made.
    drawnLength = right.x() - left.x();
    GADFactory factory;
    KZFigure *line = factory.CreateFigure(kLineKind);
    if (!line)
        return;
    line->GetControlPoints().GetPointRef(0) = KZPoint(left.x(), left.y());
    line->GetControlPoints().GetPointRef(1) = KZPoint(right.x(), right.y());
    line->Draw(dc, false, kzOutputScreen);
    // The factory owns the line, which is needed for this one paint only.
    factory.DeleteAll();
}
