#pragma once

#include "core/KZLogPen.h"
#include "model/KZEditData.h"

#include <QString>

// Graph and dot paper lattices. Stored in files: never renumber.
enum KZLattice : int {
    kzLatticeSquare = 0,
    kzLatticeTriangular = 1,
    kzLatticeCircular = 2,
    kzLatticeHexagonal = 3,
};

// The paper's attributes: dots or lines, the lattice, logarithmic axes, the spacings as
// length texts, the polar steps, the dot mark and the four grid pens.
class KZEditDataGridDot : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataGridDot)

public:
    static constexpr uint16_t kVersion = 2;
    static constexpr int kDotSize = 35;

    KZEditDataGridDot();

    void CopyFrom(const KZEditData &source) override;
    // Version 2; a version-1 record holds millimetre spacings and the previous generation's
    // pen ids, which become length texts and pens.
    void Serialize(KZArchive &ar) override;
    // The four grid pens only, for the format painter.
    void CopyPens(const KZEditDataGridDot &source);

    int style = 1; // 0 dots, 1 lines
    int coord = kzLatticeSquare;
    bool xLog = false;
    bool yLog = false;
    QString majorSize = QStringLiteral("20mm");
    QString minorSize = QStringLiteral("2mm");
    double majorAngle = 45.0; // degrees
    double minorAngle = 10.0;
    int pointType = 2;
    int dotSize = kDotSize; // hundredths of a millimetre
    KZLogPen xGridMajorPen;
    KZLogPen xGridMinorPen;
    KZLogPen yGridMajorPen;
    KZLogPen yGridMinorPen;
};
