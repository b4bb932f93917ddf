/*
 * Runs the pool of preloaded particle effects through loading, starting, running out, releasing,
 * failing and destroying. The fixture creates the global pool and deletes it afterwards, but each
 * test calls Load itself, since an unloaded pool hands out nothing. The tests watch the pool from
 * two sides: the instances that StartEffect and FindFreeInstance return, and the number of effects
 * the renderer's manager counts. Effects end only as the tests move time forward through that
 * manager.
 */
#include "Sources/Effects/ParticleEffectPool.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Effects/ParticleEffectType.h"
#include "tests/Support/Game/GameFixture.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <set>
#include <vector>

using namespace Corvane;
using Instance = ParticleEffectPool::Instance;

namespace
{

Graphics::HHParticlesManager& Effects()
{
    return *QelGameContext::GetInstance().GetRenderer()->GetHHFxManager();
}

// Starts effects of the kind until the pool refuses one; the number started.
int StartUntilRefused(ParticleEffectPool& oPool, Graphics::GraphNode* pParent, int iKind)
{
    int iStarted = 0;
    // The limit stops the loop should the pool never refuse; the largest pool expected here holds
    // 40.
    while (iStarted <= 100 && oPool.StartEffect(pParent, Math::Matrix34(), iKind))
    {
        ++iStarted;
    }
    return iStarted;
}

class ParticleEffectPoolTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        UseSampleData();
        // A failed assertion leaves SetUp before m_pPool is assigned, so the pointer stays null
        // and TearDown skips the pool.
        ASSERT_EQ(ParticleEffectPool::CreateInstance(), 0);
        m_pPool = g_pParticleEffectPool;
    }
    void TearDown() override
    {
        if (m_pPool)
        {
            // The pool lets go of its instances before it is deleted, and both happen before the
            // game fixture is taken down.
            m_pPool->Destroy();
            delete m_pPool;
        }
        GameFixture::TearDown();
    }

    ParticleEffectPool* m_pPool = nullptr;
    // StartEffect refuses a null parent, so the tests need a node to hang effects under.
    Core::StrongPtr<Graphics::GraphNode> m_pTruck{new Graphics::GraphNode()};
};

} // namespace

TEST_F(ParticleEffectPoolTest, TheSampleDataLoadsEveryInstanceOfEveryKind)
{
    // The fixture already made the pool, so a second creation fails and leaves the global pointer
    // as it was.
    EXPECT_EQ(ParticleEffectPool::CreateInstance(), CV_E_FAILED);
    EXPECT_EQ(g_pParticleEffectPool, m_pPool);
    EXPECT_FALSE(m_pPool->IsLoaded());
    EXPECT_EQ(m_pPool->StartEffect(m_pTruck.Get(), Math::Matrix34(), ParticleEffectType::SMOKE_BLACK),
              nullptr);

    EXPECT_EQ(m_pPool->Load(), 0);
    EXPECT_TRUE(m_pPool->IsLoaded());
    // The sum of the twelve pool sizes: nine kinds of 10, one of 20 and two of 40.
    EXPECT_EQ(Effects().GetEffectCount(), 190u);
    EXPECT_EQ(m_pPool->Load(), 0); // loaded already: nothing new
    EXPECT_EQ(Effects().GetEffectCount(), 190u);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());

    const Instance* pSpark = m_pPool->FindFreeInstance(ParticleEffectType::SPARK_IMPACT);
    ASSERT_NE(pSpark, nullptr);
    EXPECT_EQ(pSpark->GetPath(), "QZR/ENTITIES/PARTICLES/SPARK_IMPACT.HFX/Spawner");
}

TEST_F(ParticleEffectPoolTest, EachKindRunsAsManyEffectsAtOnceAsItsPoolHolds)
{
    ASSERT_EQ(m_pPool->Load(), 0);
    // Indexed by the kind's value, not by its position in the type table: kinds 3 and 9 hold 40
    // and kind 8 holds 20.
    const int aExpected[ParticleEffectType::s_iKindCount] = {10, 10, 10, 40, 10, 10, 10, 10, 20, 40, 10, 10};
    for (int iKind = 0; iKind < ParticleEffectType::s_iKindCount; ++iKind)
    {
        EXPECT_EQ(StartUntilRefused(*m_pPool, m_pTruck.Get(), iKind), aExpected[iKind]) << "kind " << iKind;
    }
}

// Impact sparks play once; smoke loops until the truck stops it.
TEST_F(ParticleEffectPoolTest, AnExhaustedKindGivesNothingUntilOneOfItsEffectsEnds)
{
    ASSERT_EQ(m_pPool->Load(), 0);
    Instance* pFirst =
        m_pPool->StartEffect(m_pTruck.Get(), Math::Matrix34(), ParticleEffectType::SPARK_IMPACT);
    ASSERT_NE(pFirst, nullptr);
    const float fDuration = pFirst->GetDuration();
    // Half a duration separates the first spark from the other nine. After the second update the
    // first has run 1.1 durations and is over, while the others stand at 0.6.
    Effects().Update(fDuration * 0.5f);
    EXPECT_EQ(StartUntilRefused(*m_pPool, m_pTruck.Get(), ParticleEffectType::SPARK_IMPACT), 9);
    EXPECT_EQ(m_pPool->StartEffect(m_pTruck.Get(), Math::Matrix34(), ParticleEffectType::SPARK_IMPACT),
              nullptr);
    EXPECT_NE(m_pPool->FindFreeInstance(ParticleEffectType::SPARK), nullptr); // other kinds are untouched

    // The first one ends; the nine started later still run.
    Effects().Update(fDuration * 0.6f);
    // Nine of the ten are still busy, so the one that comes back has to be the instance that
    // ended.
    EXPECT_EQ(m_pPool->StartEffect(m_pTruck.Get(), Math::Matrix34(), ParticleEffectType::SPARK_IMPACT),
              pFirst);
    EXPECT_TRUE(pFirst->Running());
    EXPECT_EQ(m_pPool->StartEffect(m_pTruck.Get(), Math::Matrix34(), ParticleEffectType::SPARK_IMPACT),
              nullptr);
}

TEST_F(ParticleEffectPoolTest, AStartedEffectHangsUnderItsParentAtTheComposedMatrix)
{
    ASSERT_EQ(m_pPool->Load(), 0);
    Math::Matrix34 oTruck;
    oTruck.SetTranslation(Math::Vector3(100.0f, 0.0f, 0.0f));
    m_pTruck->SetLocalMatrix(oTruck);
    Math::Matrix34 oExhaust;
    oExhaust.SetTranslation(Math::Vector3(0.0f, 2.0f, 1.0f));

    Instance* pSmoke = m_pPool->StartEffect(m_pTruck.Get(), oExhaust, ParticleEffectType::SMOKE_WHITE);
    ASSERT_NE(pSmoke, nullptr);
    EXPECT_EQ(pSmoke->GetParent(), m_pTruck.Get());
    // The local matrix keeps the offset from the truck, while the start matrix composes both:
    // (100, 0, 0) and (0, 2, 1) give (100, 2, 1).
    EXPECT_EQ(pSmoke->GetLocalMatrix().GetTranslation().y, 2.0f);
    const Math::Vector3 vStart = pSmoke->GetStartMatrix().GetTranslation();
    EXPECT_EQ(vStart.x, 100.0f);
    EXPECT_EQ(vStart.y, 2.0f);
    EXPECT_EQ(vStart.z, 1.0f);

    // Earlier reports are cleared so that the one counted below comes from the null parent.
    Core::DataCheck::ClearReports();
    EXPECT_EQ(m_pPool->StartEffect(nullptr, oExhaust, ParticleEffectType::SMOKE_WHITE), nullptr);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
}

TEST_F(ParticleEffectPoolTest, KindsOutsideTheTableGiveNothing)
{
    ASSERT_EQ(m_pPool->Load(), 0);
    // 12 is the value of the type table's end mark, so it has a row there and still is no kind.
    for (const int iKind : {-1, 12, 13, 99, INT_MIN, INT_MAX})
    {
        EXPECT_EQ(m_pPool->FindFreeInstance(iKind), nullptr) << iKind;
        EXPECT_EQ(m_pPool->StartEffect(m_pTruck.Get(), Math::Matrix34(), iKind), nullptr) << iKind;
    }
    // A refused start must not leave a node under the parent.
    EXPECT_EQ(m_pTruck->GetFirstChild(), nullptr);
}

TEST_F(ParticleEffectPoolTest, ReleaseThenLoadMakesAFreshSet)
{
    ASSERT_EQ(m_pPool->Load(), 0);
    std::set<const Instance*> oFirstSet;
    std::vector<Core::StrongPtr<Instance>> vHeld; // keeps the old instances alive, so addresses stay unique
    for (int iKind = 0; iKind < ParticleEffectType::s_iKindCount; ++iKind)
    {
        // Time stands still here, so no effect ends and gets handed out twice; the loop stops when
        // the kind is exhausted.
        while (Instance* pInstance = m_pPool->StartEffect(m_pTruck.Get(), Math::Matrix34(), iKind))
        {
            oFirstSet.insert(pInstance);
            vHeld.emplace_back(pInstance);
        }
    }
    ASSERT_EQ(oFirstSet.size(), 190u);

    m_pPool->Release();
    EXPECT_FALSE(m_pPool->IsLoaded());
    for (int iKind = 0; iKind < ParticleEffectType::s_iKindCount; ++iKind)
    {
        EXPECT_EQ(m_pPool->FindFreeInstance(iKind), nullptr);
    }
    m_pPool->Release(); // not loaded: nothing

    ASSERT_EQ(m_pPool->Load(), 0);
    // The held instances outlive Release and still count in the manager: 190 old ones and 190 new
    // ones make 380.
    EXPECT_EQ(Effects().GetEffectCount(), 190u + vHeld.size());
    int iFresh = 0;
    for (int iKind = 0; iKind < ParticleEffectType::s_iKindCount; ++iKind)
    {
        while (Instance* pInstance = m_pPool->StartEffect(m_pTruck.Get(), Math::Matrix34(), iKind))
        {
            EXPECT_EQ(oFirstSet.count(pInstance), 0u);
            ++iFresh;
        }
    }
    EXPECT_EQ(iFresh, 190);
}

TEST_F(ParticleEffectPoolTest, AFailingLoadStopsAtThatEffectAndLeavesThePoolUnloaded)
{
    // A copy of the sample effects without the brake smoke (kind 3).
    const Core::Testing::TempFolder oData;
    const std::filesystem::path oEffects = "QZR/ENTITIES/PARTICLES";
    std::filesystem::create_directories(oData.GetPath() / oEffects);
    std::filesystem::copy(std::filesystem::path(GW_SAMPLE_DATA) / oEffects, oData.GetPath() / oEffects);
    std::filesystem::remove(oData.GetPath() / oEffects / "SMOKE_BRAKE.HFX");
    // Switched before Load, which then reads the copy that lacks one file.
    Core::FileSystemController::GetInstance().SetDataFolder(oData.GetPath());

    EXPECT_EQ(m_pPool->Load(), CV_E_MISSING);
    EXPECT_FALSE(m_pPool->IsLoaded());
    // Kinds 0 to 2 loaded, and the one instance of kind 3 whose load failed.
    EXPECT_EQ(Effects().GetEffectCount(), 31u);
    // What loaded before the failure can still be found although IsLoaded answers false; the
    // failing kind and the sand smoke give null.
    EXPECT_NE(m_pPool->FindFreeInstance(ParticleEffectType::SMOKE_BLACK), nullptr);
    EXPECT_EQ(m_pPool->FindFreeInstance(ParticleEffectType::SMOKE_BRAKE), nullptr);
    EXPECT_EQ(m_pPool->FindFreeInstance(ParticleEffectType::SMOKE_SAND), nullptr);
}

TEST_F(ParticleEffectPoolTest, DestroyLetsGoOfEveryInstance)
{
    ASSERT_EQ(m_pPool->Load(), 0);
    // TearDown calls Destroy once more on this pool, so it has to stand a second call.
    EXPECT_EQ(m_pPool->Destroy(), 0);
    EXPECT_FALSE(m_pPool->IsLoaded());
    EXPECT_EQ(Effects().GetEffectCount(), 0u);
    EXPECT_EQ(m_pPool->FindFreeInstance(ParticleEffectType::SMOKE_BLACK), nullptr);
    EXPECT_EQ(g_pParticleEffectPool, m_pPool); // the owner deletes it
}
