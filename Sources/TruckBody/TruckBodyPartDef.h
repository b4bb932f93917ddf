#pragma once
// One row of a truck model's body-part table: the part's name (the stem of its node names), whether it
// can hang on a joint and fall off, the damage points of one damage state, which cab variants have it,
// its zone flags and the joints of its variants. A constant of the tables, filled once by one of the three
// initialisers; each truck's body part keeps a copy of its row.

#include "Sources/TruckBody/TruckBodyPartJointDef.h"

#include <cstdint>
#include <string>

struct TruckBodyPartDef
{
    // Values of m_iVariantMask.
    static constexpr std::int32_t s_iSingleVariant = 1; // one look, node names without prefix
    static constexpr std::int32_t s_iVariantA = 17;     // only on cab variant A: "A_" nodes
    static constexpr std::int32_t s_iVariantB = 33;     // only on cab variant B: "B_" nodes
    static constexpr std::int32_t s_iBothVariants = 49; // both "A_" and "B_" nodes
    // Bits of m_iFlags (the part's zones).
    static constexpr std::int32_t s_iZoneFront = 1; // front or upper: shares the cab paint, so ages the cab
    static constexpr std::int32_t s_iZoneBack = 2;
    static constexpr std::int32_t s_iZoneLeft = 4;
    static constexpr std::int32_t s_iZoneRight = 8;
    static constexpr std::int32_t s_iZoneLower = 16;

    // A fixed part: no joint, both joint records zero.
    void InitFixed(const char* szName, std::int32_t iVariantMask, float fResistance, std::int32_t iFlags);
    // A part with one joint, for its only variant or its "A_" one.
    void InitOneJoint(const char* szName, std::int32_t iVariantMask, float fResistance, std::int32_t iFlags,
                      const TruckBodyPartJointDef& oJoint);
    // A part with a joint per variant; the second serves the "B_" variant of a part that has both.
    void InitTwoJoints(const char* szName, std::int32_t iVariantMask, float fResistance, std::int32_t iFlags,
                       const TruckBodyPartJointDef& oJointA, const TruckBodyPartJointDef& oJointB);

    std::string m_sName;
    bool m_bHasJoint = false;
    float m_fResistance = 0.0f; // damage points of one damage state
    std::int32_t m_iVariantMask = 0;
    std::int32_t m_iFlags = 0;
    TruckBodyPartJointDef m_aJointDefs[2];
};
