#pragma once

#include "core/KZShellServices.h"
#include "model/GADAttractionEngine.h"
#include "model/GADFactory.h"
#include "model/KZAOptionArray.h"
#include "model/KZModelSettings.h"
#include "tests/model/AttractionTestKinds.h"

#include <gtest/gtest.h>

namespace kztest {

// An attraction engine over a drawing of the test's own, with the settings, options and
// strings it reads as start-up leaves them. Base is the fixture kind (plain or with a
// parameter).
template <typename Base = ::testing::Test> class AttractionEngineFixture : public Base
{
protected:
    void SetUp() override
    {
        ResetModelSettings();
        ModelSettings().selectTolerance = 50;
        ResetAttractOptions();
        RegisterAttractionStrings();
        RegisterAttractionEngineStrings();
        AttractOptions().SetDefaultAttractOptions();
        KZShellServices::ResetForTesting();
    }
    void TearDown() override
    {
        m_doc.figures.clear();
        m_engine.RebuildGad();
        m_factory.DeleteAll();
        KZShellServices::ResetForTesting();
        ResetAttractOptions();
        ResetModelSettings();
    }

    FigureList m_doc;
    GADFactory m_factory;
    GADAttractionEngine m_engine{m_doc};
};

} // namespace kztest
