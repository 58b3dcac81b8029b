/*
 * A typed preference store kept in memory and exchanged with an ini file as text. Entries are
 * defined first; once registration is closed, definitions are ignored and loading, lookup and
 * saving start to work. LoadPreferences turns each text into a value or its default, getters and
 * setters work on memory alone, and SavePreferences writes the values back. Lookups go through a
 * hash index from the joined section and key to a position in the entry list. Two stores, the main
 * and the international one, live for the whole process.
 */
#include "core/KZPreferenceStore.h"

#include "core/KZLeadingNumber.h"
#include "core/KZNumeric.h"
#include "core/KZPreferenceText.h"

#include <QFile>

#include <memory>
#include <utility>

namespace {

// A bound counts as zero within this, and a zero bound switches the range off.
constexpr double kZeroBound = 1e-8;

// One zero bound is enough to switch the range off: an entry with 0 to 100 accepts 500 unchanged.
// Entries defined without bounds have 0 for both and are unrestricted too.
bool RangeInForce(const KZPreferenceObject &entry)
{
    return !IsNearlyEqual(entry.minimum, 0.0, kZeroBound) &&
           !IsNearlyEqual(entry.maximum, 0.0, kZeroBound);
}

double RangeMiddle(const KZPreferenceObject &entry)
{
    return (entry.minimum + entry.maximum) * 0.5;
}

// A value outside the range is replaced by the middle, not by the nearest bound: with 10 to 600,
// both 5 and 700 become 305. The bounds themselves are allowed.
int RangedInt(const KZPreferenceObject &entry, int value)
{
    if (RangeInForce(entry) && (value < entry.minimum || value > entry.maximum))
        return SaturateToInt(RangeMiddle(entry));
    return value;
}

double RangedDouble(const KZPreferenceObject &entry, double value)
{
    if (RangeInForce(entry) && (value < entry.minimum || value > entry.maximum))
        return RangeMiddle(entry);
    return value;
}

KZPreferenceObject NewEntry(const QString &section, const QString &key, int type)
{
    KZPreferenceObject entry;
    entry.section = section;
    entry.key = key;
    entry.type = type;
    return entry;
}

// Sets where the store's file lies but loads nothing; that is left to LoadPreferences after the
// entries are defined.
std::unique_ptr<KZPreferenceStore> NamedStore(const char *stem)
{
    auto store = std::make_unique<KZPreferenceStore>();
    store->SetCompanyFolder(QString::fromLatin1(kzPreferenceCompany));
    store->SetStem(QString::fromLatin1(stem));
    store->SetLocationKind(kzIniUserData);
    return store;
}

// The store is built on the first call, which avoids depending on the order in which globals are
// initialised. The reference is to the owning pointer, not the store, so that the reset function
// can put a new store in its place.
std::unique_ptr<KZPreferenceStore> &MainStore()
{
    static std::unique_ptr<KZPreferenceStore> store = NamedStore(kzPreferenceStem);
    return store;
}

std::unique_ptr<KZPreferenceStore> &InternationalStore()
{
    static std::unique_ptr<KZPreferenceStore> store = NamedStore(kzInternationalStem);
    return store;
}

} // namespace

KZPreferenceStore &KZPreferenceStore::Main()
{
    return *MainStore();
}

// Assigning the new store destroys the old one, so references obtained earlier from Main() must
// not be used afterwards. The new store needs its entries defined again.
void KZPreferenceStore::ResetMainForTesting()
{
    MainStore() = NamedStore(kzPreferenceStem);
}

KZPreferenceStore &KZPreferenceStore::International()
{
    return *InternationalStore();
}

// As with the main store, references taken before the reset are left dangling.
void KZPreferenceStore::ResetInternationalForTesting()
{
    InternationalStore() = NamedStore(kzInternationalStem);
}

namespace {

// FNV-1a over the UTF-16 units, so that the parts of a lookup hash as their joined text does.
constexpr size_t kHashOffset = 14695981039346656037ULL;
constexpr size_t kHashPrime = 1099511628211ULL;

// Takes the running hash as a parameter so that texts can be chained: hashing "Bitmap" and then
// "DPI" from that result equals hashing "BitmapDPI" in one go. The unsigned product is meant to
// wrap around.
size_t HashUnits(size_t hash, QStringView text)
{
    for (const QChar c : text)
        hash = (hash ^ c.unicode()) * kHashPrime;
    return hash;
}

} // namespace

size_t KZPreferenceStore::LookupHash::operator()(const QString &joined) const
{
    return HashUnits(kHashOffset, joined);
}

// Must agree with the overload for joined text, or the index would search the wrong bucket.
// Hashing the parts in turn spares each lookup from building a joined string.
size_t KZPreferenceStore::LookupHash::operator()(const Lookup &parts) const
{
    return HashUnits(HashUnits(kHashOffset, parts.section), parts.key);
}

bool KZPreferenceStore::LookupEqual::operator()(const Lookup &parts, const QString &joined) const
{
    const QStringView whole(joined);
    // The lengths are compared first because first() and sliced() require positions inside the
    // text; && keeps them from running on a shorter one.
    return whole.size() == parts.section.size() + parts.key.size() &&
           whole.first(parts.section.size()) == parts.section &&
           whole.sliced(parts.section.size()) == parts.key;
}

// The index key joins section and key without a separator, so two entries must differ in their
// joined text. Defining the same pair again replaces the whole entry, type and default included,
// at its old position, so the last definition wins.
void KZPreferenceStore::Define(KZPreferenceObject entry)
{
    // Together with the opposite test in Find this keeps entry pointers valid: they are handed out
    // only while the list can no longer grow through Define.
    if (m_registrationClosed)
        return;
    // The current size is the position the new entry will get, so push_back must follow directly
    // whenever the key was added.
    const auto [found, added] = m_index.try_emplace(entry.section + entry.key, m_entries.size());
    if (!added) {
        m_entries[found->second] = std::move(entry);
        return;
    }
    m_entries.push_back(std::move(entry));
}

// The default is not checked against the bounds here. GetInt applies them when the value is read,
// so a default outside them would come out as the middle.
void KZPreferenceStore::DefineInt(const QString &section, const QString &key, int defaultValue,
                                  int minimum, int maximum)
{
    KZPreferenceObject entry = NewEntry(section, key, kzPrefInt);
    entry.intDefault = defaultValue;
    entry.minimum = minimum;
    entry.maximum = maximum;
    Define(std::move(entry));
}

void KZPreferenceStore::DefineString(const QString &section, const QString &key,
                                     const QString &defaultValue)
{
    KZPreferenceObject entry = NewEntry(section, key, kzPrefString);
    entry.stringDefault = defaultValue;
    Define(std::move(entry));
}

void KZPreferenceStore::DefineStringNoDefault(const QString &section, const QString &key)
{
    Define(NewEntry(section, key, kzPrefStringNoDefault));
}

void KZPreferenceStore::DefineBool(const QString &section, const QString &key, bool defaultValue)
{
    KZPreferenceObject entry = NewEntry(section, key, kzPrefBool);
    entry.boolDefault = defaultValue ? 1 : 0;
    Define(std::move(entry));
}

void KZPreferenceStore::DefineDouble(const QString &section, const QString &key,
                                     double defaultValue, double minimum, double maximum)
{
    KZPreferenceObject entry = NewEntry(section, key, kzPrefDouble);
    entry.doubleDefault = defaultValue;
    entry.minimum = minimum;
    entry.maximum = maximum;
    Define(std::move(entry));
}

void KZPreferenceStore::DefineColour(const QString &section, const QString &key,
                                     KZColorRef defaultValue)
{
    KZPreferenceObject entry = NewEntry(section, key, kzPrefColour);
    entry.colourDefault = defaultValue;
    Define(std::move(entry));
}

void KZPreferenceStore::DefinePen(const QString &section, const QString &key,
                                  const KZLogPen &defaultValue)
{
    KZPreferenceObject entry = NewEntry(section, key, kzPrefPen);
    entry.penDefault.Copy(defaultValue);
    Define(std::move(entry));
}

void KZPreferenceStore::DefineBrush(const QString &section, const QString &key,
                                    const KZLogBrush &defaultValue)
{
    KZPreferenceObject entry = NewEntry(section, key, kzPrefBrush);
    entry.brushDefault.Copy(defaultValue);
    Define(std::move(entry));
}

void KZPreferenceStore::DefineFont(const QString &section, const QString &key,
                                   const KZLogFont &defaultValue)
{
    KZPreferenceObject entry = NewEntry(section, key, kzPrefFont);
    entry.fontDefault.Copy(defaultValue);
    Define(std::move(entry));
}

// Returns null in three cases: registration is still open, the pair is unknown, or the entry has
// another type. Getters then return a zero, empty or default-constructed value, and setters do
// nothing, so a mistyped key gives no error.
const KZPreferenceObject *KZPreferenceStore::Find(const QString &section, const QString &key,
                                                  int type) const
{
    if (!m_registrationClosed)
        return nullptr;
    const auto found = m_index.find(Lookup{section, key});
    if (found == m_index.cend() || m_entries[found->second].type != type)
        return nullptr;
    return &m_entries[found->second];
}

KZPreferenceObject *KZPreferenceStore::Find(const QString &section, const QString &key, int type)
{
    // Reuses the const search. Casting const away is allowed because this overload is called only
    // on a store that is not const itself.
    return const_cast<KZPreferenceObject *>(std::as_const(*this).Find(section, key, type));
}

// Text entries come in two types that differ in how an empty stored text is loaded. GetString and
// SetString serve both, so the second type is tried when the first finds nothing.
const KZPreferenceObject *KZPreferenceStore::FindString(const QString &section,
                                                        const QString &key) const
{
    const KZPreferenceObject *entry = Find(section, key, kzPrefString);
    return entry ? entry : Find(section, key, kzPrefStringNoDefault);
}

int KZPreferenceStore::GetInt(const QString &section, const QString &key) const
{
    const KZPreferenceObject *entry = Find(section, key, kzPrefInt);
    // The range is applied here because loading keeps the number as it stood in the file. A stored
    // 700 under bounds of 10 to 600 reads as 305.
    return entry ? RangedInt(*entry, entry->intValue) : 0;
}

bool KZPreferenceStore::GetBool(const QString &section, const QString &key) const
{
    const KZPreferenceObject *entry = Find(section, key, kzPrefBool);
    // A missing entry reads as false, the same as one that is switched off.
    return entry && entry->boolValue != 0;
}

double KZPreferenceStore::GetDouble(const QString &section, const QString &key) const
{
    const KZPreferenceObject *entry = Find(section, key, kzPrefDouble);
    return entry ? RangedDouble(*entry, entry->doubleValue) : 0.0;
}

KZColorRef KZPreferenceStore::GetColour(const QString &section, const QString &key) const
{
    const KZPreferenceObject *entry = Find(section, key, kzPrefColour);
    return entry ? entry->colourValue : 0;
}

QString KZPreferenceStore::GetString(const QString &section, const QString &key) const
{
    const KZPreferenceObject *entry = FindString(section, key);
    return entry ? entry->stringValue : QString();
}

// Returns a copy, so changing the result does not touch the store; SetPen is needed for that.
KZLogPen KZPreferenceStore::GetPen(const QString &section, const QString &key) const
{
    KZLogPen pen;
    if (const KZPreferenceObject *entry = Find(section, key, kzPrefPen))
        pen.Copy(entry->penValue);
    return pen;
}

KZLogBrush KZPreferenceStore::GetBrush(const QString &section, const QString &key) const
{
    KZLogBrush brush;
    if (const KZPreferenceObject *entry = Find(section, key, kzPrefBrush))
        brush.Copy(entry->brushValue);
    return brush;
}

KZLogFont KZPreferenceStore::GetFont(const QString &section, const QString &key) const
{
    KZLogFont font;
    if (const KZPreferenceObject *entry = Find(section, key, kzPrefFont))
        font.Copy(entry->fontValue);
    return font;
}

// Changes memory only; the file follows with SavePreferences. The range is applied here as well,
// so a value outside it is stored as the middle.
void KZPreferenceStore::SetInt(const QString &section, const QString &key, int value)
{
    if (KZPreferenceObject *entry = Find(section, key, kzPrefInt))
        entry->intValue = RangedInt(*entry, value);
}

void KZPreferenceStore::SetBool(const QString &section, const QString &key, bool value)
{
    if (KZPreferenceObject *entry = Find(section, key, kzPrefBool))
        entry->boolValue = value ? 1 : 0;
}

void KZPreferenceStore::SetDouble(const QString &section, const QString &key, double value)
{
    if (KZPreferenceObject *entry = Find(section, key, kzPrefDouble))
        entry->doubleValue = RangedDouble(*entry, value);
}

void KZPreferenceStore::SetColour(const QString &section, const QString &key, KZColorRef value)
{
    if (KZPreferenceObject *entry = Find(section, key, kzPrefColour))
        entry->colourValue = value;
}

void KZPreferenceStore::SetString(const QString &section, const QString &key, const QString &value)
{
    // FindString exists only as a const method, but the entry belongs to this store, which is not
    // const here, so it may be written.
    if (auto *entry = const_cast<KZPreferenceObject *>(FindString(section, key)))
        entry->stringValue = value;
}

void KZPreferenceStore::SetPen(const QString &section, const QString &key, const KZLogPen &value)
{
    if (KZPreferenceObject *entry = Find(section, key, kzPrefPen))
        entry->penValue.Copy(value);
}

void KZPreferenceStore::SetBrush(const QString &section, const QString &key,
                                 const KZLogBrush &value)
{
    if (KZPreferenceObject *entry = Find(section, key, kzPrefBrush))
        entry->brushValue.Copy(value);
}

void KZPreferenceStore::SetFont(const QString &section, const QString &key, const KZLogFont &value)
{
    if (KZPreferenceObject *entry = Find(section, key, kzPrefFont))
        entry->fontValue.Copy(value);
}

// Does nothing before registration is closed. The values are read even if the file could not be,
// so entries for which no text is found still get their defaults.
void KZPreferenceStore::LoadPreferences()
{
    if (!m_registrationClosed)
        return;
    m_fileWasRead = ReadIniFile();
    ReadAllValues();
}

// Writes each entry of a known type, changed or not, so defaults end up in the file too. False
// means that registration is still open or that the file was not written.
bool KZPreferenceStore::SavePreferences()
{
    if (!m_registrationClosed)
        return false;
    WriteAllValues();
    return WriteIniFile();
}

void KZPreferenceStore::ReadAllValues()
{
    for (KZPreferenceObject &entry : m_entries) {
        const QString text = GetValue(entry.section, entry.key);
        // GetValueI's form: -1 for a missing or empty text.
        const int number = text.isEmpty() ? -1 : LeadingInt(text);
        switch (entry.type) {
        case kzPrefInt:
            // -1 marks a missing text, so a stored -1 also turns into the default. Integer entries
            // therefore cannot use -1 as a value of their own.
            entry.intValue = number == -1 ? entry.intDefault : number;
            break;
        case kzPrefString:
            entry.stringValue = text.isEmpty() ? entry.stringDefault : text;
            break;
        case kzPrefBool:
            // Only 1 is true. -1 takes the default, and other numbers, such as 0 or 2, are false.
            entry.boolValue = number == 1 ? 1 : number == -1 ? entry.boolDefault : 0;
            break;
        case kzPrefDouble:
            // Tests the text and not the number, so unlike an integer entry a stored -1 is kept
            // here.
            entry.doubleValue = text.isEmpty() ? entry.doubleDefault : LeadingDouble(text);
            break;
        case kzPrefColour:
            // The cast restores colours with the top bit set, which were saved as negative
            // numbers. The one pattern with all bits set is -1 and yields the default.
            entry.colourValue =
                number == -1 ? entry.colourDefault : static_cast<KZColorRef>(number);
            break;
        case kzPrefFont:
            entry.fontValue.Copy(text.isEmpty() ? entry.fontDefault
                                                : KZPreferenceText::ToFont(text));
            break;
        case kzPrefPen:
            entry.penValue.Copy(text.isEmpty() ? entry.penDefault : KZPreferenceText::ToPen(text));
            break;
        case kzPrefBrush:
            entry.brushValue.Copy(text.isEmpty() ? entry.brushDefault
                                                 : KZPreferenceText::ToBrush(text));
            break;
        case kzPrefStringNoDefault:
            // An empty text is taken as it is; this is the difference from kzPrefString above.
            entry.stringValue = text;
            break;
        default:
            break;
        }
    }
}

void KZPreferenceStore::WriteAllValues()
{
    for (const KZPreferenceObject &entry : m_entries) {
        QString text;
        switch (entry.type) {
        case kzPrefInt:
            // The stored number goes out without a range check, so a value that was outside the
            // range in the file stays there until a setter replaces it.
            text = QString::number(entry.intValue);
            break;
        case kzPrefString:
        case kzPrefStringNoDefault:
            text = entry.stringValue;
            break;
        case kzPrefBool:
            text = entry.boolValue ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case kzPrefDouble:
            text = KZPreferenceText::FromDouble(entry.doubleValue);
            break;
        case kzPrefColour:
            // Written as a signed number because loading parses it as an int: 0xFF000000 goes out
            // as -16777216 and comes back as the same bits.
            text = QString::number(static_cast<int32_t>(entry.colourValue));
            break;
        case kzPrefFont:
            text = KZPreferenceText::FromFont(entry.fontValue);
            break;
        case kzPrefPen:
            text = KZPreferenceText::FromPen(entry.penValue);
            break;
        case kzPrefBrush:
            text = KZPreferenceText::FromBrush(entry.brushValue);
            break;
        default:
            // Applies to the loop, not the switch: an entry of an unknown type skips SetValue, so
            // no empty text is written for it.
            continue;
        }
        SetValue(entry.section, entry.key, text, true);
    }
}

// The range test relies on the location kinds being consecutive from kzIniUserData to
// kzIniAllUsers. A kind outside it gives an empty path.
QString KZPreferenceStore::GetIniPath() const
{
    const int kind = GetLocationKind();
    return kind >= kzIniUserData && kind <= kzIniAllUsers ? PathOfKind(kind) : QString();
}

// An empty path is not passed on, so a path set by other means stays in use when the location kind
// names no standard place.
void KZPreferenceStore::UseIniPath()
{
    const QString path = GetIniPath();
    if (!path.isEmpty())
        SetPath(path);
}

bool KZPreferenceStore::ReadIniFile()
{
    UseIniPath();
    return ReadFile();
}

bool KZPreferenceStore::WriteIniFile()
{
    // Without both names a standard path would be incomplete, so nothing is written. The test
    // applies even if a path was set directly.
    if (GetCompanyFolder().isEmpty() || GetStem().isEmpty())
        return false;
    UseIniPath();
    return WriteFile();
}

// Opening the file shows whether it exists and can be read; if not, there is nothing to do. It is
// closed again before removal because Windows refuses to delete a file that is still open this
// way. The values in memory remain, and a later save creates the file anew.
void KZPreferenceStore::DeleteIniFile()
{
    QFile file(GetIniPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    file.close();
    file.remove();
}
