#pragma once

#include "app/KZKeyDef.h"

#include <QSize>
#include <QString>

#include <optional>
#include <vector>

// What one key of a layout is made from (the arguments of KZScreenKeyboard::AddKey). A key
// without colours of its own takes the keyboard's default colours.
struct KZKeySpec
{
    KZRect rect; // layout units, before the margin is added
    QString text;
    QString code;
    QString label;
    bool symbolFont = false;
    bool largeText = false;
    int targetLayout = 0;
    std::optional<KZKeyColours> colours;
};

// The keyboard's built-in layouts: their keys in painting and hit-test order, and the size of
// the window that shows them.
class KZKeyboardLayouts
{
public:
    // Layout numbers; "IWB"/"StartKeyboard" stores them: never renumber.
    static constexpr int kFull = 0;
    static constexpr int kMini = 1;
    static constexpr int kNum = 2;
    static constexpr int kEqn = 3;
    static constexpr int kEmpty = 4;
    static constexpr int kMaths = 5;
    static constexpr int kCount = 6;

    static constexpr KZKeyColours kLayoutKeyColours = {KZRGB(255, 220, 147), KZRGB(255, 191, 60),
                                                       KZRGB(0, 0, 1), KZRGB(0, 0, 1)};

    static bool IsLayout(int layout) { return layout >= 0 && layout < kCount; }
    // The keys of a layout; the separator keys type the given texts (empty: they type nothing).
    // A number that names no layout has no keys.
    static std::vector<KZKeySpec> Keys(int layout, const QString &decimalSeparator,
                                       const QString &listSeparator);
    // Window size in pixels; the empty layout's 0 by 0 is the smallest the system allows.
    static QSize WindowSize(int layout);
};
