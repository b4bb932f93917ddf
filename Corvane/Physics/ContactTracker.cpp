#include "Corvane/Physics/ContactTracker.h"

#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/BulletMath.h"
#include "Corvane/Physics/ContactReport.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Corvane::Physics
{

namespace
{

using Key = std::pair<const Actor*, const Actor*>;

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

} // namespace

std::vector<ContactTracker::PairEvent> ContactTracker::ReadTouching(btDispatcher& oDispatcher) const
{
    std::vector<PairEvent> vTouching;
    std::vector<float> vDistances;
    std::map<Key, std::size_t> oIndices;
    for (int i = 0; i < oDispatcher.getNumManifolds(); ++i)
    {
        const btPersistentManifold& oManifold = *oDispatcher.getManifoldByIndexInternal(i);
        if (oManifold.getNumContacts() == 0 || !oManifold.getBody0()->getUserPointer() ||
            !oManifold.getBody1()->getUserPointer())
        {
            continue;
        }
        float fDistance = 0.0f;
        PairEvent oEvent = DeepestPoint(oManifold, fDistance);
        const auto [it, bNew] = oIndices.emplace(KeyOf(oEvent), vTouching.size());
        if (bNew)
        {
            vTouching.push_back(oEvent);
            vDistances.push_back(fDistance);
            continue;
        }
        // A body of several shapes touches through several manifolds: the pair keeps its deepest point, seen
        // from the pair's first actor.
        PairEvent& oPair = vTouching[it->second];
        if (fDistance < vDistances[it->second])
        {
            vDistances[it->second] = fDistance;
            oPair.m_vPoint = oEvent.m_vPoint;
            oPair.m_vNormal =
                oPair.m_apActors[0] == oEvent.m_apActors[0] ? oEvent.m_vNormal : -oEvent.m_vNormal;
        }
    }
    return vTouching;
}

void ContactTracker::Update(btDispatcher& oDispatcher)
{
    std::vector<PairEvent> vTouching = ReadTouching(oDispatcher);
    std::map<Key, std::uint32_t> oPairIds;
    m_vEvents.clear();
    for (PairEvent& oPair : vTouching)
    {
        const Key oKey = KeyOf(oPair);
        const auto itOld = m_oPairIds.find(oKey);
        if (itOld != m_oPairIds.end())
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
        oPairIds.emplace(oKey, oPair.m_uPairId);
        m_vEvents.push_back(oPair);
    }
    for (const PairEvent& oOld : m_vTouching)
    {
        if (oPairIds.count(KeyOf(oOld)) == 0)
        {
            PairEvent oEnd;
            oEnd.m_apActors[0] = oOld.m_apActors[0];
            oEnd.m_apActors[1] = oOld.m_apActors[1];
            oEnd.m_uPairId = oOld.m_uPairId;
            oEnd.m_uEvents = ContactReport::E_CONTACT_END;
            m_vEvents.push_back(oEnd);
        }
    }
    m_vTouching = std::move(vTouching);
    m_oPairIds = std::move(oPairIds);
}

void ContactTracker::Forget(const Actor& oActor)
{
    const auto bNames = [&oActor](const PairEvent& oPair)
    { return oPair.m_apActors[0] == &oActor || oPair.m_apActors[1] == &oActor; };
    for (const PairEvent& oPair : m_vTouching)
    {
        if (bNames(oPair))
        {
            m_oPairIds.erase(KeyOf(oPair));
        }
    }
    m_vTouching.erase(std::remove_if(m_vTouching.begin(), m_vTouching.end(), bNames), m_vTouching.end());
    for (PairEvent& oEvent : m_vEvents)
    {
        for (Actor*& pActor : oEvent.m_apActors)
        {
            pActor = pActor == &oActor ? nullptr : pActor;
        }
    }
}

} // namespace Corvane::Physics
