#include "Common/Racing/Sound/CollisionSoundHit.h"

#include <gtest/gtest.h>

#include <cstdint>

// The groups are tested as numbers, not as the bit of their number: group 5 is not a second-collision
// group, a body without rigid body (-1) is one, and only the groups from 2 up are moving bodies.
TEST(CollisionSoundHitTest, TheGroupNumberAndTheMaterialSayWhichCollisionSounds)
{
    struct Case
    {
        float fSpeed;
        int iGroup;
        std::uint32_t uMaterial;
        bool bSecond;
        bool bStrikes;
    };
    const Case aCases[] = {
        {2.5f, -1, ~0u, true, true},     // no rigid body
        {2.0f, -1, ~0u, false, true},    // not faster than 2 m/s
        {2.5f, 5, 0x20u, false, true},   // a moving group on ground material
        {2.5f, 0x20, 0x20u, true, true}, // the group number has the second collision's bit
        {2.5f, 1, 0x20u, false, false},  // group 1 is not a moving group
        {2.5f, 0, 0x20u, false, false},  // level geometry of ground material
        {2.5f, 0, 0x21u, false, true},   // level geometry with another flag
    };
    for (const Case& oCase : aCases)
    {
        const CollisionSoundHit oHit{oCase.fSpeed, oCase.iGroup, oCase.uMaterial};
        EXPECT_EQ(oHit.IsSecondCollision(), oCase.bSecond) << oCase.iGroup << " at " << oCase.fSpeed;
        EXPECT_EQ(oHit.StrikesMoreThanGround(), oCase.bStrikes) << oCase.iGroup << " on " << oCase.uMaterial;
    }
}
