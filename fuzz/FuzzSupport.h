// Set-up the fuzz targets share; each target is still one source file.
#pragma once

#include "core/CoreRegistration.h"
#include "document/DocumentRegistration.h"
#include "figures/geometry/GeometryRegistration.h"
#include "model/ModelRegistration.h"

#include <QByteArray>
#include <QGuiApplication>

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
