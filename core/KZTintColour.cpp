/*
 * Makes a tint that keeps only the hue of a colour, so dark red and bright red give the same
 * result. Unless the colour is grey, its largest channel becomes 255, its smallest factor * 255,
 * and the hue places the third between them. Factor 0 gives the pure hue and 1 gives white.
 */
#include "core/KZTintColour.h"

#include "core/KZNumeric.h"

#include <algorithm>
#include <cmath>

namespace {

uint32_t Rgb(int red, int green, int blue)
{
    return static_cast<uint32_t>(red & 0xFF) | (static_cast<uint32_t>(green & 0xFF) << 8) |
           (static_cast<uint32_t>(blue & 0xFF) << 16);
}

} // namespace

uint32_t TintColour(uint32_t colour, double factor)
{
    if (factor < 0.0 || factor > 1.0)
        factor = 0.9;
    const double r = (colour & 0xFF) / 255.0;
    const double g = ((colour >> 8) & 0xFF) / 255.0;
    const double b = ((colour >> 16) & 0xFF) / 255.0;
    const double lo = std::min({r, g, b});
    const double hi = std::max({r, g, b});

    const int low = SaturateToInt(factor * 255.0);
    // Greys have no hue, and the divisions below would be by zero; black and white give the same
    // result.
    if (lo == hi)
        return Rgb(low, low, low);

    // The hue in sixths of a turn.
    double h;
    if (r == lo)
        h = 3.0 - (g - b) / (hi - lo);
    else if (g != lo)
        h = 1.0 - (r - g) / (hi - lo);
    else
        h = 5.0 - (b - r) / (hi - lo);

    const int m = SaturateToInt(std::floor(h));
    double f = h - m;
    // In odd sixths the middle channel falls as the hue grows. Orange (255, 128, 0) has h about
    // 0.5, so m is 0, and factor 0.5 gives a mid of about 191.
    if (m % 2 != 0)
        f = 1.0 - f;
    const int mid = SaturateToInt((factor + f * (1.0 - factor)) * 255.0);

    switch (m) {
    case 0:
    // Pure red takes the last hue branch, 5 + 1, and lands exactly on 6.
    case 6:
        return Rgb(255, mid, low);
    case 1:
        return Rgb(mid, 255, low);
    case 2:
        return Rgb(low, 255, mid);
    case 3:
        return Rgb(low, mid, 255);
    case 4:
        return Rgb(mid, low, 255);
    case 5:
        return Rgb(255, low, mid);
    default:
        return Rgb(200, 200, 200);
    }
}
