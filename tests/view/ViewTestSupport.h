#pragma once

#include "core/CoreRegistration.h"
#include "core/KZShellServices.h"
#include "document/DocumentRegistration.h"
#include "document/KZCurrentFormat.h"
#include "document/KZDocumentDialogs.h"
#include "document/KZP3Doc.h"
#include "figures/geometry/GeometryRegistration.h"
#include "model/GADFactory.h"
#include "model/GADFigureKind.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"
#include "model/ModelRegistration.h"
#include "platform/KZMessageBox.h"
#include "tests/common/DocumentPreferences.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace kztest {

// Drawings of the real geometric figures: every layer's classes and figure kinds registered
// afresh, the shell's and the document's process-wide objects fresh, message boxes recorded
// and answered OK, a private config folder.
class DrawingTest : public ::testing::Test
{
protected:
    // The preferences of core and document and those that more defines, as start-up loads them.
    void SetUpDrawing(std::initializer_list<void (*)(KZPreferenceStore &)> more)
    {
        KZMessageBox::SetHandlerForTesting([this](const QString &text, const QString &, int) {
            messages.push_back(text);
            return kzIDOK;
        });
        KZShellServices::ResetForTesting();
        KZDocumentDialogs::ResetForTesting();
        ResetModelSettings();
        ResetCurrentFormat();
        ResetAttractOptions();
        RegisterCoreClasses();
        RegisterModelClasses();
        RegisterDocumentClasses();
        RegisterGeometryClasses();
        GADFigureKindTable::ResetGlobalForTesting();
        RegisterDocumentKinds();
        RegisterGeometryKinds();
        GADFactory::ResetGlobalForTesting();
        LoadDocumentPreferences(more);
    }

    // The drawing deleted and everything SetUpDrawing touched put back.
    void TearDownDrawing()
    {
        doc.reset();
        GADFactory::ResetGlobalForTesting();
        GADFigureKindTable::ResetGlobalForTesting();
        KZPreferenceStore::ResetMainForTesting();
        KZDocumentDialogs::ResetForTesting();
        KZShellServices::ResetForTesting();
        KZMessageBox::ResetForTesting();
        ResetAttractOptions();
        ResetModelSettings();
    }

    ScopedConfigHome home;
    std::vector<QString> messages;
    std::unique_ptr<KZP3Doc> doc;
};

} // namespace kztest
