#pragma once

#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/DiagramRegistration.h"
#include "tests/view/ViewTestSupport.h"

namespace kztest {

// A view over a drawing with the annotation kinds and the diagram tools' preferences, as
// start-up leaves them.
class DiagramViewTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        RegisterAnnotationClasses();
        RegisterAnnotationKinds();
        RegisterAnnotationStrings();
        LoadDocumentPreferences(
            {RegisterLinePreferences, RegisterCirclePreferences, RegisterDiagramPreferences});
    }

    // The drawing's first figure of the kind, or none.
    template <typename Kind> Kind *FirstOfKind() const
    {
        for (int i = 0; i < doc->GetFigureCount(); ++i)
            if (auto *figure = dynamic_cast<Kind *>(doc->GetFigureAt(i)))
                return figure;
        return nullptr;
    }
};

} // namespace kztest
