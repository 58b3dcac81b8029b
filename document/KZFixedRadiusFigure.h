#pragma once

// What the document asks of the compass (32940) and the fixed-radius circles (32942, 32943)
// to remember a radius from one figure to the next: the kinds implement it beside KZFigure.
class KZFixedRadiusFigure
{
public:
    virtual ~KZFixedRadiusFigure() = default;

    // Hundredths of a millimetre.
    virtual int GetFixedRadius() const = 0;
    virtual void SetFixedRadius(int radius) = 0;
    // Set while the radius is still to come from the user's drag (radius pending).
    virtual bool IsRadiusByClick() const = 0;
    virtual void SetRadiusByClick(bool byClick) = 0;

protected:
    KZFixedRadiusFigure() = default;
    KZFixedRadiusFigure(const KZFixedRadiusFigure &) = default;
    KZFixedRadiusFigure &operator=(const KZFixedRadiusFigure &) = default;
};
