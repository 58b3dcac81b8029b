/*
 * Supplies the separators, measurement system and country number used for showing and reading
 * numbers in the user's form. A Qt locale is reduced to three plain values by FromQLocale, which
 * looks up the country number in a fixed table. Current hands out one shared object: the locale a
 * test has put in place, or else the system's, converted once and kept for the life of the
 * process. The test locale sits in its own slot, so setting and resetting it leaves the system's
 * values alone.
 */
#include "platform/KZLocale.h"

#include <QLocale>

#include <optional>

namespace {

// One row of the table, read from territory to code only. Codes repeat, as with 33 for both France
// and Monaco, so a code does not lead back to one territory.
struct TerritoryCode
{
    QLocale::Territory territory;
    int code;
};

// Telephone country codes, which Windows uses as its locale country numbers. Windows gives
// Canada 2 to tell it from the US.
constexpr TerritoryCode kTerritoryCodes[] = {
    {QLocale::UnitedStates, 1},   {QLocale::Canada, 2},
    {QLocale::PuertoRico, 1},     {QLocale::Russia, 7},
    {QLocale::Kazakhstan, 7},     {QLocale::Egypt, 20},
    {QLocale::SouthAfrica, 27},   {QLocale::Greece, 30},
    {QLocale::Netherlands, 31},   {QLocale::Belgium, 32},
    {QLocale::France, 33},        {QLocale::Monaco, 33},
    {QLocale::Spain, 34},         {QLocale::Hungary, 36},
    {QLocale::Italy, 39},         {QLocale::VaticanCity, 39},
    {QLocale::Romania, 40},       {QLocale::Switzerland, 41},
    {QLocale::Liechtenstein, 41}, {QLocale::Austria, 43},
    {QLocale::UnitedKingdom, 44}, {QLocale::Denmark, 45},
    {QLocale::Sweden, 46},        {QLocale::Norway, 47},
    {QLocale::Poland, 48},        {QLocale::Germany, 49},
    {QLocale::Peru, 51},          {QLocale::Mexico, 52},
    {QLocale::Cuba, 53},          {QLocale::Argentina, 54},
    {QLocale::Brazil, 55},        {QLocale::Chile, 56},
    {QLocale::Colombia, 57},      {QLocale::Venezuela, 58},
    {QLocale::Malaysia, 60},      {QLocale::Australia, 61},
    {QLocale::Indonesia, 62},     {QLocale::Philippines, 63},
    {QLocale::NewZealand, 64},    {QLocale::Singapore, 65},
    {QLocale::Thailand, 66},      {QLocale::Japan, 81},
    {QLocale::SouthKorea, 82},    {QLocale::Vietnam, 84},
    {QLocale::China, 86},         {QLocale::Turkey, 90},
    {QLocale::India, 91},         {QLocale::Pakistan, 92},
    {QLocale::Afghanistan, 93},   {QLocale::SriLanka, 94},
    {QLocale::Myanmar, 95},       {QLocale::Iran, 98},
    {QLocale::Morocco, 212},      {QLocale::Algeria, 213},
    {QLocale::Tunisia, 216},      {QLocale::Libya, 218},
    {QLocale::Senegal, 221},      {QLocale::IvoryCoast, 225},
    {QLocale::Ghana, 233},        {QLocale::Nigeria, 234},
    {QLocale::Ethiopia, 251},     {QLocale::Kenya, 254},
    {QLocale::Tanzania, 255},     {QLocale::Uganda, 256},
    {QLocale::Zimbabwe, 263},     {QLocale::Namibia, 264},
    {QLocale::Botswana, 267},     {QLocale::FaroeIslands, 298},
    {QLocale::Greenland, 299},    {QLocale::Portugal, 351},
    {QLocale::Luxembourg, 352},   {QLocale::Ireland, 353},
    {QLocale::Iceland, 354},      {QLocale::Albania, 355},
    {QLocale::Malta, 356},        {QLocale::Cyprus, 357},
    {QLocale::Finland, 358},      {QLocale::AlandIslands, 358},
    {QLocale::Bulgaria, 359},     {QLocale::Lithuania, 370},
    {QLocale::Latvia, 371},       {QLocale::Estonia, 372},
    {QLocale::Moldova, 373},      {QLocale::Armenia, 374},
    {QLocale::Belarus, 375},      {QLocale::Andorra, 376},
    {QLocale::SanMarino, 378},    {QLocale::Ukraine, 380},
    {QLocale::Serbia, 381},       {QLocale::Montenegro, 382},
    {QLocale::Kosovo, 383},       {QLocale::Croatia, 385},
    {QLocale::Slovenia, 386},     {QLocale::BosniaAndHerzegovina, 387},
    {QLocale::Macedonia, 389},    {QLocale::Czechia, 420},
    {QLocale::Slovakia, 421},     {QLocale::Guatemala, 502},
    {QLocale::ElSalvador, 503},   {QLocale::Honduras, 504},
    {QLocale::Nicaragua, 505},    {QLocale::CostaRica, 506},
    {QLocale::Panama, 507},       {QLocale::Bolivia, 591},
    {QLocale::Ecuador, 593},      {QLocale::Paraguay, 595},
    {QLocale::Uruguay, 598},      {QLocale::Brunei, 673},
    {QLocale::HongKong, 852},     {QLocale::Macao, 853},
    {QLocale::Cambodia, 855},     {QLocale::Laos, 856},
    {QLocale::Bangladesh, 880},   {QLocale::Taiwan, 886},
    {QLocale::Maldives, 960},     {QLocale::Lebanon, 961},
    {QLocale::Jordan, 962},       {QLocale::Syria, 963},
    {QLocale::Iraq, 964},         {QLocale::Kuwait, 965},
    {QLocale::SaudiArabia, 966},  {QLocale::Yemen, 967},
    {QLocale::Oman, 968},         {QLocale::UnitedArabEmirates, 971},
    {QLocale::Israel, 972},       {QLocale::Bahrain, 973},
    {QLocale::Qatar, 974},        {QLocale::Mongolia, 976},
    {QLocale::Nepal, 977},        {QLocale::Tajikistan, 992},
    {QLocale::Turkmenistan, 993}, {QLocale::Azerbaijan, 994},
    {QLocale::Georgia, 995},      {QLocale::Kyrgyzstan, 996},
    {QLocale::Uzbekistan, 998},
};

// Scans the table from the top and stops at the first match. Each territory has one row, so the
// order of the rows does not affect the answer; a second row for the same territory would never be
// reached.
int CountryCodeOf(QLocale::Territory territory)
{
    for (const TerritoryCode &entry : kTerritoryCodes) {
        if (entry.territory == territory)
            return entry.code;
    }
    // A territory without a row, including QLocale::AnyTerritory, ends here, and callers have to
    // accept 0 as an answer.
    return 0;
}

// Holds the test's locale, empty when none is set. It is a function-local static, so it is built
// on first use and does not depend on the order in which source files initialise their globals.
std::optional<KZLocale> &TestLocale()
{
    static std::optional<KZLocale> locale;
    return locale;
}

} // namespace

// Takes the three values as given, without checking them against each other, so a test can combine
// any separator with any country number.
KZLocale::KZLocale(QChar decimalSeparator, bool metric, int countryCode)
    : m_decimalSeparator(decimalSeparator), m_metric(metric), m_countryCode(countryCode)
{
}

QChar KZLocale::ListSeparator() const
{
    // A list must not be split at its decimal commas: with "," as the decimal separator, 1.5 and
    // 2.5 are listed as 1,5;2,5. Any other decimal separator, not just ".", gives ",".
    return m_decimalSeparator == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
}

const KZLocale &KZLocale::Current()
{
    // The test slot is looked at on every call, so a test locale takes effect even after the
    // system's has been built. The reference returned points into the slot and must not be used
    // after ResetForTesting.
    if (const std::optional<KZLocale> &test = TestLocale())
        return *test;
    // Initialised the first time this line is reached, so a change to the system's settings while
    // the program runs is not picked up.
    static const KZLocale system = FromQLocale(QLocale::system());
    return system;
}

void KZLocale::SetForTesting(const KZLocale &locale)
{
    // Copies the locale into the slot, so the caller's object need not outlive the call. A second
    // call replaces the first; locales are not stacked.
    TestLocale() = locale;
}

void KZLocale::ResetForTesting()
{
    TestLocale().reset();
}

// The country number follows the territory and not the language: German as used in Austria gives
// 43, where German in Germany gives 49.
KZLocale KZLocale::FromQLocale(const QLocale &locale)
{
    // The decimal point may be more than one character in some locales; the system keeps the
    // first, as the Windows call does.
    const QString decimal = locale.decimalPoint();
    // front() needs a string that is not empty, so an empty decimal point becomes "." first.
    const QChar separator = decimal.isEmpty() ? QLatin1Char('.') : decimal.front();
    // Only the US system counts as non-metric; the UK's imperial system is metric here.
    const bool metric = locale.measurementSystem() != QLocale::ImperialUSSystem;
    return KZLocale(separator, metric, CountryCodeOf(locale.territory()));
}
