/*
 * Turns the contact manifolds left by a step into one event for each pair of actors that touches
 * or has just stopped touching. ReadTouching folds the manifolds into one entry per pair; Update
 * compares these with the pairs and ids kept from the step before, then swaps the new tables in
 * for the next comparison. The pair lists keep manifold order and so fix the order of the events,
 * while the tables sorted by actor address serve only for lookup.
 */
#include "Corvane/Physics/ContactTracker.h"

#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/BulletMath.h"
#include "Corvane/Physics/ContactReport.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <functional>

namespace Corvane::Physics
{

namespace
{

constexpr std::size_t s_uPairRoom = 512; // touching pairs: ten trucks, their loose parts and the ground

using Key = std::pair<const Actor*, const Actor*>;

// The same two actors give one key whichever of them Bullet lists as body 0, so (A, B) and (B, A)
// meet in one entry.
Key KeyOf(const Actor* pFirst, const Actor* pSecond)
{
    return std::less<const Actor*>()(pFirst, pSecond) ? Key(pFirst, pSecond) : Key(pSecond, pFirst);
}

Key KeyOf(const ContactTracker::PairEvent& oEvent)
{
    return KeyOf(oEvent.m_apActors[0], oEvent.m_apActors[1]);
}

// The manifold's deepest point, as a pair event from body 0 towards body 1; its distance (m, negative
// while the bodies overlap) in fDistance.
ContactTracker::PairEvent DeepestPoint(const btPersistentManifold& oManifold, float& fDistance)
{
    // The manifold must hold at least one point, which ReadTouching checks first. Among equally
    // deep points the earliest stays.
    int iDeepest = 0;
    for (int i = 1; i < oManifold.getNumContacts(); ++i)
    {
        if (oManifold.getContactPoint(i).getDistance() < oManifold.getContactPoint(iDeepest).getDistance())
        {
            iDeepest = i;
        }
    }
    const btManifoldPoint& oPoint = oManifold.getContactPoint(iDeepest);
    ContactTracker::PairEvent oEvent;
    oEvent.m_apActors[0] = static_cast<Actor*>(oManifold.getBody0()->getUserPointer());
    oEvent.m_apActors[1] = static_cast<Actor*>(oManifold.getBody1()->getUserPointer());
    oEvent.m_vPoint = ToEngine((oPoint.getPositionWorldOnA() + oPoint.getPositionWorldOnB()) * 0.5f);
    // Bullet's normal points from body 1 towards body 0.
    oEvent.m_vNormal = ToEngine(-oPoint.m_normalWorldOnB);
    fDistance = oPoint.getDistance();
    return oEvent;
}

// The entry of that key in a table sorted by key, or the place it would go.
template <class Table> auto Find(Table& vTable, const Key& oKey)
{
    return std::lower_bound(vTable.begin(), vTable.end(), oKey,
                            [](const auto& oEntry, const Key& oSought) { return oEntry.first < oSought; });
}

template <class Table> bool Holds(const Table& vTable, typename Table::const_iterator it, const Key& oKey)
{
    // The place found may be the end or the entry of a greater key, so both are ruled out here.
    return it != vTable.end() && it->first == oKey;
}

} // namespace

ContactTracker::ContactTracker()
{
    m_vTouching.reserve(s_uPairRoom);
    m_vPairIds.reserve(s_uPairRoom);
    m_vCurrent.reserve(s_uPairRoom);
    m_vDistances.reserve(s_uPairRoom);
    m_vIndices.reserve(s_uPairRoom);
    m_vNewPairIds.reserve(s_uPairRoom);
    m_vEvents.reserve(s_uPairRoom * 2); // each pair touching now, and each that stopped
}

void ContactTracker::ReadTouching(btDispatcher& oDispatcher)
{
    m_vCurrent.clear();
    m_vDistances.clear();
    m_vIndices.clear();
    for (int i = 0; i < oDispatcher.getNumManifolds(); ++i)
    {
        const btPersistentManifold& oManifold = *oDispatcher.getManifoldByIndexInternal(i);
        // Bullet can keep a manifold without points while two bodies are merely near each other,
        // and a body without a user pointer has no actor to name.
        if (oManifold.getNumContacts() == 0 || !oManifold.getBody0()->getUserPointer() ||
            !oManifold.getBody1()->getUserPointer())
        {
            continue;
        }
        float fDistance = 0.0f;
        const PairEvent oEvent = DeepestPoint(oManifold, fDistance);
        const Key oKey = KeyOf(oEvent);
        const auto it = Find(m_vIndices, oKey);
        if (!Holds(m_vIndices, it, oKey))
        {
            m_vIndices.insert(it, {oKey, m_vCurrent.size()});
            m_vCurrent.push_back(oEvent);
            m_vDistances.push_back(fDistance);
            continue;
        }
        // A body of several shapes touches through several manifolds: the pair keeps its deepest point, seen
        // from the pair's first actor.
        const std::size_t uIndex = it->second;
        PairEvent& oPair = m_vCurrent[uIndex];
        // With distances of -0.01, -0.03 and -0.02 in turn, the second replaces the first and the
        // third changes nothing. If this manifold lists the actors the other way round, its normal
        // is turned: (0, 0, 1) is kept as (0, 0, -1).
        if (fDistance < m_vDistances[uIndex])
        {
            m_vDistances[uIndex] = fDistance;
            oPair.m_vPoint = oEvent.m_vPoint;
            oPair.m_vNormal =
                oPair.m_apActors[0] == oEvent.m_apActors[0] ? oEvent.m_vNormal : -oEvent.m_vNormal;
        }
    }
}

void ContactTracker::Update(btDispatcher& oDispatcher)
{
    ReadTouching(oDispatcher);
    m_vEvents.clear();
    for (PairEvent& oPair : m_vCurrent)
    {
        const Key oKey = KeyOf(oPair);
        const auto itOld = Find(m_vPairIds, oKey);
        // m_vPairIds still holds the previous step here, so a pair that parted for even one step
        // begins anew under another id.
        if (Holds(m_vPairIds, itOld, oKey))
        {
            oPair.m_uPairId = itOld->second;
            oPair.m_uEvents = ContactReport::E_CONTACT_CONTINUE;
        }
        else
        {
            // Never 0: a pair id of 0 stands for no contact.
            m_uLastPairId = m_uLastPairId == UINT32_MAX ? 1 : m_uLastPairId + 1;
            oPair.m_uPairId = m_uLastPairId;
            oPair.m_uEvents = ContactReport::E_CONTACT_BEGIN;
        }
        m_vEvents.push_back(oPair);
    }
    for (const PairEvent& oOld : m_vTouching)
    {
        const Key oKey = KeyOf(oOld);
        if (!Holds(m_vIndices, Find(m_vIndices, oKey), oKey))
        {
            PairEvent oEnd;
            oEnd.m_apActors[0] = oOld.m_apActors[0];
            oEnd.m_apActors[1] = oOld.m_apActors[1];
            oEnd.m_uPairId = oOld.m_uPairId;
            oEnd.m_uEvents = ContactReport::E_CONTACT_END;
            m_vEvents.push_back(oEnd);
        }
    }
    // m_vIndices is already in key order, so the ids copied from it need no sort before the next
    // step searches them.
    m_vNewPairIds.clear();
    for (const auto& [oKey, uIndex] : m_vIndices)
    {
        m_vNewPairIds.emplace_back(oKey, m_vCurrent[uIndex].m_uPairId);
    }
    // The old tables become scratch and keep their memory. Forget can pass them over, since the
    // next step clears them before reading.
    std::swap(m_vTouching, m_vCurrent);
    std::swap(m_vPairIds, m_vNewPairIds);
}

// Both tables of touching pairs must lose the actor: an entry left behind would make a new actor
// at the same address seem to continue or end the old contact. The order of the rest is kept, so
// m_vPairIds stays sorted.
void ContactTracker::Forget(const Actor& oActor)
{
    const auto bNames = [&oActor](const PairEvent& oPair)
    { return oPair.m_apActors[0] == &oActor || oPair.m_apActors[1] == &oActor; };
    m_vTouching.erase(std::remove_if(m_vTouching.begin(), m_vTouching.end(), bNames), m_vTouching.end());
    m_vPairIds.erase(std::remove_if(m_vPairIds.begin(), m_vPairIds.end(),
                                    [&oActor](const auto& oEntry) {
                                        return oEntry.first.first == &oActor ||
                                               oEntry.first.second == &oActor;
                                    }),
                     m_vPairIds.end());
    // Events are blanked in place, not erased, so a loop over GetEvents keeps its position but
    // must expect a null actor.
    for (PairEvent& oEvent : m_vEvents)
    {
        for (Actor*& pActor : oEvent.m_apActors)
        {
            pActor = pActor == &oActor ? nullptr : pActor;
        }
    }
}

} // namespace Corvane::Physics
