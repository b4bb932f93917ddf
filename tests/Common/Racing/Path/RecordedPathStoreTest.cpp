/*
 * Checks the store that keeps recorded paths until the editor turns them into actors. Create and
 * Destroy manage the one store behind g_pRecordedPathStore. AddPath queues the points with the UID
 * of the recording actor; BuildPathActors works through the queue in editor mode and leaves it
 * empty, even where a recording found no place. A built path is an actor with one child per point,
 * put beside the race or, without one, beside the recorder.
 */
#include "Common/Racing/Path/RecordedPathStore.h"

#include "Common/Racing/Path/RcFastPathComp.h"
#include "Common/Racing/Path/RcFastValuePathComp.h"
#include "Common/Racing/Race/RcRace.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

// A started level of a track group holding the race actor, beside a truck at the root.
class RecordedPathStoreTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        GameServices::ObjectFactory& oFactory = GameServices::ObjectFactory::GetInstance();
        oFactory.RegisterComponent<RcFastPathComp>();
        oFactory.RegisterComponent<RcFastValuePathComp>();
        m_pTrack = m_oLevel.CreateActor("Track", nullptr);
        m_pRaceActor = m_oLevel.CreateActor("Race", m_pTrack);
        m_pTruck = m_oLevel.CreateActor("Truck", nullptr);
        m_oLevel.PostObjectInit(QelGameContext::GetInstance());
        m_oLevel.StartActors();
        ASSERT_EQ(RecordedPathStore::Create(), 0);
    }
    void TearDown() override
    {
        RecordedPathStore::Destroy();
        EngineFixture::TearDown();
    }
    // The Race actor has no race component until this is called, so a test that leaves it out runs
    // in a level without a race.
    void AddRace()
    {
        m_pRaceActor->AddComponent(std::make_unique<RcRace>(*m_pRaceActor, GameServices::CreationDesc{}));
    }
    // Editor mode is on only for the build, as the context is shared with the other tests.
    void BuildInEditor()
    {
        QelGameContext::GetInstance().SetEditorMode(true);
        g_pRecordedPathStore->BuildPathActors(QelGameContext::GetInstance());
        QelGameContext::GetInstance().SetEditorMode(false);
    }
    // Looks at direct children only and gives the first of that name, or null.
    static GameServices::Actor* Find(const GameServices::Actor& oParent, const char* szName)
    {
        for (const auto& pChild : oParent.GetChildren())
        {
            if (pChild->GetName() == Core::StringId(szName))
            {
                return pChild.get();
            }
        }
        return nullptr;
    }

    GameServices::Level m_oLevel{"DATA:/LEVELS/RECORDED.CLM"};
    GameServices::Actor* m_pTrack = nullptr;
    GameServices::Actor* m_pRaceActor = nullptr;
    GameServices::Actor* m_pTruck = nullptr;
};

} // namespace

// Runs without the fixture, whose SetUp already creates a store and would make the first Create
// here fail.
TEST(RecordedPathStoreLifeTest, OneStoreExistsAtATime)
{
    EXPECT_EQ(RecordedPathStore::Create(), 0);
    RecordedPathStore* pStore = g_pRecordedPathStore;
    ASSERT_NE(pStore, nullptr);
    EXPECT_EQ(RecordedPathStore::Create(), CV_E_FAILED);
    EXPECT_EQ(g_pRecordedPathStore, pStore);
    RecordedPathStore::Destroy();
    EXPECT_EQ(g_pRecordedPathStore, nullptr);
    RecordedPathStore::Destroy(); // nothing to destroy
    EXPECT_EQ(RecordedPathStore::Create(), 0);
    RecordedPathStore::Destroy();
}

TEST_F(RecordedPathStoreTest, TheEditorTurnsEachRecordingIntoALoopedPathBesideTheRace)
{
    AddRace();
    const std::vector<Math::Vector3> vLap = {{1.0f, 2.0f, 0.5f}, {10.0f, 2.0f, 0.5f}, {10.0f, 20.0f, 1.0f}};
    g_pRecordedPathStore->AddPath(vLap, m_pTruck->GetUID());
    g_pRecordedPathStore->AddPath({}, m_pTruck->GetUID());

    // Outside the editor nothing is built and the recordings wait.
    g_pRecordedPathStore->BuildPathActors(QelGameContext::GetInstance());
    EXPECT_EQ(Find(*m_pTrack, "RecordedPath0"), nullptr);
    EXPECT_EQ(g_pRecordedPathStore->GetPathCount(), 2u);

    BuildInEditor();
    EXPECT_EQ(g_pRecordedPathStore->GetPathCount(), 0u);
    const GameServices::Actor* pPath = Find(*m_pTrack, "RecordedPath0");
    ASSERT_NE(pPath, nullptr);
    ASSERT_NE(pPath->GetComponent<RcFastPathComp>(), nullptr);
    EXPECT_TRUE(pPath->GetComponent<RcFastPathComp>()->IsLoop());
    // The value component belongs on the points, not on the path actor.
    EXPECT_EQ(pPath->GetComponent<RcFastValuePathComp>(), nullptr);
    EXPECT_TRUE(pPath->IsGroup());
    ASSERT_EQ(pPath->GetChildren().size(), vLap.size());
    for (std::size_t j = 0; j < vLap.size(); ++j)
    {
        const GameServices::Actor& oPoint = *pPath->GetChildren()[j];
        EXPECT_EQ(oPoint.GetName(), Core::StringId("pt_" + std::to_string(j)));
        // Recorded points are world positions, so they are compared with the world position of the
        // child, not its local one.
        EXPECT_EQ(oPoint.GetWorldPos(), vLap[j]);
        EXPECT_NE(oPoint.GetComponent<RcFastValuePathComp>(), nullptr);
        EXPECT_FALSE(oPoint.IsGroup());
    }
    // An empty recording is a path without points.
    const GameServices::Actor* pEmpty = Find(*m_pTrack, "RecordedPath1");
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_TRUE(pEmpty->GetChildren().empty());

    // A later batch counts from 0 again.
    g_pRecordedPathStore->AddPath(vLap, m_pTruck->GetUID());
    BuildInEditor();
    int iFirstNames = 0;
    for (const auto& pChild : m_pTrack->GetChildren())
    {
        iFirstNames += pChild->GetName() == Core::StringId("RecordedPath0") ? 1 : 0;
    }
    // One from each batch: the numbers tell paths apart within a batch only, so a name can occur
    // twice.
    EXPECT_EQ(iFirstNames, 2);
}

TEST_F(RecordedPathStoreTest, WithoutARaceThePathJoinsTheRecordersParentAndWithoutEitherItIsDropped)
{
    // The truck stands at the root and has no parent, so its path becomes a root actor.
    g_pRecordedPathStore->AddPath({{5.0f, 5.0f, 0.0f}}, m_pTruck->GetUID());
    // This UID leads to no recorder, so there is no place to put the path: it is dropped, yet it
    // leaves the queue too.
    g_pRecordedPathStore->AddPath({{6.0f, 5.0f, 0.0f}}, 999999u);
    BuildInEditor();
    EXPECT_EQ(g_pRecordedPathStore->GetPathCount(), 0u);
    const GameServices::Actor* pPath = nullptr;
    int iPaths = 0;
    for (const auto& pRoot : m_oLevel.GetRootActors())
    {
        if (pRoot->GetName() == Core::StringId("RecordedPath0"))
        {
            pPath = pRoot.get();
        }
        // rfind from position 0 matches only at the start, so this counts each name that begins
        // with RecordedPath, whatever its number.
        iPaths += pRoot->GetName().GetString().rfind("RecordedPath", 0) == 0 ? 1 : 0;
    }
    ASSERT_NE(pPath, nullptr);
    EXPECT_EQ(iPaths, 1);
    ASSERT_EQ(pPath->GetChildren().size(), 1u);
    EXPECT_EQ(pPath->GetChildren()[0]->GetWorldPos(), Math::Vector3(5.0f, 5.0f, 0.0f));
}
