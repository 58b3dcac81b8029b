// Set-up the fuzz targets share; each target is still one source file.
#pragma once

#include "core/CoreRegistration.h"
#include "document/DocumentRegistration.h"
#include "figures/geometry/GeometryRegistration.h"
#include "model/ModelRegistration.h"
#include "platform/KZDC.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

// The application fonts and images need, on no display; it lives as long as the process.
inline void StartOffscreenApplication(const char *name)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static QByteArray program(name);
    static char *argv[] = {program.data(), nullptr};
    static QGuiApplication application(argc, argv);
}

// The classes a drawing's records name, up to the geometric figures.
inline void RegisterGeometryAndBelowClasses()
{
    RegisterCoreClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    RegisterGeometryClasses();
}

// The classes, kinds and strings a drawing of geometric figures reads.
inline void RegisterDrawingWithGeometry()
{
    RegisterCoreClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    RegisterDocumentKinds();
    RegisterDocumentStrings();
    RegisterGeometryClasses();
    RegisterGeometryKinds();
    RegisterGeometryStrings();
}

// Maps the image y up, each pixel unitsPerPixel hundredths of a millimetre, as a page prints.
inline void MapImageUpright(KZDC &dc, const QImage &image, int unitsPerPixel)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(0, image.height() * unitsPerPixel);
    dc.SetWindowExt(image.width() * unitsPerPixel, -image.height() * unitsPerPixel);
    dc.SetViewportExt(image.width(), image.height());
}
