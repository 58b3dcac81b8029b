/*
 * Builds the key lists of the on-screen keyboard's layouts. Keys picks the function for a layout,
 * which places its keys one by one through a LayoutBuilder, and the finished list is then moved
 * out to the caller. Rectangles are given as left, top, right and bottom in layout units, and
 * neighbouring keys share an edge, so moving one key usually means moving the next. A key either
 * has text to type or has an empty text and a "$" code to act on. The decimal and list separators
 * come from the caller and are both typed and shown.
 */
#include "app/KZKeyboardLayouts.h"

namespace {

// The Symbol face's own codes used on key faces.
constexpr char16_t kSymbolRadical = 0xD6;
constexpr char16_t kSymbolLessEqual = 0xA3;
constexpr char16_t kSymbolGreaterEqual = 0xB3;
constexpr char16_t kSymbolArrowLeft = 0xAC;
constexpr char16_t kSymbolArrowUp = 0xAD;
constexpr char16_t kSymbolArrowRight = 0xAE;
constexpr char16_t kSymbolArrowDown = 0xAF;

// Collects keys in the order of the calls. Each helper makes one kind of key by setting the fields
// that differ from a new KZKeySpec, so a rule for a kind of key belongs in its helper and not in
// the layouts.
class LayoutBuilder
{
public:
    // A character key: the face shows the shifted character top left, the typed one bottom
    // right.
    void Char(int l, int t, int r, int b, char16_t text, char16_t code)
    {
        Add({l, t, r, b}, QString(QChar(text)), QString(QChar(code)));
    }
    // Letter keys side by side: the lower-case letter is typed, the upper-case one shown.
    void Letters(const char *letters, int left, int top, int width, int height)
    {
        // Walks the string to its terminating zero and moves right by one width for each letter.
        // Ten letters from 15 with width 10 end at 115, where the caller places the next key.
        for (int x = left; *letters; ++letters, x += width) {
            KZKeySpec &key = Add({x, top, x + width, top + height}, QString(QChar(*letters)),
                                 QString(QChar(*letters).toUpper()));
            key.largeText = true;
        }
    }
    // A key that types its text and shows it, or its label, centred.
    void Same(int l, int t, int r, int b, const QString &text, bool largeText,
              const QString &label = {}, bool symbolFont = false)
    {
        // Text and code are the same string, which is what sets this kind apart from a character
        // key with two signs on its face.
        KZKeySpec &key = Add({l, t, r, b}, text, text);
        key.label = label;
        key.largeText = largeText;
        key.symbolFont = symbolFont;
    }
    // A maths word that shows itself.
    void Word(int l, int t, int r, int b, const QString &word)
    {
        // The word is passed as the label too, so the face has an explicit text equal to what is
        // typed.
        Same(l, t, r, b, word, false, word);
    }
    void Special(int l, int t, int r, int b, const QString &code, const QString &label)
    {
        // The empty text is what makes the key act on its code instead of typing.
        Add({l, t, r, b}, QString(), code).label = label;
    }
    void Arrow(int l, int t, int r, int b, const QString &code, char16_t symbolArrow)
    {
        // The label is a code of the Symbol face and not a Unicode arrow, so it needs symbolFont
        // to show as an arrow.
        KZKeySpec &key = Add({l, t, r, b}, QString(), code);
        key.label = QString(QChar(symbolArrow));
        key.symbolFont = true;
    }
    void LayoutKey(int l, int t, int r, int b, const QString &name, int target)
    {
        // Layout keys share one code; the target tells which layout to build, and the name is just
        // the face text.
        KZKeySpec &key = Add({l, t, r, b}, QString(), QStringLiteral("$CHANGEKEYBOARD"));
        key.label = name;
        key.targetLayout = target;
        key.colours = KZKeyboardLayouts::kLayoutKeyColours;
    }

    // Empties the builder, so it comes last, after the layout has been filled in.
    std::vector<KZKeySpec> Take() { return std::move(m_keys); }

private:
    // The reference points into the vector and holds until the next Add, which may move the keys.
    // Finish setting a key before adding another.
    KZKeySpec &Add(const KZRect &rect, const QString &text, const QString &code)
    {
        KZKeySpec key;
        key.rect = rect;
        key.text = text;
        key.code = code;
        m_keys.push_back(key);
        return m_keys.back();
    }

    std::vector<KZKeySpec> m_keys;
};

// Codes that several layouts use, kept in one place so that the spelling stays the same in each.
const QString kShift = QStringLiteral("$SHIFT");
const QString kCtrl = QStringLiteral("$CTRL");
const QString kAlt = QStringLiteral("$ALT");

// Five rows of 10 units. The typing block runs from 0 to 150, then after a gap of 3 come three
// columns of 12 for the editing, layout and arrow keys, ending at 189.
void AddFull(LayoutBuilder &k)
{
    // The two strings run in step, 13 characters each, and the loop below relies on that length.
    // At i = 2 the key from 20 to 30 types "2" and shows "@" as its shifted sign.
    const char16_t plain[] = u"`1234567890-=";
    const char16_t shifted[] = u"~!@#$%^&*()_+";
    for (int i = 0; i < 13; ++i)
        k.Char(i * 10, 0, i * 10 + 10, 10, plain[i], shifted[i]);
    k.Special(130, 0, 150, 10, QStringLiteral("$BSPACE"), QStringLiteral("<-Bspc"));
    k.Special(153, 0, 165, 10, QStringLiteral("$INS"), QStringLiteral("Ins"));
    k.Special(165, 0, 177, 10, QStringLiteral("$HOME"), QStringLiteral("Home"));
    k.Special(177, 0, 189, 10, QStringLiteral("$PUP"), QStringLiteral("PgUp"));

    k.Special(0, 10, 15, 20, QStringLiteral("$TAB"), QStringLiteral("Tab->"));
    // The rows start at 15, 18 and 25, so the letters are staggered as on a real keyboard. The key
    // before each row must end at that start: Tab at 15, Caps at 18, Shift at 25.
    k.Letters("qwertyuiop", 15, 10, 10, 10);
    k.Char(115, 10, 125, 20, u'[', u'{');
    k.Char(125, 10, 135, 20, u']', u'}');
    k.Char(135, 10, 150, 20, u'\\', u'|');
    k.Special(153, 10, 165, 20, QStringLiteral("$DEL"), QStringLiteral("Del"));
    k.Special(165, 10, 177, 20, QStringLiteral("$END"), QStringLiteral("End"));
    k.Special(177, 10, 189, 20, QStringLiteral("$PDN"), QStringLiteral("PgDn"));

    k.Special(0, 20, 18, 30, QStringLiteral("$CAPSLOCK"), QStringLiteral("Caps"));
    k.Letters("asdfghjkl", 18, 20, 10, 10);
    // Nine letters from 18 end at 108, where the semicolon begins.
    k.Char(108, 20, 118, 30, u';', u':');
    k.Char(118, 20, 128, 30, u'\'', u'"');
    k.Special(128, 20, 150, 30, QStringLiteral("$ENTER"), QStringLiteral("Enter"));
    k.LayoutKey(153, 20, 165, 30, QStringLiteral("Mini"), KZKeyboardLayouts::kMini);
    k.LayoutKey(165, 20, 177, 30, QStringLiteral("Num"), KZKeyboardLayouts::kNum);
    k.LayoutKey(177, 20, 189, 30, QStringLiteral("Eqn"), KZKeyboardLayouts::kEqn);

    k.Special(0, 30, 25, 40, kShift, QStringLiteral("Shift"));
    k.Letters("zxcvbnm", 25, 30, 10, 10);
    // Seven letters from 25 end at 95, where the comma begins.
    k.Char(95, 30, 105, 40, u',', u'<');
    k.Char(105, 30, 115, 40, u'.', u'>');
    k.Char(115, 30, 125, 40, u'/', u'?');
    k.Special(125, 30, 150, 40, kShift, QStringLiteral("Shift"));
    // Stands in the middle column, straight above the Down key of the next row.
    k.Arrow(165, 30, 177, 40, QStringLiteral("$UP"), kSymbolArrowUp);

    k.Special(0, 40, 15, 50, kCtrl, QStringLiteral("Ctrl"));
    k.Special(15, 40, 30, 50, kAlt, QStringLiteral("Alt"));
    // The space bar is an ordinary text key that types one space, not a special key.
    k.Same(30, 40, 120, 50, QStringLiteral(" "), false);
    k.Special(120, 40, 135, 50, kAlt, QStringLiteral("Alt"));
    k.Special(135, 40, 150, 50, kCtrl, QStringLiteral("Ctrl"));
    k.Arrow(153, 40, 165, 50, QStringLiteral("$LEFT"), kSymbolArrowLeft);
    k.Arrow(165, 40, 177, 50, QStringLiteral("$DOWN"), kSymbolArrowDown);
    k.Arrow(177, 40, 189, 50, QStringLiteral("$RIGHT"), kSymbolArrowRight);
}

// A block 36 units wide and 30 high with modifiers, Del and the layout keys, and no key that types
// text. The upper rows leave a gap from 16 to 20, while the three layout keys of 12 fill the full
// width.
void AddMini(LayoutBuilder &k)
{
    k.Special(0, 0, 16, 10, kShift, QStringLiteral("Shift"));
    k.Special(20, 0, 36, 10, QStringLiteral("$DEL"), QStringLiteral("Del"));
    k.Special(0, 10, 16, 20, kCtrl, QStringLiteral("Ctrl"));
    k.Special(20, 10, 36, 20, kAlt, QStringLiteral("Alt"));
    k.LayoutKey(0, 20, 12, 30, QStringLiteral("Full"), KZKeyboardLayouts::kFull);
    k.LayoutKey(12, 20, 24, 30, QStringLiteral("Num"), KZKeyboardLayouts::kNum);
    k.LayoutKey(24, 20, 36, 30, QStringLiteral("Eqn"), KZKeyboardLayouts::kEqn);
}

// Two blocks: modifiers, layout keys and arrows from 0 to 36, and the number pad from 40 to 80.
// The pad is placed key by key and not by AddKeypad, because it has Del where that one has the
// lower half of "=".
void AddNum(LayoutBuilder &k, const QString &decimal)
{
    const QString star = QStringLiteral("*");
    const QString minus = QStringLiteral("-");
    k.Special(0, 0, 12, 10, kShift, QStringLiteral("Shift"));
    k.Special(12, 0, 24, 10, kCtrl, QStringLiteral("Ctrl"));
    k.Special(24, 0, 36, 10, kAlt, QStringLiteral("Alt"));
    k.Same(40, 0, 50, 10, QStringLiteral("^"), true);
    k.Same(50, 0, 60, 10, QStringLiteral("/"), true);
    // Star and minus are drawn with the Symbol face but still type the plain character. Their
    // large text is off here, unlike in AddKeypad.
    k.Same(60, 0, 70, 10, star, false, star, true);
    k.Same(70, 0, 80, 10, minus, false, minus, true);
    k.LayoutKey(0, 10, 12, 20, QStringLiteral("Mini"), KZKeyboardLayouts::kMini);
    k.LayoutKey(12, 10, 24, 20, QStringLiteral("Full"), KZKeyboardLayouts::kFull);
    k.LayoutKey(24, 10, 36, 20, QStringLiteral("Eqn"), KZKeyboardLayouts::kEqn);
    k.Same(40, 10, 50, 20, QStringLiteral("7"), true);
    k.Same(50, 10, 60, 20, QStringLiteral("8"), true);
    k.Same(60, 10, 70, 20, QStringLiteral("9"), true);
    // Two rows high, from 10 to 30, so the row of 4, 5 and 6 has no fourth key.
    k.Same(70, 10, 80, 30, QStringLiteral("+"), true);
    k.Same(40, 20, 50, 30, QStringLiteral("4"), true);
    k.Same(50, 20, 60, 30, QStringLiteral("5"), true);
    k.Same(60, 20, 70, 30, QStringLiteral("6"), true);
    // The arrows form a cross, with Up over Down in the column from 13 to 23.
    k.Arrow(13, 30, 23, 40, QStringLiteral("$UP"), kSymbolArrowUp);
    k.Same(40, 30, 50, 40, QStringLiteral("1"), true);
    k.Same(50, 30, 60, 40, QStringLiteral("2"), true);
    k.Same(60, 30, 70, 40, QStringLiteral("3"), true);
    k.Arrow(3, 40, 13, 50, QStringLiteral("$LEFT"), kSymbolArrowLeft);
    k.Arrow(13, 40, 23, 50, QStringLiteral("$DOWN"), kSymbolArrowDown);
    k.Arrow(23, 40, 33, 50, QStringLiteral("$RIGHT"), kSymbolArrowRight);
    // Two columns wide, which leaves the third for the decimal separator.
    k.Same(40, 40, 60, 50, QStringLiteral("0"), true);
    k.Same(60, 40, 70, 50, decimal, true);
    k.Special(70, 40, 80, 50, QStringLiteral("$DEL"), QStringLiteral("DEL"));
}

// The keypad of the Eqn and Maths layouts between the column edges x[0] to x[4], rows 10 high.
void AddKeypad(LayoutBuilder &k, const int (&x)[5], const QString &decimal)
{
    // The edges are passed in because the two layouts use different widths, 10 units in Eqn and 9
    // in Maths. The array reference makes the compiler insist on exactly five of them or fewer,
    // never more.
    const QString star = QStringLiteral("*");
    const QString minus = QStringLiteral("-");
    k.Same(x[0], 0, x[1], 10, QStringLiteral("^"), true);
    k.Same(x[1], 0, x[2], 10, QStringLiteral("/"), true);
    k.Same(x[2], 0, x[3], 10, star, true, star, true);
    k.Same(x[3], 0, x[4], 10, minus, true, minus, true);
    // Read row by row from the top: row 1, column 2 is index 5, so "6" goes at top 20 in the third
    // column.
    const char16_t digits[] = u"789456123";
    for (int row = 0; row < 3; ++row) {
        const int top = 10 + row * 10;
        for (int column = 0; column < 3; ++column)
            k.Same(x[column], top, x[column + 1], top + 10,
                   QString(QChar(digits[row * 3 + column])), true);
        // The last column has keys two rows high, so each is added once, from the row where it
        // starts: "+" from 10 to 30 and "=" from 30 to 50.
        if (row == 0)
            k.Same(x[3], 10, x[4], 30, QStringLiteral("+"), true);
        if (row == 2)
            k.Same(x[3], 30, x[4], 50, QStringLiteral("="), true);
    }
    k.Same(x[0], 40, x[2], 50, QStringLiteral("0"), true);
    k.Same(x[2], 40, x[3], 50, decimal, true);
}

// From left to right: a narrow column of letters, the words with the variables and control keys
// below them, two bracket columns, and the keypad from 84 to 124.
void AddEqn(LayoutBuilder &k, const QString &decimal, const QString &list)
{
    // A null ends its row, as the loop stops at the first one; a word placed after it would not be
    // added. The free places are filled by the separate keys below.
    const char *words[3][6] = {{"sin", "cos", "tan", "asin", "acos", "atan"},
                               {"sec", "cosec", "cot", "log", "ln", nullptr},
                               {"root", "abs", "int", nullptr, nullptr, nullptr}};
    for (int row = 0; row < 3; ++row) {
        const int top = row * 8;
        for (int column = 0; column < 6 && words[row][column]; ++column)
            k.Word(8 + column * 10, top, 18 + column * 10, top + 8,
                   QString::fromLatin1(words[row][column]));
        // Takes the sixth place of the second row, from 58 to 68, which the table leaves empty. It
        // types "sr" and shows the radical sign.
        if (row == 1)
            k.Same(58, 8, 68, 16, QStringLiteral("sr"), false, QString(QChar(kSymbolRadical)),
                   true);
    }
    // In the Symbol face the letter "p" is drawn as the Greek pi, so the label differs from the
    // typed word. The "th" key below uses "q" for theta in the same way.
    k.Same(48, 16, 58, 24, QStringLiteral("pi"), true, QStringLiteral("p"), true);
    k.Same(58, 16, 68, 24, QStringLiteral("e"), true);

    // This row starts at 42, below the variables that end at 38, and its keys are 8 high, so it
    // ends level with the keypad at 50.
    k.LayoutKey(8, 42, 18, 50, QStringLiteral("Mini"), KZKeyboardLayouts::kMini);
    k.LayoutKey(18, 42, 28, 50, QStringLiteral("Full"), KZKeyboardLayouts::kFull);
    k.LayoutKey(28, 42, 38, 50, QStringLiteral("Num"), KZKeyboardLayouts::kNum);
    k.Special(38, 42, 48, 50, kShift, QStringLiteral("Shift"));
    k.Special(48, 42, 58, 50, kCtrl, QStringLiteral("Ctrl"));
    k.Special(58, 42, 68, 50, kAlt, QStringLiteral("Alt"));

    k.Same(8, 28, 18, 38, QStringLiteral("x"), true);
    k.Same(18, 28, 28, 38, QStringLiteral("y"), true);
    k.Same(28, 28, 38, 38, QStringLiteral("r"), true);
    k.Same(38, 28, 48, 38, QStringLiteral("th"), true, QStringLiteral("q"), true);
    k.Special(50, 28, 68, 38, QStringLiteral("$BSPACE"), QStringLiteral("<-Bspc"));

    // One letter to each row of 10, so the five fill the height of 50; the row count below must
    // match the string.
    const char16_t constants[] = u"abcdm";
    for (int row = 0; row < 5; ++row)
        k.Same(0, row * 10, 6, row * 10 + 10, QString(QChar(constants[row])), true);

    const QString brackets[5][2] = {{QStringLiteral("("), QStringLiteral(")")},
                                    {QStringLiteral("["), QStringLiteral("]")},
                                    {QStringLiteral("<"), QStringLiteral(">")},
                                    {QStringLiteral("<="), QStringLiteral(">=")},
                                    {QStringLiteral(";"), list}};
    for (int row = 0; row < 5; ++row) {
        const int top = row * 10;
        // The relations type two characters but show a single Symbol sign. The other rows pass an
        // empty label and show their own text.
        const bool relation = row == 3;
        k.Same(70, top, 76, top + 10, brackets[row][0], true,
               relation ? QString(QChar(kSymbolLessEqual)) : QString(), relation);
        k.Same(76, top, 82, top + 10, brackets[row][1], true,
               relation ? QString(QChar(kSymbolGreaterEqual)) : QString(), relation);
    }

    // Starts 2 units after the bracket columns, which end at 82.
    AddKeypad(k, {84, 94, 104, 114, 124}, decimal);
}

// The upper part, down to 50, holds words, arrows, brackets and the keypad; a letter keyboard with
// rows 8 high fills 52 to 84. There are no layout keys here, and none of the other layouts has a
// key that leads to this one.
void AddMaths(LayoutBuilder &k, const QString &decimal, const QString &list)
{
    const char *words[6][4] = {
        {"sin", "cos", "tan", "log"},       {"sec", "cosec", "cot", "ln"},
        {"asin", "acos", "atan", nullptr},  {"arg", "cis", "mod", "root"},
        {"lim", "int", "sigma", "product"}, {"div", "box", nullptr, nullptr}};
    for (int row = 0; row < 6; ++row) {
        const int top = row * 8;
        for (int column = 0; column < 4 && words[row][column]; ++column)
            k.Word(column * 10, top, column * 10 + 10, top + 8,
                   QString::fromLatin1(words[row][column]));
        // Fills the place that the null leaves in the third row, from 30 to 40 and 16 to 24.
        if (row == 2)
            k.Same(30, 16, 40, 24, QStringLiteral("sr"), false, QString(QChar(kSymbolRadical)),
                   true);
    }

    // The first two bracket columns row by row, then the third from the top.
    const QString pairs[5][2] = {{QStringLiteral("("), QStringLiteral(")")},
                                 {QStringLiteral("["), QStringLiteral("]")},
                                 {QStringLiteral("<"), QStringLiteral(">")},
                                 {QStringLiteral("{"), QStringLiteral("}")},
                                 {QStringLiteral("|"), list}};
    for (int row = 0; row < 5; ++row) {
        const int top = row * 10;
        // Braces are drawn with the Symbol face but without a label of their own, as they stand
        // for themselves.
        const bool braces = row == 3;
        k.Same(66, top, 72, top + 10, pairs[row][0], true, QString(), braces);
        k.Same(72, top, 78, top + 10, pairs[row][1], true, QString(), braces);
    }
    // Without the escapes these are five characters: backslash, underscore, double quote, colon
    // and semicolon, one for each row.
    const char16_t third[] = u"\\_\":;";
    for (int row = 0; row < 5; ++row)
        k.Same(78, row * 10, 84, row * 10 + 10, QString(QChar(third[row])), true);

    // Columns of 9 from 85 end at 121, the right edge of the letter keyboard below.
    AddKeypad(k, {85, 94, 103, 112, 121}, decimal);

    // Letters are 9 wide here, so the keys after them follow from the count: ten from 13 end at
    // 103 for Bspc, nine from 18 at 99 for Enter, and seven from 22 at 85 for Shift.
    k.Special(0, 52, 13, 60, QStringLiteral("$TAB"), QStringLiteral("Tab->"));
    k.Letters("qwertyuiop", 13, 52, 9, 8);
    k.Special(103, 52, 121, 60, QStringLiteral("$BSPACE"), QStringLiteral("<-Bspc"));
    k.Special(0, 60, 18, 68, QStringLiteral("$CAPSLOCK"), QStringLiteral("Caps"));
    k.Letters("asdfghjkl", 18, 60, 9, 8);
    k.Special(99, 60, 121, 68, QStringLiteral("$ENTER"), QStringLiteral("Enter"));
    k.Special(0, 68, 22, 76, kShift, QStringLiteral("Shift"));
    k.Letters("zxcvbnm", 22, 68, 9, 8);
    k.Special(85, 68, 108, 76, kShift, QStringLiteral("Shift"));
    k.Special(108, 68, 121, 76, kCtrl, QStringLiteral("Ctrl"));
    k.Special(0, 76, 13, 84, kCtrl, QStringLiteral("Ctrl"));
    k.Special(13, 76, 27, 84, kAlt, QStringLiteral("Alt"));
    k.Same(27, 76, 108, 84, QStringLiteral(" "), false);
    k.Special(108, 76, 121, 84, kAlt, QStringLiteral("Alt"));

    // The cross lies between the words, which end at 40, and the brackets, which start at 66.
    k.Arrow(50, 20, 57, 28, QStringLiteral("$UP"), kSymbolArrowUp);
    k.Arrow(43, 28, 50, 36, QStringLiteral("$LEFT"), kSymbolArrowLeft);
    k.Arrow(50, 28, 57, 36, QStringLiteral("$DOWN"), kSymbolArrowDown);
    k.Arrow(57, 28, 64, 36, QStringLiteral("$RIGHT"), kSymbolArrowRight);
}

} // namespace

// Full and Mini ignore both separators and Num uses just the decimal one. An unknown layout gives
// an empty list.
std::vector<KZKeySpec> KZKeyboardLayouts::Keys(int layout, const QString &decimalSeparator,
                                               const QString &listSeparator)
{
    LayoutBuilder builder;
    switch (layout) {
    case kFull:
        AddFull(builder);
        break;
    case kMini:
        AddMini(builder);
        break;
    case kNum:
        AddNum(builder, decimalSeparator);
        break;
    case kEqn:
        AddEqn(builder, decimalSeparator, listSeparator);
        break;
    case kMaths:
        AddMaths(builder, decimalSeparator, listSeparator);
        break;
    default:
        break;
    }
    return builder.Take();
}

// The sizes are fixed and not worked out from the keys, so a layout that grows needs a new size
// here, and a new layout needs a case both here and in Keys. An unknown layout gives 0 by 0.
QSize KZKeyboardLayouts::WindowSize(int layout)
{
    switch (layout) {
    case kFull:
        return {372, 122};
    case kMini:
        return {122, 72};
    case kNum:
        return {242, 142};
    case kEqn:
        return {374, 152};
    case kMaths:
        return {400, 230};
    default:
        return {0, 0};
    }
}
