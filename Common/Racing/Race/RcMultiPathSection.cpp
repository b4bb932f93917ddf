/*
 * Builds and drops the snapshot of one progress path section, and measures from a cursor on it to
 * the end of the lap. BuildPath also clears the tail, so SetTailLength has to follow it;
 * GetDistanceToLapEnd then adds that tail to what is left of the section itself.
 */
#include "Common/Racing/Race/RcMultiPathSection.h"

#include "Common/Racing/Path/FastValuePath.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcMultiPathSection::RcMultiPathSection(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

RcMultiPathSection::~RcMultiPathSection() = default;

void RcMultiPathSection::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Core::EntityPropertyVector>("SectionsBefore",
                                                                &RcMultiPathSection::m_oSectionsBefore));
    pMap->Add(new Core::FieldMember<Core::EntityPropertyVector>("SectionsAfter",
                                                                &RcMultiPathSection::m_oSectionsAfter));
}

void RcMultiPathSection::BuildPath(RcMultiPath& oMultiPath, bool bValuePath)
{
    if (bValuePath)
    {
        auto pValuePath = std::make_unique<FastValuePath>(GetOwner());
        // The plain pointer is taken before the move, which leaves pValuePath null.
        m_pValuePath = pValuePath.get();
        m_pPath = std::move(pValuePath);
    }
    else
    {
        // A section built again as a plain path would otherwise keep pointing at its deleted value
        // path.
        m_pValuePath = nullptr;
        m_pPath = std::make_unique<FastPath>(GetOwner());
    }
    m_pMultiPath = &oMultiPath;
    m_fTailLength = 0.0f;
}

void RcMultiPathSection::DeletePath()
{
    m_pValuePath = nullptr;
    m_pPath.reset();
    m_pMultiPath = nullptr;
}

int RcMultiPathSection::GetPointCount() const
{
    return m_pPath ? m_pPath->GetPointCount() : 0;
}

// Along the path from the cursor to the last point, then the tail.
float RcMultiPathSection::GetDistanceToLapEnd(const PathCursor& oCursor) const
{
    const int iCount = GetPointCount();
    const int i = oCursor.m_iIndex;
    const bool bOnPath = i >= 0 && i < iCount;
    // With 300 m left from point i, a 40 m segment, fraction 0.25 and a 500 m tail: 300 - 10 + 500
    // = 790 m. An index off the path leaves the tail alone.
    const float fRemaining = bOnPath ? m_pPath->GetRemainingLength(i) : 0.0f;
    const float fSegment = bOnPath ? m_pPath->GetSegmentLength(i) : 0.0f;
    return fRemaining - oCursor.m_fFraction * fSegment + m_fTailLength;
}
