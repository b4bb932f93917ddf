/*
 * Builds the body-part tables of the six truck models from two layers of constants: what a part is
 * on whichever model has it, and which parts each model lists. On the first request MakeParts
 * gathers the parts into one array indexed by Part, deriving some of them by mirroring, and
 * MakeTable turns each model's rows into TruckBodyPartDef records. The finished tables stay in one
 * static object, so the pointers handed out remain valid while the program runs.
 */
#include "Sources/TruckBody/TruckBodyPartTables.h"

#include "Sources/Truck/TruckTypeEnum.h"

#include <array>
#include <iterator>
#include <vector>

namespace
{

using Def = TruckBodyPartDef;

constexpr TruckJointLimit OFF{};
// An enabled range, smaller angle first; Mirror keeps that order when it negates a range.
constexpr TruckJointLimit Limit(float fMin, float fMax)
{
    return {fMin, fMax, true};
}

// The values index the array that MakeParts fills, so they run from 0 without gaps and PART_COUNT
// stays last. The order of a model's table comes from its rows, not from here.
enum Part
{
    LEFT_BACK,
    RIGHT_BACK,
    BACK_RIGHT,
    BACK_LEFT,
    LEFT_MIDDLE_UP,
    RIGHT_MIDDLE_UP,
    LEFT_MIDDLE,
    RIGHT_MIDDLE,
    LEFT_AIRFOIL,
    RIGHT_AIRFOIL,
    LEFT_DOOR,
    RIGHT_DOOR,
    LEFT_FRONT,
    RIGHT_FRONT,
    LEFT_FRONT_UP,
    RIGHT_FRONT_UP,
    LEFT_RETRO,
    RIGHT_RETRO,
    UP_AIRFOIL,
    FRONT,
    FRONT_UP,
    SPOILER,
    SUN_VISOR,
    BACK_SPOILER,
    PART_COUNT
};

// What a part is wherever a model has it: its name, zones and resistance, and the joints of its "A_" (or
// only) and "B_" variants.
struct PartData
{
    // Picks the element of the array in MakeParts, so the order of the entries in s_aParts is
    // free.
    Part ePart;
    const char* szName;
    std::int32_t iZones;
    float fResistance;
    // The second joint reaches a table only through a row with two joints; parts that no row uses
    // that way leave it empty.
    TruckBodyPartJointDef aJoints[2];
};

constexpr std::int32_t BACK = Def::s_iZoneBack;
// FRONT itself is already the enumerator of a part, hence the longer name.
constexpr std::int32_t FRONT_ZONE = Def::s_iZoneFront;
constexpr std::int32_t LEFT = Def::s_iZoneLeft;
constexpr std::int32_t RIGHT = Def::s_iZoneRight;
constexpr std::int32_t LOWER = Def::s_iZoneLower;

// The left-hand and middle parts; a fixed part has no joints.
const PartData s_aParts[] = {
    {LEFT_BACK,
     "Left_Back",
     BACK | LEFT | LOWER,
     100.0f,
     {{{0.88f, 1.18f, 0.7f}, {0.0f, 0.02f, -0.25f}, OFF, Limit(-2.5f, 10.0f), Limit(-30.0f, 0.0f)},
      {{0.73f, 1.22f, 0.95f}, {-0.04f, -0.04f, -0.101f}, OFF, Limit(-2.5f, 10.0f), Limit(-30.0f, 0.0f)}}},
    {BACK_RIGHT,
     "Back_Right",
     BACK | LOWER,
     100.0f,
     {{{1.1f, 0.35f, 0.6f}, {0.0f, 0.0f, 0.0f}, Limit(-15.0f, 5.0f), Limit(-15.0f, 5.0f), OFF},
      {{1.25f, 0.37f, 0.74f}, {0.63f, 0.0f, 0.0f}, Limit(-15.0f, 5.0f), Limit(-15.0f, 5.0f), OFF}}},
    {LEFT_MIDDLE_UP,
     "Left_Middle_Up",
     FRONT_ZONE | LEFT | LOWER,
     100.0f,
     {{{0.6f, 2.2f, 0.5f}, {0.0f, 0.0f, 0.05f}, OFF, Limit(-20.0f, 0.0f), Limit(-15.0f, 10.0f)},
      {{0.65f, 2.3f, 0.55f}, {0.02f, 0.0f, 0.06f}, OFF, Limit(-20.0f, 0.0f), Limit(-15.0f, 10.0f)}}},
    {LEFT_MIDDLE,
     "Left_Middle",
     LEFT | LOWER,
     100.0f,
     {{{0.7f, 2.5f, 0.8f}, {0.0f, 0.0f, 0.1f}, OFF, Limit(-30.0f, 0.0f), Limit(-30.0f, 20.0f)},
      {{0.75f, 2.6f, 0.85f}, {0.02f, 0.0f, 0.12f}, OFF, Limit(-30.0f, 0.0f), Limit(-30.0f, 20.0f)}}},
    {LEFT_AIRFOIL,
     "Left_Airfoil",
     FRONT_ZONE | LEFT,
     100.0f,
     {{{0.15f, 0.9f, 1.2f}, {0.03f, 0.1f, 0.0f}, OFF, Limit(-25.0f, 0.0f), Limit(-10.0f, 10.0f)},
      {{0.18f, 0.95f, 1.3f}, {0.04f, 0.12f, 0.02f}, OFF, Limit(-25.0f, 0.0f), Limit(-10.0f, 10.0f)}}},
    {LEFT_DOOR,
     "Left_Door",
     FRONT_ZONE | LEFT,
     100.0f,
     {{{0.3f, 0.95f, 1.6f}, {0.0f, 0.0f, 0.0f}, OFF, Limit(-80.0f, 0.0f), OFF},
      {{0.32f, 1.0f, 1.65f}, {0.0f, 0.02f, 0.0f}, OFF, Limit(-80.0f, 0.0f), OFF}}},
    {LEFT_FRONT,
     "Left_Front",
     FRONT_ZONE | LEFT | LOWER,
     100.0f,
     {{{0.5f, 0.9f, 0.6f}, {0.05f, -0.1f, 0.05f}, OFF, Limit(-40.0f, 10.0f), Limit(-20.0f, 10.0f)},
      {{0.55f, 1.0f, 0.65f}, {0.06f, -0.12f, 0.04f}, OFF, Limit(-40.0f, 10.0f), Limit(-20.0f, 10.0f)}}},
    {LEFT_FRONT_UP, "Left_Front_Up", FRONT_ZONE | LEFT, 100.0f, {}},
    {LEFT_RETRO,
     "Left_Retro",
     FRONT_ZONE | LEFT,
     25.0f,
     {{{0.2f, 0.1f, 0.3f}, {-0.05f, 0.0f, 0.0f}, OFF, Limit(-30.0f, 30.0f), OFF}, {}}},
    {UP_AIRFOIL,
     "Up_Airfoil",
     FRONT_ZONE,
     100.0f,
     {{{2.5f, 0.62f, 0.29f}, {0.0f, -0.26f, 0.02f}, OFF, Limit(-5.0f, 5.0f), Limit(-15.0f, 5.0f)}, {}}},
    {FRONT,
     "Front",
     FRONT_ZONE | LOWER,
     100.0f,
     {{{2.4f, 0.4f, 0.6f}, {0.0f, -0.1f, 0.0f}, Limit(-10.0f, 5.0f), Limit(-5.0f, 5.0f), OFF},
      {{2.5f, 0.45f, 0.65f}, {0.0f, -0.12f, 0.0f}, Limit(-10.0f, 5.0f), Limit(-5.0f, 5.0f), OFF}}},
    {FRONT_UP, "Front_Up", FRONT_ZONE, 100.0f, {}},
    {SPOILER,
     "Spoiler",
     FRONT_ZONE,
     100.0f,
     {{{2.2f, 0.9f, 0.5f}, {-0.004f, -0.028f, 0.107f}, OFF, Limit(-5.0f, 5.0f), Limit(-35.0f, 5.0f)}, {}}},
    {SUN_VISOR, "SunVisor", FRONT_ZONE, 100.0f, {}},
    {BACK_SPOILER,
     "Back_Spoiler",
     BACK,
     100.0f,
     {{{2.0f, 0.5f, 0.4f}, {0.0f, 0.1f, 0.05f}, OFF, Limit(-5.0f, 5.0f), Limit(-20.0f, 5.0f)}, {}}},
};

// The parts that mirror another across the truck's axis, with their own name and zones.
struct MirroredPart
{
    Part ePart;
    const char* szName;
    std::int32_t iZones;
    // Has to be an entry of s_aParts, since those are in the array before the mirroring starts.
    // Joints and resistance come from it, so a change to the source part changes this one too.
    Part eOf;
};
const MirroredPart s_aMirroredParts[] = {
    {RIGHT_BACK, "Right_Back", BACK | RIGHT | LOWER, LEFT_BACK},
    {BACK_LEFT, "Back_Left", BACK | LOWER, BACK_RIGHT},
    {RIGHT_MIDDLE_UP, "Right_Middle_Up", FRONT_ZONE | RIGHT | LOWER, LEFT_MIDDLE_UP},
    {RIGHT_MIDDLE, "Right_Middle", RIGHT | LOWER, LEFT_MIDDLE},
    {RIGHT_AIRFOIL, "Right_Airfoil", FRONT_ZONE | RIGHT, LEFT_AIRFOIL},
    {RIGHT_DOOR, "Right_Door", FRONT_ZONE | RIGHT, LEFT_DOOR},
    {RIGHT_FRONT, "Right_Front", FRONT_ZONE | RIGHT | LOWER, LEFT_FRONT},
    {RIGHT_FRONT_UP, "Right_Front_Up", FRONT_ZONE | RIGHT, LEFT_FRONT_UP},
    {RIGHT_RETRO, "Right_Retro", FRONT_ZONE | RIGHT, LEFT_RETRO},
};

// The other side's joint: the mesh across the truck's axis, swing 2 the other way.
TruckBodyPartJointDef Mirror(const TruckBodyPartJointDef& oJoint)
{
    // The copy carries over the box size, swing 1, the twist and the enabled flags, so a swing 2
    // that is off stays off.
    TruckBodyPartJointDef oMirror = oJoint;
    // Back_Right's second offset of 0.63 becomes -0.63 for Back_Left.
    oMirror.m_vMeshOffset.x = -oJoint.m_vMeshOffset.x;
    // Negating a range also swaps its ends, or the minimum would lie above the maximum:
    // Left_Front's -40 to 10 becomes -10 to 40 for Right_Front, and the left door's -80 to 0
    // becomes 0 to 80. Both ends are read from oJoint because the minimum in oMirror is already
    // overwritten when the maximum is computed.
    oMirror.m_xSwing2Limit.m_fMinAngle = -oJoint.m_xSwing2Limit.m_fMaxAngle;
    oMirror.m_xSwing2Limit.m_fMaxAngle = -oJoint.m_xSwing2Limit.m_fMinAngle;
    return oMirror;
}

std::array<PartData, PART_COUNT> MakeParts()
{
    // The array starts without values, so each Part needs an entry in one of the two lists (15
    // direct and 9 mirrored make the 24). A part in neither would pass an indeterminate name
    // pointer on to the tables.
    std::array<PartData, PART_COUNT> aParts;
    for (const PartData& oPart : s_aParts)
    {
        aParts[oPart.ePart] = oPart;
    }
    // Runs second because it reads the elements that the first loop has filled.
    for (const MirroredPart& oMirrored : s_aMirroredParts)
    {
        const PartData& oOf = aParts[oMirrored.eOf];
        // Right_Retro, for example, gets its own name and zones but Left_Retro's resistance of 25.
        // Empty joints are mirrored as well, which does no harm because rows of fixed parts do not
        // read them.
        aParts[oMirrored.ePart] = {oMirrored.ePart,
                                   oMirrored.szName,
                                   oMirrored.iZones,
                                   oOf.fResistance,
                                   {Mirror(oOf.aJoints[0]), Mirror(oOf.aJoints[1])}};
    }
    return aParts;
}

// One row of a model: the part, its variant mask, how many joints it has (0 for a fixed part) and, where
// the model differs from the part, its zones.
struct Row
{
    Part ePart;
    std::int32_t iMask;
    // Counts from the first joint: a part found only on variant B, such as {UP_AIRFOIL, B, 1},
    // uses aJoints[0], not the second one.
    int iJoints;
    // 0 means the part's own zones, so a row cannot ask for a part without zones.
    std::int32_t iZones = 0;
};

constexpr std::int32_t ONE = Def::s_iSingleVariant;
constexpr std::int32_t B = Def::s_iVariantB;
constexpr std::int32_t BOTH = Def::s_iBothVariants;

// The rows keep this order in the finished table. A truck has 40 slots, which bounds the length of
// a list; this one has 23 rows.
const Row s_aCoe1[] = {
    {LEFT_BACK, BOTH, 2},     {RIGHT_BACK, BOTH, 2},     {BACK_RIGHT, BOTH, 2},   {BACK_LEFT, BOTH, 2},
    {LEFT_MIDDLE_UP, ONE, 1}, {RIGHT_MIDDLE_UP, ONE, 1}, {LEFT_MIDDLE, BOTH, 2},  {RIGHT_MIDDLE, BOTH, 2},
    {LEFT_AIRFOIL, ONE, 1},   {RIGHT_AIRFOIL, ONE, 1},   {LEFT_DOOR, ONE, 1},     {RIGHT_DOOR, ONE, 1},
    {LEFT_FRONT, BOTH, 2},    {RIGHT_FRONT, BOTH, 2},    {LEFT_FRONT_UP, ONE, 0}, {RIGHT_FRONT_UP, ONE, 0},
    {LEFT_RETRO, ONE, 1},     {RIGHT_RETRO, ONE, 1},     {UP_AIRFOIL, B, 1},      {FRONT, BOTH, 2},
    {FRONT_UP, BOTH, 0},      {SPOILER, B, 1},           {SUN_VISOR, B, 0},
};
// The same 23 parts as s_aCoe1 in another order: row 18, counted from 0, is Up_Airfoil there and
// Front here, so a row number means nothing without its model.
const Row s_aCoe2[] = {
    {LEFT_BACK, BOTH, 2},      {RIGHT_BACK, BOTH, 2},     {BACK_RIGHT, BOTH, 2},
    {BACK_LEFT, BOTH, 2},      {LEFT_MIDDLE_UP, BOTH, 2}, {RIGHT_MIDDLE_UP, BOTH, 2},
    {LEFT_MIDDLE, BOTH, 2},    {RIGHT_MIDDLE, BOTH, 2},   {LEFT_AIRFOIL, BOTH, 2},
    {RIGHT_AIRFOIL, BOTH, 2},  {LEFT_DOOR, ONE, 2},       {RIGHT_DOOR, ONE, 2},
    {LEFT_FRONT, BOTH, 2},     {RIGHT_FRONT, BOTH, 2},    {LEFT_FRONT_UP, BOTH, 0},
    {RIGHT_FRONT_UP, BOTH, 0}, {LEFT_RETRO, ONE, 1},      {RIGHT_RETRO, ONE, 1},
    {FRONT, BOTH, 2},          {FRONT_UP, ONE, 0},        {UP_AIRFOIL, B, 1},
    {SPOILER, B, 1},           {SUN_VISOR, B, 0},
};
// Has BACK_SPOILER where the two lists above have SPOILER, and none of the middle-up or left and
// right front-up parts.
const Row s_aCoe3[] = {
    {LEFT_BACK, BOTH, 2},   {RIGHT_BACK, BOTH, 2},   {BACK_RIGHT, BOTH, 2}, {BACK_LEFT, BOTH, 2},
    {LEFT_MIDDLE, BOTH, 2}, {RIGHT_MIDDLE, BOTH, 2}, {LEFT_AIRFOIL, B, 1},  {RIGHT_AIRFOIL, B, 1},
    {LEFT_DOOR, ONE, 1},    {RIGHT_DOOR, ONE, 1},    {LEFT_FRONT, BOTH, 2}, {RIGHT_FRONT, BOTH, 2},
    {LEFT_RETRO, ONE, 1},   {RIGHT_RETRO, ONE, 1},   {FRONT, BOTH, 2},      {FRONT_UP, ONE, 0},
    {UP_AIRFOIL, B, 1},     {BACK_SPOILER, B, 1},    {SUN_VISOR, B, 0},
};
// SPOILER has a joint in s_aParts, but the 0 here makes it a fixed part on this model, one that
// cannot hang or fall off.
const Row s_aLn1[] = {
    {LEFT_BACK, BOTH, 2},   {RIGHT_BACK, BOTH, 2},   {BACK_RIGHT, BOTH, 2},  {BACK_LEFT, BOTH, 2},
    {LEFT_MIDDLE, BOTH, 2}, {RIGHT_MIDDLE, BOTH, 2}, {LEFT_AIRFOIL, ONE, 1}, {RIGHT_AIRFOIL, ONE, 1},
    {UP_AIRFOIL, B, 1},     {LEFT_DOOR, ONE, 1},     {RIGHT_DOOR, ONE, 1},   {LEFT_FRONT, BOTH, 2},
    {RIGHT_FRONT, BOTH, 2}, {LEFT_RETRO, ONE, 1},    {RIGHT_RETRO, ONE, 1},  {FRONT, BOTH, 2},
    {FRONT_UP, ONE, 0},     {SPOILER, B, 0},         {SUN_VISOR, B, 0},
};
// FRONT_UP brings its own zones, which replace the part's instead of adding to them: the table
// gets 2 (back), not 1 (front).
const Row s_aLn2[] = {
    {LEFT_BACK, BOTH, 2},   {RIGHT_BACK, BOTH, 2},
    {BACK_RIGHT, BOTH, 2},  {BACK_LEFT, BOTH, 2},
    {LEFT_MIDDLE, BOTH, 2}, {RIGHT_MIDDLE, BOTH, 2},
    {LEFT_AIRFOIL, B, 1},   {RIGHT_AIRFOIL, B, 1},
    {LEFT_DOOR, ONE, 1},    {RIGHT_DOOR, ONE, 1},
    {LEFT_FRONT, BOTH, 2},  {RIGHT_FRONT, BOTH, 2},
    {LEFT_RETRO, ONE, 1},   {RIGHT_RETRO, ONE, 1},
    {FRONT, BOTH, 2},       {FRONT_UP, ONE, 0, Def::s_iZoneBack},
    {BACK_SPOILER, B, 1},   {SUN_VISOR, B, 0},
};
const Row s_aLn3[] = {
    {LEFT_BACK, BOTH, 2},   {RIGHT_BACK, BOTH, 2},   {BACK_RIGHT, BOTH, 2},   {BACK_LEFT, BOTH, 2},
    {LEFT_MIDDLE, BOTH, 2}, {RIGHT_MIDDLE, BOTH, 2}, {LEFT_AIRFOIL, BOTH, 2}, {RIGHT_AIRFOIL, BOTH, 2},
    {LEFT_DOOR, ONE, 1},    {RIGHT_DOOR, ONE, 1},    {LEFT_FRONT, BOTH, 2},   {RIGHT_FRONT, BOTH, 2},
    {LEFT_RETRO, ONE, 1},   {RIGHT_RETRO, ONE, 1},   {FRONT, BOTH, 2},        {FRONT_UP, ONE, 0},
    {UP_AIRFOIL, B, 1},     {SPOILER, B, 0},         {SUN_VISOR, B, 0},
};

// N is deduced from the row array, so a row added to a list lengthens its table with nothing else
// to update.
template <std::size_t N>
std::vector<TruckBodyPartDef> MakeTable(const std::array<PartData, PART_COUNT>& aParts, const Row (&aRows)[N])
{
    std::vector<TruckBodyPartDef> vTable(N);
    for (std::size_t i = 0; i < N; ++i)
    {
        const Row& oRow = aRows[i];
        const PartData& oPart = aParts[oRow.ePart];
        const std::int32_t iZones = oRow.iZones != 0 ? oRow.iZones : oPart.iZones;
        // The joint count decides the initialiser and so whether the part can come loose: 0 leaves
        // m_bHasJoint false whatever joints the part has, and any count other than 0 or 1 is taken
        // as two.
        if (oRow.iJoints == 0)
        {
            vTable[i].InitFixed(oPart.szName, oRow.iMask, oPart.fResistance, iZones);
        }
        else if (oRow.iJoints == 1)
        {
            vTable[i].InitOneJoint(oPart.szName, oRow.iMask, oPart.fResistance, iZones, oPart.aJoints[0]);
        }
        else
        {
            vTable[i].InitTwoJoints(oPart.szName, oRow.iMask, oPart.fResistance, iZones, oPart.aJoints[0],
                                    oPart.aJoints[1]);
        }
    }
    return vTable;
}

using Tables = std::array<std::vector<TruckBodyPartDef>, 6>;

const Tables& GetTables()
{
    // Built once, by whichever call comes first; later calls return the same object.
    static const Tables s_aTables = []
    {
        // Needed only while the tables are built: the rows hold copies of the names and joints.
        const std::array<PartData, PART_COUNT> aParts = MakeParts();
        // The order has to be that of the TruckTypeEnum values, because the model number is used
        // directly as the index.
        return Tables{MakeTable(aParts, s_aCoe1), MakeTable(aParts, s_aCoe2), MakeTable(aParts, s_aCoe3),
                      MakeTable(aParts, s_aLn1),  MakeTable(aParts, s_aLn2),  MakeTable(aParts, s_aLn3)};
    }();
    return s_aTables;
}

} // namespace

// The rows belong to the static tables, so the caller must not free them. For a value that is no
// model the result is null and uCount is 0.
const TruckBodyPartDef* GetTruckBodyPartTable(int iModel, std::uint32_t& uCount)
{
    // Also serves as the range check: a count of 0 keeps the index below from being used.
    uCount = GetTruckBodyPartCount(iModel);
    return uCount != 0 ? GetTables()[static_cast<std::size_t>(iModel)].data() : nullptr;
}

std::uint32_t GetTruckBodyPartCount(int iModel)
{
    // Has to come before the cast, which would turn a negative model into a huge index.
    if (iModel < TruckTypeEnum::COE_1 || iModel > TruckTypeEnum::LN_3)
    {
        return 0;
    }
    return static_cast<std::uint32_t>(GetTables()[static_cast<std::size_t>(iModel)].size());
}
