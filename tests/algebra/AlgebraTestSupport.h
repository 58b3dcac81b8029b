#pragma once

#include "algebra/ASExecArray.h"
#include "algebra/KZFunctionPlane.h"
#include "platform/KZLocale.h"

#include <QString>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace algebratest {

// "2 38 1 17 12(2)": the codes of a program, numbers in brackets.
QString Dump(const ASExecArray &program);

// A plane with fixed ranges and a chosen angle system; sampling positions are not used here.
class TestPlane : public KZFunctionPlane
{
public:
    explicit TestPlane(int angleSystem = KZAS_RADIANS) : m_angleSystem(angleSystem) {}

    double GetXMinimum() const override { return -10.0; }
    double GetXMaximum() const override { return 10.0; }
    double GetYMinimum() const override { return -10.0; }
    double GetYMaximum() const override { return 10.0; }
    KZRect GetDeviceRect() const override { return {0, 1000, 1000, 0}; }
    int GetAngleSystem() const override { return m_angleSystem; }
    double GetAngleFactor() const override;
    void SampleXPositions(std::vector<double> &, double, double) const override {}
    void SampleYPositions(std::vector<double> &, double, double) const override {}
    bool ContainsValue(double, double) const override { return true; }
    QPoint WorldToPixel(const KZPoint &, bool, bool) const override { return {}; }
    KZPoint PixelToWorld(int, int, bool) const override { return {}; }

private:
    int m_angleSystem;
};

// Sets a locale for the scope of a test and puts the system's back afterwards; also enters
// the engine's message texts.
class ScopedLocale
{
public:
    explicit ScopedLocale(QChar decimalSeparator = QLatin1Char('.'));
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale &) = delete;
    ScopedLocale &operator=(const ScopedLocale &) = delete;
};

} // namespace algebratest
