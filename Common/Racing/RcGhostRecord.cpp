/*
 * Exposes the sampling period as an editable member in seconds; the default of 0.2 means five
 * poses per second of lap.
 */
#include "Common/Racing/RcGhostRecord.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcGhostRecord::RcGhostRecord(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void RcGhostRecord::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<float>("Sampling (seconds)", &RcGhostRecord::m_fSamplingPeriod));
}
