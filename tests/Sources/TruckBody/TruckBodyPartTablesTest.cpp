/*
 * Compares the body part tables of the six truck models with expected values and ranges. The tests
 * reach a table through GetTruckBodyPartTable, which gives the rows and writes their count, or
 * through a helper that picks one row. Two tests hold chosen rows against literal values, so a
 * shifted or edited row shows up by name. The last one walks through every row and checks rules
 * instead of values. Nothing is shared or changed between tests, so their order does not matter.
 */
#include "Sources/TruckBody/TruckBodyPartTables.h"

#include "Sources/Truck/TruckTypeEnum.h"
#include "Sources/TruckBody/TruckBodyConfig.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

using Def = TruckBodyPartDef;

// Needs a model that has a table and a row below that model's count. The returned reference points
// into the table itself, so it is no copy of the row.
const Def& Row(int iModel, std::uint32_t uRow)
{
    std::uint32_t uCount = 0;
    const Def* pTable = GetTruckBodyPartTable(iModel, uCount);
    EXPECT_LT(uRow, uCount);
    return pTable[uRow];
}

// A joint counts as unused only if its three limits are off with both angles at zero and its box
// size and mesh offset are zero too. One leftover angle is enough to make it count as used.
bool IsZero(const TruckBodyPartJointDef& oJoint)
{
    const TruckJointLimit* apLimits[] = {&oJoint.m_xSwing1Limit, &oJoint.m_xSwing2Limit,
                                         &oJoint.m_xTwistLimit};
    for (const TruckJointLimit* pLimit : apLimits)
    {
        if (pLimit->m_bEnabled || pLimit->m_fMinAngle != 0.0f || pLimit->m_fMaxAngle != 0.0f)
        {
            return false;
        }
    }
    return oJoint.m_vBoxSize == Corvane::Math::V_VECTOR3_0 &&
           oJoint.m_vMeshOffset == Corvane::Math::V_VECTOR3_0;
}

::testing::AssertionResult IsWithin(const TruckJointLimit& oLimit, float fLow, float fHigh)
{
    // The bounds are inclusive, and a limit that is off must have both angles at zero. With the
    // range -35 to 30, {-30, 0, on} passes, while {-30, 0, off} fails although its angles are in
    // range. The range has to include zero, or a limit that is off could not pass.
    if (oLimit.m_fMinAngle >= fLow && oLimit.m_fMaxAngle <= fHigh &&
        oLimit.m_fMinAngle <= oLimit.m_fMaxAngle &&
        (oLimit.m_bEnabled || (oLimit.m_fMinAngle == 0.0f && oLimit.m_fMaxAngle == 0.0f)))
    {
        return ::testing::AssertionSuccess();
    }
    // The angles go into the failure text because EXPECT_TRUE alone would only say that the result
    // was false.
    return ::testing::AssertionFailure() << oLimit.m_fMinAngle << " / " << oLimit.m_fMaxAngle;
}

// Each component has to be in the range by itself, with the ends included; the length of the
// vector plays no part.
bool IsWithin(const Corvane::Math::Vector3& vValue, float fLow, float fHigh)
{
    return vValue.x >= fLow && vValue.x <= fHigh && vValue.y >= fLow && vValue.y <= fHigh &&
           vValue.z >= fLow && vValue.z <= fHigh;
}

} // namespace

TEST(TruckBodyPartTablesTest, EachModelHasItsRowCountAndAValueThatIsNoModelHasNone)
{
    // Indexed by the model's enum value, so the order here must follow the enum and the first
    // model must be 0.
    const std::uint32_t aCounts[] = {23, 23, 19, 19, 18, 19};
    for (int iModel = TruckTypeEnum::COE_1; iModel <= TruckTypeEnum::LN_3; ++iModel)
    {
        std::uint32_t uCount = 0;
        EXPECT_NE(GetTruckBodyPartTable(iModel, uCount), nullptr);
        EXPECT_EQ(uCount, aCounts[iModel]) << iModel;
        EXPECT_EQ(GetTruckBodyPartCount(iModel), aCounts[iModel]);
        // A model may not have more part rows than the body configuration has codes.
        EXPECT_LE(uCount, static_cast<std::uint32_t>(TruckBodyConfig::s_iCodeCount));
    }
    // The values just below and just above the valid models.
    for (int iModel : {-1, 6})
    {
        // Starts at a value other than zero, so the zero expected below must have been written by
        // the call.
        std::uint32_t uCount = 7;
        EXPECT_EQ(GetTruckBodyPartTable(iModel, uCount), nullptr);
        EXPECT_EQ(uCount, 0u);
    }
}

// The row positions, masks and joint counts of the layout, by model and part name.
TEST(TruckBodyPartTablesTest, RowsSitWhereTheModelsPutThem)
{
    struct Case
    {
        int iModel;
        std::uint32_t uRow;
        const char* szName;
        std::int32_t iMask;
        // 0 means neither joint definition is filled, 1 only the first, 2 both.
        int iJoints;
        // Compared with the row's m_iFlags.
        std::int32_t iZones;
        float fResistance;
    };
    const Case aCases[] = {
        {TruckTypeEnum::COE_1, 0, "Left_Back", 49, 2, 22, 100.0f},
        {TruckTypeEnum::COE_1, 8, "Left_Airfoil", 1, 1, 5, 100.0f},
        {TruckTypeEnum::COE_1, 12, "Left_Front", 49, 2, 21, 100.0f},
        {TruckTypeEnum::COE_1, 17, "Right_Retro", 1, 1, 9, 25.0f},
        {TruckTypeEnum::COE_1, 18, "Up_Airfoil", 33, 1, 1, 100.0f},
        {TruckTypeEnum::COE_1, 20, "Front_Up", 49, 0, 1, 100.0f},
        {TruckTypeEnum::COE_1, 22, "SunVisor", 33, 0, 1, 100.0f},
        {TruckTypeEnum::COE_2, 10, "Left_Door", 1, 2, 5, 100.0f},
        {TruckTypeEnum::COE_2, 14, "Left_Front_Up", 49, 0, 5, 100.0f},
        {TruckTypeEnum::COE_2, 20, "Up_Airfoil", 33, 1, 1, 100.0f},
        {TruckTypeEnum::COE_3, 6, "Left_Airfoil", 33, 1, 5, 100.0f},
        {TruckTypeEnum::COE_3, 17, "Back_Spoiler", 33, 1, 2, 100.0f},
        {TruckTypeEnum::LN_1, 8, "Up_Airfoil", 33, 1, 1, 100.0f},
        {TruckTypeEnum::LN_1, 17, "Spoiler", 33, 0, 1, 100.0f},
        {TruckTypeEnum::LN_2, 15, "Front_Up", 1, 0, 2, 100.0f},
        {TruckTypeEnum::LN_2, 16, "Back_Spoiler", 33, 1, 2, 100.0f},
        {TruckTypeEnum::LN_3, 6, "Left_Airfoil", 49, 2, 5, 100.0f},
        {TruckTypeEnum::LN_3, 17, "Spoiler", 33, 0, 1, 100.0f},
    };
    for (const Case& oCase : aCases)
    {
        const Def& oRow = Row(oCase.iModel, oCase.uRow);
        SCOPED_TRACE(std::to_string(oCase.iModel) + " " + oCase.szName);
        EXPECT_EQ(oRow.m_sName, oCase.szName);
        EXPECT_EQ(oRow.m_iVariantMask, oCase.iMask);
        // The joint count decides three checks. With a count of 1, the row must say it has a
        // joint, its first definition must be filled and its second must be empty.
        EXPECT_EQ(oRow.m_bHasJoint, oCase.iJoints > 0);
        EXPECT_EQ(IsZero(oRow.m_aJointDefs[0]), oCase.iJoints < 1);
        EXPECT_EQ(IsZero(oRow.m_aJointDefs[1]), oCase.iJoints < 2);
        EXPECT_EQ(oRow.m_iFlags, oCase.iZones);
        EXPECT_EQ(oRow.m_fResistance, oCase.fResistance);
    }
    // This model has no row of that name at all, unlike COE_1, COE_2 and LN_1 in the cases above,
    // so the whole table is searched instead of one position.
    for (std::uint32_t uRow = 0; uRow < GetTruckBodyPartCount(TruckTypeEnum::LN_2); ++uRow)
    {
        EXPECT_NE(Row(TruckTypeEnum::LN_2, uRow).m_sName, "Up_Airfoil");
    }
}

// A mirrored part has its swing 2 range negated and its ends swapped, while box, offset and twist
// stay the same: row 0 turns from -2.5 to 10, row 1 from -10 to 2.5. Rows 10 and 11 do the same
// with -80 to 0 and 0 to 80.
TEST(TruckBodyPartTablesTest, TheSampleJointsAreTheModelsAndTheRightHandPartsMirrorTheLeftHandOnes)
{
    struct Case
    {
        std::uint32_t uRow;
        int iJoint;
        Corvane::Math::Vector3 vSize;
        Corvane::Math::Vector3 vOffset;
        TruckJointLimit oSwing1;
        TruckJointLimit oSwing2;
        TruckJointLimit oTwist;
    };
    // Stands for an axis that does not turn. A row passes with it only if its limit is off and its
    // angles match as well.
    const TruckJointLimit OFF{};
    const Case aCases[] = {
        {0, 0, {0.88f, 1.18f, 0.7f}, {0.0f, 0.02f, -0.25f}, OFF, {-2.5f, 10.0f, true}, {-30.0f, 0.0f, true}},
        {0,
         1,
         {0.73f, 1.22f, 0.95f},
         {-0.04f, -0.04f, -0.101f},
         OFF,
         {-2.5f, 10.0f, true},
         {-30.0f, 0.0f, true}},
        {1, 0, {0.88f, 1.18f, 0.7f}, {0.0f, 0.02f, -0.25f}, OFF, {-10.0f, 2.5f, true}, {-30.0f, 0.0f, true}},
        {2, 0, {1.1f, 0.35f, 0.6f}, {0.0f, 0.0f, 0.0f}, {-15.0f, 5.0f, true}, {-15.0f, 5.0f, true}, OFF},
        {2, 1, {1.25f, 0.37f, 0.74f}, {0.63f, 0.0f, 0.0f}, {-15.0f, 5.0f, true}, {-15.0f, 5.0f, true}, OFF},
        {6, 0, {0.7f, 2.5f, 0.8f}, {0.0f, 0.0f, 0.1f}, OFF, {-30.0f, 0.0f, true}, {-30.0f, 20.0f, true}},
        {10, 0, {0.3f, 0.95f, 1.6f}, {0.0f, 0.0f, 0.0f}, OFF, {-80.0f, 0.0f, true}, OFF},
        {11, 0, {0.3f, 0.95f, 1.6f}, {0.0f, 0.0f, 0.0f}, OFF, {0.0f, 80.0f, true}, OFF},
        {16, 0, {0.2f, 0.1f, 0.3f}, {-0.05f, 0.0f, 0.0f}, OFF, {-30.0f, 30.0f, true}, OFF},
        {18, 0, {2.5f, 0.62f, 0.29f}, {0.0f, -0.26f, 0.02f}, OFF, {-5.0f, 5.0f, true}, {-15.0f, 5.0f, true}},
        {21,
         0,
         {2.2f, 0.9f, 0.5f},
         {-0.004f, -0.028f, 0.107f},
         OFF,
         {-5.0f, 5.0f, true},
         {-35.0f, 5.0f, true}},
    };
    // Compares exactly, without a tolerance, so a table angle that differs in its last digit is
    // noticed.
    auto IsSame = [](const TruckJointLimit& oA, const TruckJointLimit& oB)
    {
        return oA.m_fMinAngle == oB.m_fMinAngle && oA.m_fMaxAngle == oB.m_fMaxAngle &&
               oA.m_bEnabled == oB.m_bEnabled;
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(std::to_string(oCase.uRow) + "/" + std::to_string(oCase.iJoint));
        const TruckBodyPartJointDef& oJoint =
            Row(TruckTypeEnum::COE_1, oCase.uRow).m_aJointDefs[oCase.iJoint];
        EXPECT_EQ(oJoint.m_vBoxSize, oCase.vSize);
        EXPECT_EQ(oJoint.m_vMeshOffset, oCase.vOffset);
        EXPECT_TRUE(IsSame(oJoint.m_xSwing1Limit, oCase.oSwing1));
        EXPECT_TRUE(IsSame(oJoint.m_xSwing2Limit, oCase.oSwing2));
        EXPECT_TRUE(IsSame(oJoint.m_xTwistLimit, oCase.oTwist));
    }
}

// Every row of every model: a unique name, a mask the trucks know, and joints a truck can hang the part on
// (a box with volume and a limit to turn in), within the ranges the models use.
TEST(TruckBodyPartTablesTest, EveryJointCanCarryItsPartWithinTheModelsRanges)
{
    for (int iModel = TruckTypeEnum::COE_1; iModel <= TruckTypeEnum::LN_3; ++iModel)
    {
        // Made anew for each model: a name may come back in another model, but not twice in the
        // same one.
        std::set<std::string> oNames;
        std::uint32_t uCount = 0;
        const Def* pTable = GetTruckBodyPartTable(iModel, uCount);
        for (std::uint32_t uRow = 0; uRow < uCount; ++uRow)
        {
            const Def& oRow = pTable[uRow];
            SCOPED_TRACE(std::to_string(iModel) + " " + oRow.m_sName);
            // insert reports false when the name is already in the set, which is how a duplicate
            // is found.
            EXPECT_TRUE(oNames.insert(oRow.m_sName).second);
            EXPECT_TRUE(oRow.m_iVariantMask == 1 || oRow.m_iVariantMask == 33 || oRow.m_iVariantMask == 49);
            // Only the definitions a truck can pick are checked: two for a part with a look for
            // both variants, the first one for other jointed parts, none without a joint. COE_2's
            // Left_Door has mask 1 and yet fills both definitions, so this test looks only at its
            // first.
            const int iUsed = oRow.m_bHasJoint ? (oRow.m_iVariantMask == Def::s_iBothVariants ? 2 : 1) : 0;
            for (int iJoint = 0; iJoint < iUsed; ++iJoint)
            {
                const TruckBodyPartJointDef& oJoint = oRow.m_aJointDefs[iJoint];
                EXPECT_TRUE(oJoint.HasEnabledLimit());
                // The lower bound above zero is what gives the box its volume; a box with one flat
                // side is refused when the part is bound.
                EXPECT_TRUE(IsWithin(oJoint.m_vBoxSize, 0.08f, 2.98f));
                EXPECT_TRUE(IsWithin(oJoint.m_vMeshOffset, -0.65f, 0.63f));
                // Each axis has its own range, so a swing 2 range of -80 to 0 would fail if it
                // were stored as swing 1.
                EXPECT_TRUE(IsWithin(oJoint.m_xSwing1Limit, -20.0f, 20.0f));
                EXPECT_TRUE(IsWithin(oJoint.m_xSwing2Limit, -80.0f, 80.0f));
                EXPECT_TRUE(IsWithin(oJoint.m_xTwistLimit, -35.0f, 30.0f));
            }
        }
    }
}
