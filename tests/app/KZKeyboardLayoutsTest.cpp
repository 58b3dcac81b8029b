/*
 * Fixes the key tables of the on-screen keyboard and the mapping between characters, virtual keys
 * and Qt keys. The layout tests fetch the key list of a layout, passing the texts for its decimal
 * and list separators, and compare number, order, place, code and colours with literal values. The
 * key map tests are independent of the layouts: they go from a character to a key with a shift
 * bit, from a key with Shift and Caps Lock back to a character, and on to Qt's key codes. Nothing
 * needs a window, since the code under test is reached through static calls.
 */
#include "app/KZKeyboardLayouts.h"
#include "app/KZKeyMap.h"
#include "app/KZVirtualKeys.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// What a key's face is known by: its text, or its label when it types nothing.
QStringList FaceNames(int layout)
{
    QStringList names;
    for (const KZKeySpec &key :
         KZKeyboardLayouts::Keys(layout, QStringLiteral("."), QStringLiteral(",")))
        names << (key.text.isEmpty() ? key.label : key.text);
    return names;
}

QStringList Split(const QString &names)
{
    // Splits at single spaces, so a name that is itself a space cannot be listed this way. The
    // space bar is appended separately where a layout has one.
    return names.split(QLatin1Char(' '));
}

// These codes are arrows in the encoding of the Symbol font only; in Latin-1 the same values are
// other signs.
const QString kUp = QString(QChar(0xAD));
const QString kLeft = QString(QChar(0xAC));
const QString kDown = QString(QChar(0xAF));
const QString kRight = QString(QChar(0xAE));

// Returns the first match in painting order, which matters for names that occur twice, such as
// Shift. The pointer leads into the given vector, so the caller must keep that vector alive. The
// result is null when no key has the name.
const KZKeySpec *FindKey(const std::vector<KZKeySpec> &keys, const QString &name)
{
    for (const KZKeySpec &key : keys) {
        if ((key.text.isEmpty() ? key.label : key.text) == name)
            return &key;
    }
    return nullptr;
}

} // namespace

TEST(KZKeyboardLayoutsTest, EveryLayoutHasItsKeyCountAndWindowSize)
{
    struct Case
    {
        int layout;
        std::size_t keys;
        QSize size;
    };
    const Case cases[] = {
        {KZKeyboardLayouts::kFull, 71, {372, 122}}, {KZKeyboardLayouts::kMini, 7, {122, 72}},
        {KZKeyboardLayouts::kNum, 27, {242, 142}},  {KZKeyboardLayouts::kEqn, 60, {374, 152}},
        {KZKeyboardLayouts::kEmpty, 0, {0, 0}},     {KZKeyboardLayouts::kMaths, 95, {400, 230}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(
            KZKeyboardLayouts::Keys(c.layout, QStringLiteral("."), QStringLiteral(",")).size(),
            c.keys);
        EXPECT_EQ(KZKeyboardLayouts::WindowSize(c.layout), c.size);
    }
    // An index outside the layouts gives an empty list, like kEmpty, instead of failing.
    EXPECT_TRUE(KZKeyboardLayouts::Keys(6, QStringLiteral("."), QStringLiteral(",")).empty());
    EXPECT_TRUE(KZKeyboardLayouts::Keys(-1, QStringLiteral("."), QStringLiteral(",")).empty());
}

TEST(KZKeyboardLayoutsTest, KeysComeInPaintingOrder)
{
    // The order is part of the contract, as tests and callers may index the list. The string holds
    // 62 names and the nine appended below make the 71 keys that the count test expects.
    QStringList full = Split(QStringLiteral("` 1 2 3 4 5 6 7 8 9 0 - = <-Bspc Ins Home PgUp Tab-> "
                                            "q w e r t y u i o p [ ] \\ Del End PgDn Caps "
                                            "a s d f g h j k l ; ' Enter Mini Num Eqn Shift "
                                            "z x c v b n m , . / Shift"));
    full << kUp << QStringLiteral("Ctrl") << QStringLiteral("Alt") << QStringLiteral(" ")
         << QStringLiteral("Alt") << QStringLiteral("Ctrl") << kLeft << kDown << kRight;
    EXPECT_EQ(FaceNames(KZKeyboardLayouts::kFull), full);

    EXPECT_EQ(FaceNames(KZKeyboardLayouts::kMini),
              Split(QStringLiteral("Shift Del Ctrl Alt Full Num Eqn")));

    // Adds up to 27 keys: 17 names here, the up arrow, three digits, three arrows and the last
    // three. The decimal key is therefore at index 25.
    QStringList num = Split(QStringLiteral("Shift Ctrl Alt ^ / * - Mini Full Eqn 7 8 9 + 4 5 6"));
    num << kUp << Split(QStringLiteral("1 2 3")) << kLeft << kDown << kRight
        << Split(QStringLiteral("0 . DEL"));
    EXPECT_EQ(FaceNames(KZKeyboardLayouts::kNum), num);

    // The decimal key is the last of the 60, after the 0.
    EXPECT_EQ(FaceNames(KZKeyboardLayouts::kEqn),
              Split(QStringLiteral("sin cos tan asin acos atan sec cosec cot log ln sr root abs "
                                   "int pi e Mini Full Num Shift Ctrl Alt x y r th <-Bspc "
                                   "a b c d m ( ) [ ] < > <= >= ; , ^ / * - 7 8 9 + 4 5 6 "
                                   "1 2 3 = 0 .")));

    QStringList maths = Split(QStringLiteral(
        "sin cos tan log sec cosec cot ln asin acos atan sr arg cis mod root lim int sigma "
        "product div box ( ) [ ] < > { } | , \\ _ \" : ; ^ / * - 7 8 9 + 4 5 6 1 2 3 = 0 . "
        "Tab-> q w e r t y u i o p <-Bspc Caps a s d f g h j k l Enter Shift z x c v b n m "
        "Shift Ctrl Ctrl Alt"));
    // The space bar and the arrows complete the 95 keys.
    maths << QStringLiteral(" ") << QStringLiteral("Alt") << kUp << kLeft << kDown << kRight;
    EXPECT_EQ(FaceNames(KZKeyboardLayouts::kMaths), maths);
}

TEST(KZKeyboardLayoutsTest, KeysHaveTheirPlacesFacesAndKinds)
{
    struct Case
    {
        int layout;
        const char *name;
        // Left, top, right and bottom in the layout's own units. In kNum the * takes the row from
        // 0 to 10, while the + runs from 10 to 30 and so covers two rows.
        KZRect rect;
        // The code can differ from the face: in kFull the key 1 carries ! and q carries Q. Keys
        // that type no text carry a name starting with a dollar sign.
        const char *code;
        bool symbolFont;
        bool largeText;
    };
    const Case cases[] = {
        {KZKeyboardLayouts::kFull, "1", {10, 0, 20, 10}, "!", false, false},
        {KZKeyboardLayouts::kFull, "q", {15, 10, 25, 20}, "Q", false, true},
        {KZKeyboardLayouts::kFull, " ", {30, 40, 120, 50}, " ", false, false},
        {KZKeyboardLayouts::kFull, "Caps", {0, 20, 18, 30}, "$CAPSLOCK", false, false},
        {KZKeyboardLayouts::kFull, "PgDn", {177, 10, 189, 20}, "$PDN", false, false},
        {KZKeyboardLayouts::kMini, "Eqn", {24, 20, 36, 30}, "$CHANGEKEYBOARD", false, false},
        {KZKeyboardLayouts::kNum, "*", {60, 0, 70, 10}, "*", true, false},
        {KZKeyboardLayouts::kNum, "+", {70, 10, 80, 30}, "+", false, true},
        {KZKeyboardLayouts::kNum, "DEL", {70, 40, 80, 50}, "$DEL", false, false},
        {KZKeyboardLayouts::kEqn, "sr", {58, 8, 68, 16}, "sr", true, false},
        {KZKeyboardLayouts::kEqn, "pi", {48, 16, 58, 24}, "pi", true, true},
        {KZKeyboardLayouts::kEqn, "th", {38, 28, 48, 38}, "th", true, true},
        {KZKeyboardLayouts::kEqn, "int", {28, 16, 38, 24}, "int", false, false},
        {KZKeyboardLayouts::kEqn, "m", {0, 40, 6, 50}, "m", false, true},
        {KZKeyboardLayouts::kEqn, "=", {114, 30, 124, 50}, "=", false, true},
        {KZKeyboardLayouts::kEqn, "0", {84, 40, 104, 50}, "0", false, true},
        {KZKeyboardLayouts::kMaths, "box", {10, 40, 20, 48}, "box", false, false},
        {KZKeyboardLayouts::kMaths, "{", {66, 30, 72, 40}, "{", true, true},
        {KZKeyboardLayouts::kMaths, ":", {78, 30, 84, 40}, ":", false, true},
        {KZKeyboardLayouts::kMaths, "=", {112, 30, 121, 50}, "=", false, true},
        {KZKeyboardLayouts::kMaths, "p", {94, 52, 103, 60}, "P", false, true},
        {KZKeyboardLayouts::kMaths, " ", {27, 76, 108, 84}, " ", false, false},
        {KZKeyboardLayouts::kMaths, "Enter", {99, 60, 121, 68}, "$ENTER", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in layout " + std::to_string(c.layout));
        // Held in a local because the pointer found below leads into this vector.
        const auto keys =
            KZKeyboardLayouts::Keys(c.layout, QStringLiteral("."), QStringLiteral(","));
        const KZKeySpec *key = FindKey(keys, QString::fromLatin1(c.name));
        // Ends the test on a missing key, before the pointer is used.
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->rect, c.rect);
        EXPECT_EQ(key->code, QString::fromLatin1(c.code));
        EXPECT_EQ(key->symbolFont, c.symbolFont);
        EXPECT_EQ(key->largeText, c.largeText);
    }
}

TEST(KZKeyboardLayoutsTest, LayoutKeysReachTheFirstFourLayoutsInTheirOwnColours)
{
    for (int layout = 0; layout < KZKeyboardLayouts::kCount; ++layout) {
        for (const KZKeySpec &key :
             KZKeyboardLayouts::Keys(layout, QStringLiteral("."), QStringLiteral(","))) {
            // Colours of their own are reserved for the layout keys; the rest must leave the field
            // empty.
            if (key.code != QStringLiteral("$CHANGEKEYBOARD")) {
                EXPECT_FALSE(key.colours.has_value());
                continue;
            }
            // The maths layout has no key that leads to another layout.
            EXPECT_NE(layout, KZKeyboardLayouts::kMaths);
            EXPECT_GE(key.targetLayout, KZKeyboardLayouts::kFull);
            EXPECT_LE(key.targetLayout, KZKeyboardLayouts::kEqn);
            // A layout offers the others but not itself: kMini, for example, shows Full, Num and
            // Eqn.
            EXPECT_NE(key.targetLayout, layout);
            ASSERT_TRUE(key.colours.has_value());
            EXPECT_EQ(key.colours->face, KZRGB(255, 220, 147));
            EXPECT_EQ(key.colours->lit, KZRGB(255, 191, 60));
            EXPECT_EQ(key.colours->darkEdge, KZRGB(0, 0, 1));
            EXPECT_EQ(key.colours->shadow, KZRGB(0, 0, 1));
        }
    }
}

TEST(KZKeyboardLayoutsTest, SeparatorKeysTypeTheTextsGiven)
{
    // The separators are swapped as in locales that write a decimal comma, so the two kinds of key
    // can be told apart.
    const auto keys =
        KZKeyboardLayouts::Keys(KZKeyboardLayouts::kEqn, QStringLiteral(","), QStringLiteral(";"));
    int semicolons = 0;
    // The comparison adds 1 or 0. A key counts only when its code equals the text it shows.
    for (const KZKeySpec &key : keys)
        semicolons += key.text == QStringLiteral(";") && key.code == key.text;
    // One is the layout's fixed semicolon, the other the list separator key that showed a comma
    // before.
    EXPECT_EQ(semicolons, 2);
    EXPECT_EQ(keys.back().text, QStringLiteral(","));

    // An unreadable separator leaves a key that shows and types nothing.
    const auto bare =
        KZKeyboardLayouts::Keys(KZKeyboardLayouts::kNum, QString(), QStringLiteral(","));
    // Index 25 is the decimal key, between 0 and DEL. It keeps its place in the list, so the
    // indexes of other keys do not shift.
    EXPECT_TRUE(bare[25].text.isEmpty());
    EXPECT_TRUE(bare[25].code.isEmpty());
    EXPECT_TRUE(bare[25].label.isEmpty());
}

TEST(KZKeyMapTest, CharactersMapToTheirUsKeys)
{
    struct Case
    {
        char16_t character;
        // The virtual key in the low byte plus 0x100 when Shift is needed, or -1 when no key of
        // the US layout types the character. For example, ! sits on the key 1, whose code is 0x31,
        // which gives 0x131.
        int scan;
    };
    const Case cases[] = {{u'a', 'A'},
                          {u'Z', 0x100 | 'Z'},
                          {u'1', '1'},
                          {u'!', 0x100 | '1'},
                          {u'(', 0x100 | '9'},
                          {u' ', VK_SPACE},
                          {u',', VK_OEM_COMMA},
                          {u'<', 0x100 | VK_OEM_COMMA},
                          {u'\t', VK_TAB},
                          {u'\r', VK_RETURN},
                          {u'"', 0x100 | VK_OEM_7},
                          {u'~', 0x100 | VK_OEM_3},
                          {0xE9, -1},
                          {0x066B, -1},
                          {0x01, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(KZKeyMap::KeyScan(QChar(c.character)), c.scan) << int(c.character);
}

TEST(KZKeyMapTest, KeysTypeWithShiftAndCapsLock)
{
    // For letters Shift and Caps Lock cancel each other: either one alone gives the capital, both
    // together the small letter.
    EXPECT_EQ(KZKeyMap::Character('A', false, false), QChar(u'a'));
    EXPECT_EQ(KZKeyMap::Character('A', true, false), QChar(u'A'));
    EXPECT_EQ(KZKeyMap::Character('A', false, true), QChar(u'A'));
    EXPECT_EQ(KZKeyMap::Character('A', true, true), QChar(u'a'));
    // Caps Lock leaves the digits and signs alone.
    EXPECT_EQ(KZKeyMap::Character('1', false, true), QChar(u'1'));
    EXPECT_EQ(KZKeyMap::Character('1', true, false), QChar(u'!'));
    EXPECT_EQ(KZKeyMap::Character(VK_OEM_2, true, false), QChar(u'?'));
    // A key that types nothing gives a null character, not a space.
    EXPECT_TRUE(KZKeyMap::Character(VK_LEFT, false, false).isNull());

    // The typed character decides where there is one, so the key 1 with Shift becomes Key_Exclam.
    // Small letters give Qt's capital letter codes. With a null character the virtual key is
    // translated instead.
    EXPECT_EQ(KZKeyMap::QtKey('1', QChar(u'!')), int(Qt::Key_Exclam));
    EXPECT_EQ(KZKeyMap::QtKey('A', QChar(u'a')), int(Qt::Key_A));
    EXPECT_EQ(KZKeyMap::QtKey(VK_PRIOR, QChar()), int(Qt::Key_PageUp));
    // Function keys are numbered consecutively, so F1 plus 15 is F16.
    EXPECT_EQ(KZKeyMap::QtKey(VK_F1 + 15, QChar()), int(Qt::Key_F16));
}
