/*
 * Keeps recorded point lists until the editor turns them into path actors. AddPath queues a
 * recording with its recorder's UID; BuildPathActors later finds an anchor for each, creates a
 * path beside it and empties the queue. A single instance is reached through g_pRecordedPathStore,
 * which the constructor sets and the destructor clears.
 */
#include "Common/Racing/Path/RecordedPathStore.h"

#include "Common/Racing/Path/RcFastPathComp.h"
#include "Common/Racing/Race/RcRace.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/EditorNotifier.h"
#include "Corvane/GameServices/ObjectFactory.h"

#include <string>

using namespace Corvane;

RecordedPathStore* g_pRecordedPathStore = nullptr;

namespace
{

// The race actor, whose parent holds the level's paths; else the recorder's actor; else none.
const GameServices::Actor* FindAnchor(std::uint32_t uRecorderUID)
{
    for (const GameServices::Actor* pActor : GameServices::Actor::s_lActors)
    {
        if (pActor->GetComponent<RcRace>())
        {
            return pActor;
        }
    }
    return GameServices::ObjectFactory::GetActorByUID(uRecorderUID);
}

// The point actors are clones of their predecessor, so each carries the value path's defaults.
void AddPointActors(GameServices::Actor& oPath, const std::vector<Math::Vector3>& vPoints)
{
    const GameServices::ObjectFactory& oFactory = GameServices::ObjectFactory::GetInstance();
    // Only the first point is cloned from the path itself, at a time when the path has no children
    // yet.
    const GameServices::Actor* pSource = &oPath;
    for (std::size_t j = 0; j < vPoints.size(); ++j)
    {
        GameServices::Actor* pPoint =
            oFactory.CloneActor(*pSource, Core::StringId("pt_" + std::to_string(j)), &oPath, false);
        // A failed clone ends the path early; the points already made stay.
        if (!pPoint)
        {
            return;
        }
        // The first clone comes from the path, which was made a group before.
        pPoint->SetGroup(false);
        pPoint->SetWorldPos(vPoints[j]);
        pSource = pPoint;
    }
}

void BuildPathActor(std::size_t uIndex, const GameServices::Actor& oAnchor,
                    const std::vector<Math::Vector3>& vPoints)
{
    const GameServices::ObjectFactory& oFactory = GameServices::ObjectFactory::GetInstance();
    GameServices::Actor* pPath = oFactory.CreateActor(
        *oAnchor.GetLevel(), Core::StringId("RecordedPath" + std::to_string(uIndex)), oAnchor.GetParent());
    // Added before the points so that the clones inherit it. The path needs it only as a template,
    // hence its removal at the end; RcFastPathComp comes after the points, so they don't get one.
    GameServices::Component* pValues =
        oFactory.CreateComponent(Core::StringId("RcFastValuePathComp"), *pPath);
    GameServices::EditorNotifier::OnActorCreated(*pPath);
    pPath->SetGroup(true);
    // Done before any point exists, so moving the path can't shift its points.
    pPath->SetWorldPos(Math::Vector3(0.0f, 0.0f, 0.0f));
    AddPointActors(*pPath, vPoints);
    if (auto* pLine =
            static_cast<RcFastPathComp*>(oFactory.CreateComponent(Core::StringId("RcFastPathComp"), *pPath)))
    {
        pLine->SetLoop(true);
    }
    oFactory.RemoveComponent(*pPath, pValues);
}

} // namespace

RecordedPathStore::RecordedPathStore()
{
    g_pRecordedPathStore = this;
}

RecordedPathStore::~RecordedPathStore()
{
    if (g_pRecordedPathStore == this)
    {
        g_pRecordedPathStore = nullptr;
    }
}

int RecordedPathStore::Create()
{
    if (g_pRecordedPathStore != nullptr)
    {
        return CV_E_FAILED;
    }
    new RecordedPathStore(); // g_pRecordedPathStore holds it
    return 0;
}

void RecordedPathStore::Destroy()
{
    // Deleting null does nothing, and the destructor resets the pointer, so Create can succeed
    // again afterwards.
    delete g_pRecordedPathStore;
}

void RecordedPathStore::AddPath(const std::vector<Math::Vector3>& vPoints, std::uint32_t uRecorderUID)
{
    // The points are copied, since the recorder clears its own list right after this call.
    m_vRecordings.push_back({uRecorderUID, vPoints});
}

void RecordedPathStore::BuildPathActors(Game::GameContext& oContext)
{
    // Outside the editor the recordings stay queued for a later call.
    if (!oContext.IsEditorMode())
    {
        return;
    }
    for (std::size_t i = 0; i < m_vRecordings.size(); ++i)
    {
        // The recorder is looked up only now, so it may no longer exist; without an anchor in a
        // level the recording is skipped, which leaves a gap in the path numbers.
        const GameServices::Actor* pAnchor = FindAnchor(m_vRecordings[i].uRecorderUID);
        if (pAnchor && pAnchor->GetLevel())
        {
            BuildPathActor(i, *pAnchor, m_vRecordings[i].vPoints);
        }
    }
    // Drops skipped recordings too, and numbering restarts at RecordedPath0 with the next batch.
    m_vRecordings.clear();
}
