/*
 * Fills a table row in layers: the two-joint form calls the one-joint form, which calls the fixed
 * form, and each adds its own joint on top.
 */
#include "Sources/TruckBody/TruckBodyPartDef.h"

void TruckBodyPartDef::InitFixed(const char* szName, std::int32_t iVariantMask, float fResistance,
                                 std::int32_t iFlags)
{
    m_sName = szName;
    m_bHasJoint = false;
    m_fResistance = fResistance;
    m_iVariantMask = iVariantMask;
    m_iFlags = iFlags;
    // Both records are cleared, so a row that is filled again keeps no joint from before.
    m_aJointDefs[0] = TruckBodyPartJointDef();
    m_aJointDefs[1] = TruckBodyPartJointDef();
}

void TruckBodyPartDef::InitOneJoint(const char* szName, std::int32_t iVariantMask, float fResistance,
                                    std::int32_t iFlags, const TruckBodyPartJointDef& oJoint)
{
    InitFixed(szName, iVariantMask, fResistance, iFlags);
    // Has to come after InitFixed, which sets the flag to false and clears the joint stored next.
    m_bHasJoint = true;
    m_aJointDefs[0] = oJoint;
}

void TruckBodyPartDef::InitTwoJoints(const char* szName, std::int32_t iVariantMask, float fResistance,
                                     std::int32_t iFlags, const TruckBodyPartJointDef& oJointA,
                                     const TruckBodyPartJointDef& oJointB)
{
    InitOneJoint(szName, iVariantMask, fResistance, iFlags, oJointA);
    m_aJointDefs[1] = oJointB;
}
