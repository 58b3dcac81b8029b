// The figure's measurement variables and the texts made from them: tips, the status text and
// the debug dump of the links.

#include "model/KZFigure.h"

#include "core/KZLengthValue.h"
#include "core/KZNumeric.h"
#include "core/KZPreferenceStore.h"
#include "model/KZTipInfo.h"
#include "model/KZWindowTip.h"

namespace {

// Superscript two and three in the program's single-byte code page.
constexpr char16_t kSuperscriptTwo = 0xB2;
constexpr char16_t kSuperscriptThree = 0xB3;

} // namespace

// The name is looked up first and the value is found by that name, so both calls must get the same
// parameter.
QString KZFigure::GetVariableValueAt(int index, const KZParameter &parameter) const
{
    return GetVariableValue(GetVariableName(index, parameter), parameter);
}

QString KZFigure::GetVariableValue(const QString &name, const KZParameter &) const
{
    // Just the unit tokens are known here; other names come back as a null text.
    return GetUnitText(name);
}

int KZFigure::GetVariableCount(const KZParameter &) const
{
    // With zero variables the loop in ExpandVariables does nothing and the unit tokens alone are
    // replaced.
    return 0;
}

QString KZFigure::GetVariableName(int, const KZParameter &) const
{
    return QString();
}

void KZFigure::ExpandVariables(QString &text, const KZParameter &parameter) const
{
    // Names are replaced in index order across the whole text, so a name that begins another one
    // has to come after it: replacing $a first would break up $ab.
    const int count = GetVariableCount(parameter);
    for (int i = 0; i < count; ++i) {
        const QString name = GetVariableName(i, parameter);
        // Replacing the empty text would put the value between every two characters.
        if (!name.isEmpty())
            text.replace(name, GetVariableValue(name, parameter));
    }
    // These run after the loop, so unit tokens inside an inserted value are expanded too. Their
    // order does not matter, as none of the three is contained in another.
    for (const char *token : {"$u", "$su", "$cu"}) {
        const QString name = QString::fromLatin1(token);
        text.replace(name, GetUnitText(name));
    }
}

QString KZFigure::GetUnitText(const QString &name)
{
    // The preference is read on each call, so a changed unit shows in the next text built.
    KZLengthValue length;
    length.unit =
        KZPreferenceStore::Main().GetInt(QStringLiteral("Measurement"), QStringLiteral("Length"));
    if (name == QLatin1String("$u"))
        return length.UnitSuffix();
    if (name == QLatin1String("$su"))
        return length.UnitSuffix() + QChar(kSuperscriptTwo);
    if (name == QLatin1String("$cu"))
        return length.UnitSuffix() + QChar(kSuperscriptThree);
    return QString();
}

QString KZFigure::GetStatusText() const
{
    return QStringLiteral("GENERIC Figure report");
}

// A null tip is allowed: the result still tells whether there is text to show.
bool KZFigure::ShowTip(KZWindowTip *tip, const KZPoint &p, int halfSize)
{
    const QString templateText =
        KZPreferenceStore::International().GetString(m_categoryText, m_typeText);
    QString text = templateText;
    ExpandVariables(text, KZParameter());
    if (tip) {
        KZTipInfo info;
        info.SetText(text);
        info.SetTemplate(templateText);
        // The rectangle is centred on p: (100, 50) with halfSize 4 gives 96, 46, 104, 54.
        info.SetRect(SaturateToInt(p.x - halfSize), SaturateToInt(p.y - halfSize),
                     SaturateToInt(p.x + halfSize), SaturateToInt(p.y + halfSize));
        info.SetTag(m_tipTag);
        tip->SetTipInfo(info);
    }
    return !text.isEmpty();
}

// Both directions are listed: what this figure's points are tied to, then which points are tied to
// it.
QString KZFigure::DumpLinks() const
{
    QString text = QString::asprintf("Figure %d\r\n", m_id);
    for (int i = 0; i < PointsInUse(); ++i) {
        const KZControlPoint &point = m_points.At(i);
        const KZPointLink &link = point.GetLink();
        text += QString::asprintf("Point %d (%f,%f) - ", i, point.GetStoredPoint().x,
                                  point.GetStoredPoint().y);
        text += LockKindName(link.kind);
        text += QString::asprintf(" (%d & %d)\r\n", link.firstId, link.secondId);
    }
    text += QStringLiteral("Dependents\r\n");
    for (const KZPointLink *link : m_dependents) {
        text += QString::asprintf("\t Figure %d - Point %d - ", link->ownerId, link->ownerPoint);
        text += LockKindName(link->kind);
        text += QStringLiteral("\r\n");
    }
    return text;
}
