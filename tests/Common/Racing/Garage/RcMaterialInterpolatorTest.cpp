// The material interpolator on its own: the blend of the material to change towards the target (a share of
// the remaining difference each frame, a snap with no transition time), the button stepping through the
// loaded targets, the showroom's direct choice, and nothing done without loaded materials.

#include "Common/Racing/Garage/RcMaterialInterpolator.h"

#include "Corvane/GameServices/Actor.h"
#include "Corvane/Input/InputManager.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/LevelFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;
using Math::Vector4;

namespace
{

constexpr float STEP = 0.02f; // seconds a frame
const Core::StringId GLOSS("Gloss");
const Core::StringId TINT("Tint");

class RcMaterialInterpolatorTest : public Core::Testing::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        m_oData.WriteFile("Effects/Car.cma",
                          "Effect = 'Paint'\nParameters = { Gloss = 0, Tint = {0, 0, 0, 1}, "
                          "Flakes = 3 }\n");
        m_oData.WriteFile("Effects/Red.cma",
                          "Effect = 'Paint'\nParameters = { Gloss = 1, Tint = {1, 0, 0, 1} }\n");
        m_oData.WriteFile("Effects/Blue.cma",
                          "Effect = 'Paint'\nParameters = { Gloss = 0.5, Tint = {0, 0, 1, 1} }\n");
    }
    // The interpolator with those properties (a Lua properties table), started; a later one joins the
    // running level.
    void Make(const std::string& sProperties)
    {
        const bool bFirst = m_pInterpolator == nullptr;
        GameServices::Actor* pCar = m_oLevel.CreateActor("Car", nullptr);
        m_pInterpolator = Core::Testing::AddTo<RcMaterialInterpolator>(*pCar);
        ASSERT_TRUE(Core::Testing::ReadProperties(*m_pInterpolator, sProperties));
        if (!bFirst)
        {
            ASSERT_EQ(m_oLevel.CatchUp(*pCar), 0);
            return;
        }
        StartLevel();
    }
    void RunFrames(int iFrames) { LevelFixture::RunFrames(iFrames, STEP); }
    void Press()
    {
        Input::InputManager::GetInstance().PressEvent(RcMaterialInterpolator::s_iButtonEvent, 2);
        RunFrames(1);
        Input::InputManager::GetInstance().ReleaseEvent(RcMaterialInterpolator::s_iButtonEvent, 2);
    }
    float Gloss() const { return m_pInterpolator->GetMaterialToChange()->GetDefinition().GetFloat(GLOSS); }
    Vector4 Tint() const { return m_pInterpolator->GetMaterialToChange()->GetDefinition().GetVector(TINT); }

    static constexpr const char* TWO_COLOURS =
        "{ Materials = {'DATA:/Effects/Red.cma', 'DATA:/Effects/Blue.cma'}, "
        "['Material to change'] = 'DATA:/Effects/Car.cma' }";
    RcMaterialInterpolator* m_pInterpolator = nullptr;
};

TEST_F(RcMaterialInterpolatorTest, EachFrameMovesTheFrameTimeOverTheTransitionTimeOfWhatRemains)
{
    Make(TWO_COLOURS);
    ASSERT_NE(m_pInterpolator->GetMaterialToChange(), nullptr);
    // 0.02 s of 2.0 s: 1 % of the gap a frame, floats and vectors alike.
    RunFrames(1);
    EXPECT_FLOAT_EQ(Gloss(), 0.01f);
    EXPECT_FLOAT_EQ(Tint().x, 0.01f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Gloss(), 0.01f + 0.99f * 0.01f);
    // A parameter the target does not have stays as it is.
    EXPECT_FLOAT_EQ(
        m_pInterpolator->GetMaterialToChange()->GetDefinition().GetFloat(Core::StringId("Flakes")), 3.0f);
    // Never quite there: a first-order approach.
    RunFrames(600);
    EXPECT_LT(Gloss(), 1.0f);
    EXPECT_GT(Gloss(), 0.99f);
}

TEST_F(RcMaterialInterpolatorTest, TheButtonStepsThroughTheTargetsAndWrapsAfterTheLast)
{
    Make(TWO_COLOURS);
    Press();
    EXPECT_EQ(m_pInterpolator->GetMaterialIndex(), 1u);
    Press();
    EXPECT_EQ(m_pInterpolator->GetMaterialIndex(), 0u);
}

TEST_F(RcMaterialInterpolatorTest, SetMaterialIndexTakesTheTargetsValuesAtOnceAndIgnoresAnIndexPastTheList)
{
    Make(TWO_COLOURS);
    m_pInterpolator->SetMaterialIndex(1);
    EXPECT_EQ(m_pInterpolator->GetMaterialIndex(), 1u);
    EXPECT_FLOAT_EQ(Gloss(), 0.5f);
    EXPECT_EQ(Tint(), Vector4(0.0f, 0.0f, 1.0f, 1.0f));
    m_pInterpolator->SetMaterialIndex(2);
    EXPECT_EQ(m_pInterpolator->GetMaterialIndex(), 1u);
    EXPECT_FLOAT_EQ(Gloss(), 0.5f);
}

TEST_F(RcMaterialInterpolatorTest, AZeroTransitionTimeSnapsToTheTarget)
{
    Make("{ Materials = {'DATA:/Effects/Red.cma'}, ['Material to change'] = 'DATA:/Effects/Car.cma', "
         "['Transition time'] = 0 }");
    RunFrames(1);
    EXPECT_FLOAT_EQ(Gloss(), 1.0f);
    EXPECT_EQ(Tint(), Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    // With one entry the button stays on it.
    Press();
    EXPECT_EQ(m_pInterpolator->GetMaterialIndex(), 0u);
}

// Without a loaded target or material to change nothing is blended and the button does not step.
TEST_F(RcMaterialInterpolatorTest, WithoutItsMaterialsItDoesNothing)
{
    const struct
    {
        const char* szName;
        const char* szProperties;
        std::uint32_t uIndex; // the target, set directly
    } aCases[] = {
        {"no targets", "{ ['Material to change'] = 'DATA:/Effects/Car.cma' }", 0},
        {"the target failed",
         "{ Materials = {'DATA:/Effects/Red.cma', 'DATA:/Effects/Gone.cma', "
         "'DATA:/Effects/Blue.cma'}, ['Material to change'] = 'DATA:/Effects/Car.cma' }",
         1},
        {"after a failed one",
         "{ Materials = {'DATA:/Effects/Gone.cma', 'DATA:/Effects/Blue.cma'}, "
         "['Material to change'] = 'DATA:/Effects/Car.cma' }",
         1},
        {"nothing to change", "{ Materials = {'DATA:/Effects/Red.cma'} }", 0},
        {"an unreadable one to change",
         "{ Materials = {'DATA:/Effects/Red.cma'}, ['Material to change'] = 'DATA:/Effects/Gone.cma' }", 0},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        if (m_pInterpolator)
        {
            m_oLevel.DestroyActor(m_pInterpolator->GetOwner());
        }
        Make(oCase.szProperties);
        m_pInterpolator->SetCurrentIndex(oCase.uIndex);
        Press();
        EXPECT_EQ(m_pInterpolator->GetMaterialIndex(), oCase.uIndex);
        if (const Graphics::Material* pChanged = m_pInterpolator->GetMaterialToChange())
        {
            EXPECT_FLOAT_EQ(pChanged->GetDefinition().GetFloat(GLOSS), 0.0f);
        }
    }
}

} // namespace
