/*
 * Particle effects are loaded from Lua files, started, and advanced by the manager that made them.
 * A load path is a file followed by the name of one entry in it, and a failed load leaves the
 * effect as it was. The order is NewEffect, Load, Start, then Update on the manager, which ends a
 * plain effect once its duration has passed; a looping one goes on until Stop. The manager counts
 * its effects without keeping them alive, and effects that name the same material share it.
 */
#include "Corvane/Graphics/HHParticleEffectInstance.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/HHParticlesManager.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;
using Graphics::HHParticleEffectInstance;

namespace
{

class HHParticleEffectInstanceTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // One entry with a plain duration, one with no fields for the defaults, and one that
        // loops. The base has to be set up first, since it provides the data folder.
        m_oData.WriteFile(
            "FX/Smoke.hfx",
            "Spawner = { Duration = 0.5 }\nPuff = {}\nPlume = { Duration = 0.5, Loop = true }\n");
    }

    Graphics::HHParticlesManager m_oManager;
};

} // namespace

TEST_F(HHParticleEffectInstanceTest, AnEffectRunsForItsDurationFromEachStart)
{
    Core::StrongPtr<HHParticleEffectInstance> pEffect = m_oManager.NewEffect();
    ASSERT_EQ(pEffect->Load("FX/SMOKE.HFX/Spawner", 0), 0);
    // The path is kept as it was asked for, not in the letter case of the file on disk.
    EXPECT_EQ(pEffect->GetPath(), "FX/SMOKE.HFX/Spawner");
    EXPECT_FLOAT_EQ(pEffect->GetDuration(), 0.5f);
    EXPECT_FALSE(pEffect->Running());

    Math::Matrix34 oWorld;
    oWorld.SetTranslation(Math::Vector3(1.0f, 2.0f, 3.0f));
    pEffect->Start(oWorld);
    EXPECT_EQ(pEffect->GetStartMatrix().GetTranslation().y, 2.0f);
    m_oManager.Update(0.25f);
    EXPECT_TRUE(pEffect->Running());
    // The clock goes back to 0 here. The next 0.25 s therefore leaves the effect half way, where
    // without the restart it would have reached 0.5 and ended. The update after that reaches
    // exactly 0.5, which already counts as over.
    pEffect->Start(oWorld); // a start while running begins again
    m_oManager.Update(0.25f);
    EXPECT_TRUE(pEffect->Running());
    m_oManager.Update(0.25f);
    EXPECT_FALSE(pEffect->Running());
}

// Smoke that loops runs until it is stopped, however long that is.
TEST_F(HHParticleEffectInstanceTest, ALoopingEffectRunsUntilItIsStopped)
{
    Core::StrongPtr<HHParticleEffectInstance> pEffect = m_oManager.NewEffect();
    ASSERT_EQ(pEffect->Load("FX/Smoke.hfx/Plume", 0), 0);
    pEffect->Start(Math::Matrix34());
    // A hundred steps of 0.25 s make 25 s, fifty times the entry's duration.
    for (int i = 0; i < 100; ++i)
    {
        m_oManager.Update(0.25f);
    }
    EXPECT_TRUE(pEffect->Running());
    pEffect->Stop();
    EXPECT_FALSE(pEffect->Running());
    // The same instance is loaded again, so the loop flag of the earlier entry must not carry
    // over.
    ASSERT_EQ(pEffect->Load("FX/Smoke.hfx/Spawner", 0), 0);
    pEffect->Start(Math::Matrix34());
    m_oManager.Update(0.5f);
    EXPECT_FALSE(pEffect->Running()) << "a load of a plain effect plays it once";
}

TEST_F(HHParticleEffectInstanceTest, AStoppedEffectEndsAtOnceAndKeepsItsAttributesForTheNextStart)
{
    Core::StrongPtr<HHParticleEffectInstance> pEffect = m_oManager.NewEffect();
    ASSERT_EQ(pEffect->Load("FX/SMOKE.HFX/Spawner", 0), 0);
    const Core::StringId oPower("Power");
    // An attribute that was never set reads as 0.
    EXPECT_EQ(pEffect->GetAttribute(oPower), 0.0f);
    pEffect->Stop(); // not running: nothing to end
    EXPECT_FALSE(pEffect->Running());
    pEffect->Start(Math::Matrix34());
    pEffect->SetAttribute(oPower, 2.0f);
    pEffect->SetAttribute(Core::StringId("Size"), 0.5f);
    // Setting a name again replaces its value and leaves the other attributes alone. The numbers
    // used are exact in binary, so they can be compared with ==.
    pEffect->SetAttribute(oPower, 1.125f);
    EXPECT_EQ(pEffect->GetAttribute(oPower), 1.125f);
    EXPECT_EQ(pEffect->GetAttribute(Core::StringId("Size")), 0.5f);
    pEffect->Stop();
    EXPECT_FALSE(pEffect->Running());
    pEffect->Start(Math::Matrix34());
    EXPECT_TRUE(pEffect->Running());
    EXPECT_EQ(pEffect->GetAttribute(oPower), 1.125f);
}

TEST_F(HHParticleEffectInstanceTest, AnEffectWithoutDurationRunsTheDefaultTime)
{
    Core::StrongPtr<HHParticleEffectInstance> pEffect = m_oManager.NewEffect();
    // The DATA:/ prefix is optional: the other tests load from the same file without it.
    ASSERT_EQ(pEffect->Load("DATA:/FX/Smoke.hfx/Puff", 0), 0);
    EXPECT_FLOAT_EQ(pEffect->GetDuration(), HHParticleEffectInstance::s_fDefaultDuration);
}

TEST_F(HHParticleEffectInstanceTest, FailedLoadsAreReportedAndLeaveTheEffectAsItWas)
{
    // Durations of 0 and of 3601 both fall outside the accepted range. An unknown field such as
    // Durration is refused instead of falling back to the default, Loop takes a boolean and not 1,
    // and an entry has to be a table.
    m_oData.WriteFile("FX/Bad.hfx", "Zero = { Duration = 0 }\n"
                                    "Long = { Duration = 3601 }\n"
                                    "Text = { Duration = 'long' }\n"
                                    "Typo = { Durration = 2 }\n"
                                    "Looping = { Loop = 1 }\n"
                                    "Number = 4\n");
    m_oData.WriteFile("FX/Broken.hfx", "Spawner = {");
    struct Case
    {
        const char* m_szPath;
        int m_iResult;
        // A file that cannot be found, or a path that leaves the data folder, gives a code without
        // a report. Bad content, a missing entry and a malformed path are reported as well.
        bool m_bReported;
    };
    const Case aCases[] = {
        {"FX/Missing.hfx/Spawner", CV_E_MISSING, false},
        {"FX/Smoke.hfx/Missing", CV_E_FAILED, true},
        {"FX/Bad.hfx/Zero", CV_E_FAILED, true},
        {"FX/Bad.hfx/Long", CV_E_FAILED, true},
        {"FX/Bad.hfx/Text", CV_E_FAILED, true},
        {"FX/Bad.hfx/Typo", CV_E_FAILED, true},
        {"FX/Bad.hfx/Looping", CV_E_FAILED, true},
        {"FX/Bad.hfx/Number", CV_E_FAILED, true},
        {"FX/Broken.hfx/Spawner", CV_E_FAILED, true},
        {"FX/Smoke.hfx/", CV_E_FAILED, true},
        {"Smoke", CV_E_FAILED, true},
        {"DATA:/../FX/Smoke.hfx/Spawner", CV_E_MISSING, false},
    };
    Core::StrongPtr<HHParticleEffectInstance> pEffect = m_oManager.NewEffect();
    // A good load comes first, so that the path and duration checked after each row show whether
    // the failure changed anything.
    ASSERT_EQ(pEffect->Load("FX/Smoke.hfx/Spawner", 0), 0);
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szPath);
        Core::DataCheck::ClearReports();
        EXPECT_EQ(pEffect->Load(oCase.m_szPath, 0), oCase.m_iResult);
        EXPECT_EQ(!Core::DataCheck::GetReports().empty(), oCase.m_bReported);
        EXPECT_EQ(pEffect->GetPath(), "FX/Smoke.hfx/Spawner");
        EXPECT_FLOAT_EQ(pEffect->GetDuration(), 0.5f);
    }
}

TEST_F(HHParticleEffectInstanceTest, AnEffectThatNeverLoadedDoesNotStart)
{
    Core::StrongPtr<HHParticleEffectInstance> pEffect = m_oManager.NewEffect();
    EXPECT_NE(pEffect->Load("FX/Missing.hfx/Spawner", 0), 0);
    pEffect->Start(Math::Matrix34());
    EXPECT_FALSE(pEffect->IsLoaded());
    EXPECT_FALSE(pEffect->Running());
    // The single report comes from Start, since a load of a missing file adds none.
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
}

TEST_F(HHParticleEffectInstanceTest, TheManagerKnowsTheLiveEffectsOnly)
{
    Core::StrongPtr<HHParticleEffectInstance> pKept = m_oManager.NewEffect();
    {
        Core::StrongPtr<HHParticleEffectInstance> pDropped = m_oManager.NewEffect();
        EXPECT_EQ(m_oManager.GetEffectCount(), 2u);
    }
    // The manager holds no reference of its own: the dropped effect is destroyed at the end of the
    // scope and leaves the count.
    EXPECT_EQ(m_oManager.GetEffectCount(), 1u);
    // An effect that outlives its manager must not report to it.
    auto pManager = std::make_unique<Graphics::HHParticlesManager>();
    Core::StrongPtr<HHParticleEffectInstance> pOrphan = pManager->NewEffect();
    pManager.reset();
    pOrphan = nullptr;
    EXPECT_EQ(m_oManager.GetEffectCount(), 1u);
}

// Effects naming one material share it; the watcher hears of each material once, when it is made.
TEST_F(HHParticleEffectInstanceTest, AnEffectsMaterialIsMadeOnceByItsNameAndShownToTheWatcher)
{
    m_oData.WriteFile("FX/Fire.hfx", "Flame = { Material = 'FX/Flame' }\nSpark = { Material = 'FX/Flame' }\n"
                                     "Bad = { Material = 3 }\n");
    // There is no watcher until a material is needed; the first load that names one brings it into
    // being.
    EXPECT_EQ(m_oManager.GetMaterialWatcher(), nullptr);
    Core::StrongPtr<HHParticleEffectInstance> pFlame = m_oManager.NewEffect();
    Core::StrongPtr<HHParticleEffectInstance> pSpark = m_oManager.NewEffect();
    ASSERT_EQ(pFlame->Load("FX/Fire.hfx/Flame", 0), 0);
    ASSERT_EQ(pSpark->Load("FX/Fire.hfx/Spark", 0), 0);
    ASSERT_NE(pFlame->GetMaterial(), nullptr);
    EXPECT_EQ(pFlame->GetMaterial(), pSpark->GetMaterial());
    EXPECT_EQ(pFlame->GetMaterial()->GetEffectName(), Core::StringId("FX/Flame"));
    ASSERT_NE(m_oManager.GetMaterialWatcher(), nullptr);
    // Compares the exact type, so a class derived from the watcher would not pass.
    EXPECT_EQ(m_oManager.GetMaterialWatcher()->GetTypeInfo(),
              Graphics::HHParticlesMaterialWatcher::GetStaticTypeInfo());
    EXPECT_FALSE(pFlame->GetMaterial()->IsLowResBlendingPass()); // the engine's watcher leaves it
    // A material must be given as a name, so the number 3 is refused.
    EXPECT_EQ(pSpark->Load("FX/Fire.hfx/Bad", 0), CV_E_FAILED);
    EXPECT_EQ(pSpark->GetMaterial(), pFlame->GetMaterial()); // a failed load changes nothing
    Core::StrongPtr<HHParticleEffectInstance> pSmoke = m_oManager.NewEffect();
    ASSERT_EQ(pSmoke->Load("FX/Smoke.hfx/Spawner", 0), 0);
    // An entry that names no material has none, even though this manager has already made one for
    // other effects.
    EXPECT_EQ(pSmoke->GetMaterial(), nullptr);
}
