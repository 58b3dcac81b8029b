/*
 * Looks translations up in keyed tables and applies them to a dialog's title and child controls.
 * TranslateDialog records the dialog name, then asks table 3 for the title and, through
 * TranslateText, for each child's text under that name. One instance, made on first use, serves
 * the process. An empty result means there is no translation, and the widget keeps what it shows.
 */
#include "core/KZLocalization1.h"

#include "core/KZPreferenceStore.h"
#include "platform/KZLocale.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <memory>

namespace {

std::unique_ptr<KZLocalization1> s_instance;

// Other widget kinds give an empty text, which makes TranslateDialog skip them. SetTextOf must
// cover the same kinds, since it writes back what was read here.
QString TextOf(const QWidget &widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        return button->text();
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        return label->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(&widget))
        return group->title();
    return QString();
}

void SetTextOf(QWidget &widget, const QString &text)
{
    if (auto *button = qobject_cast<QAbstractButton *>(&widget))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(&widget))
        label->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(&widget))
        group->setTitle(text);
}

} // namespace

KZLocalization1::KZLocalization1()
{
    SetCompanyFolder(QString::fromLatin1(kzPreferenceCompany));
    SetLocationKind(kzIniLangFolder);
}

KZLocalization1 &KZLocalization1::Instance()
{
    if (!s_instance)
        s_instance = std::make_unique<KZLocalization1>();
    return *s_instance;
}

void KZLocalization1::ResetForTesting()
{
    // References obtained from Instance are invalid after this; the next Instance call makes a new
    // store with empty tables.
    s_instance.reset();
}

QString KZLocalization1::Lookup(int table, const QString &key, int &value) const
{
    if (table < 0 || table >= kTableCount)
        return QString();
    QString wanted = key;
    // "Pen:Line width = 2" becomes "Pen:Linewidth__2". Only the wanted key is changed, so entries
    // must be added with their keys already in this form to be found.
    wanted.remove(QLatin1Char(' '));
    wanted.replace(QLatin1Char('='), QStringLiteral("__"));
    for (const Entry &entry : m_tables[size_t(table)]) {
        if (entry.key != wanted)
            continue;
        // Set on every match, even when the entry's translation is empty and the caller therefore
        // sees an empty result.
        value = entry.value;
        if (table == 0)
            return QString(entry.translation).replace(QStringLiteral("%CR%"),
                                                      QStringLiteral("\n"));
        return entry.translation;
    }
    return QString();
}

QString KZLocalization1::TranslateText(const QString &text) const
{
    int value = 0;
    return Lookup(3, m_currentDialog + QLatin1Char(':') + text, value);
}

bool KZLocalization1::TranslateDialog(QWidget &dialog, const QString &dialogName)
{
    // Must precede the loop, because TranslateText builds its keys from this name. It also stays
    // set afterwards, so later TranslateText calls refer to the dialog translated last.
    m_currentDialog = dialogName;
    int value = 0;
    const QString title = Lookup(3, dialogName + QStringLiteral(":Title"), value);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    for (QWidget *child : dialog.findChildren<QWidget *>()) {
        const QString text = TextOf(*child);
        if (text.isEmpty())
            continue;
        const QString translated = TranslateText(text);
        if (!translated.isEmpty())
            SetTextOf(*child, translated);
    }
    return true;
}

void KZLocalization1::AddEntry(int table, const Entry &entry)
{
    if (table >= 0 && table < kTableCount)
        m_tables[size_t(table)].push_back(entry);
}

QString GetCountryCode()
{
    return QString::number(KZLocale::Current().CountryCode()).left(5);
}
