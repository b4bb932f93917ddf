/*
 * Keeps, for each collision group, one 32-bit mask of the groups it touches, all bits set at
 * first. The setter changes both groups' masks together, so a lookup from either side gives the
 * same answer.
 */
#include "Corvane/Physics/PhysicsManagerDesc.h"

#include "Corvane/Core/DataCheck.h"

namespace Corvane::Physics
{

namespace
{

bool IsGroup(int iGroup)
{
    return iGroup >= 0 && iGroup < PhysicsManagerDesc::s_iGroupCount;
}

std::uint32_t GroupBit(int iGroup)
{
    // Callers check the range first, as a shift by 32 or more is undefined; unsigned 1u keeps
    // group 31 valid.
    return 1u << static_cast<unsigned>(iGroup);
}

} // namespace

PhysicsManagerDesc::PhysicsManagerDesc()
    : m_oParameters{{PHYSICS_PARAM_GRAVITY, 9.81f}, {PHYSICS_PARAM_CONTACT_MARGIN, 0.02f}}
{
    m_auGroupMasks.fill(0xFFFFFFFFu);
}

void PhysicsManagerDesc::SetGroupCollisionFlag(int iGroup1, int iGroup2, bool bCollide)
{
    if (!CV_TEST(IsGroup(iGroup1) && IsGroup(iGroup2)))
    {
        return;
    }
    if (bCollide)
    {
        m_auGroupMasks[iGroup1] |= GroupBit(iGroup2);
        m_auGroupMasks[iGroup2] |= GroupBit(iGroup1);
    }
    else
    {
        // Parting groups 3 and 5 clears 0x20 in mask 3 and 0x08 in mask 5.
        m_auGroupMasks[iGroup1] &= ~GroupBit(iGroup2);
        m_auGroupMasks[iGroup2] &= ~GroupBit(iGroup1);
    }
}

bool PhysicsManagerDesc::GetGroupCollisionFlag(int iGroup1, int iGroup2) const
{
    return IsGroup(iGroup2) && (GetGroupCollisionMask(iGroup1) & GroupBit(iGroup2)) != 0;
}

std::uint32_t PhysicsManagerDesc::GetGroupCollisionMask(int iGroup) const
{
    return IsGroup(iGroup) ? m_auGroupMasks[iGroup] : 0u;
}

} // namespace Corvane::Physics
