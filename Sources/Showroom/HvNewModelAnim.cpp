/*
 * Adds two things to the base car model: exchangeable wheel sets and a second paint. LoadModel and
 * AddPart run the base step first, then search the part node it appended and gather wheel nodes
 * and paint materials into lists. SetWheelSet, SetColour and SetVisible work on those lists, so
 * they affect only what was gathered before. The chosen wheel set is remembered, because
 * SetVisible has to apply it again.
 */
#include "Sources/Showroom/HvNewModelAnim.h"

#include "Common/Racing/Helpers/SceneHelpers.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Qel/QelUtils.h"
#include "Sources/Showroom/HvShowRoomWheels.h"
#include "Sources/Showroom/HvVehicle.h"

using namespace Corvane;

namespace
{

constexpr int s_iPaintedRaceWheel = 2;     // the race wheel whose paint takes the finishes
constexpr int s_iPaintedShowroomWheel = 3; // the showroom wheel that takes the second paint

} // namespace

int HvNewModelAnim::Init()
{
    // Emptied before the base Init, not after it, so that whatever is gathered or set during that
    // call is kept. AddPart only appends, so without this a second Init would leave old nodes in
    // the lists.
    m_lMetallicWheelMaterials.clear();
    m_vShowroomWheelNodes.clear();
    m_vRaceWheelNodes.clear();
    m_lSecondaryPaintMaterials.clear();
    m_pSecondaryInterpolator = nullptr;
    if (const int iResult = HvCarModelAnim::Init())
    {
        return iResult;
    }
    // The pointer was set to null above, so Init succeeds only if SetSecondaryInterpolator was
    // called with an interpolator during the base Init.
    return m_pSecondaryInterpolator ? CV_OK : CV_E_FAILED;
}

int HvNewModelAnim::LoadModel(GameServices::Actor& oActor)
{
    if (const int iResult = HvCarModelAnim::LoadModel(oActor))
    {
        return iResult;
    }
    // The body must be the first and only part at this point, which is why index 0 is used below.
    if (m_vPartNodes.size() != 1)
    {
        return CV_E_FAILED;
    }
    CollectNamed(m_vPartNodes[0],
                 {"K220_50_117", "K220_50_69", "K220_50_68", "K220_50_67", "K220_50_66", "K220_50_65",
                  "K220_50_64", "K220_50_63", "K220_50_62", "K220_50_61", "K220_50_60", "K220_50_59",
                  "K220_50_58", "K220_50_57"},
                 "TRUCKPAINTMASK", false, m_lPaintMaterials);
    CollectNamed(m_vPartNodes[0], {"K220_50_105", "K220_50_71"}, "TRUCKPAINTMASK", false,
                 m_lSecondaryPaintMaterials);
    return CV_OK;
}

int HvNewModelAnim::AddPart(GameServices::Actor& oActor)
{
    if (const int iResult = HvCarModelAnim::AddPart(oActor))
    {
        return iResult;
    }
    // The body takes slot 0, so an added part makes at least two; the newest is the last.
    if (m_vPartNodes.size() < 2)
    {
        return CV_E_FAILED;
    }
    Graphics::GraphNode* pPart = m_vPartNodes.back();
    for (int i = 0; i < HvShowRoomWheels::s_iPairCount; ++i)
    {
        // A wheel missing from this part is skipped without an error. The lists hold only the
        // wheels found, so a position in them need not equal i.
        if (Graphics::GraphNode* pShowroom =
                pPart->Find(Core::StringId(HvShowRoomWheels::ShowroomWheelName(i).c_str())))
        {
            m_vShowroomWheelNodes.push_back(pShowroom);
            if (i == s_iPaintedShowroomWheel)
            {
                // This wheel shares the list of the body's second paint, so SetColour recolours
                // both together.
                MakeMeshMaterialsUnique(pShowroom, Core::StringId("TRUCKPAINTMASK"),
                                        m_lSecondaryPaintMaterials, true, -1);
            }
        }
        if (Graphics::GraphNode* pRace = pPart->Find(Core::StringId(HvShowRoomWheels::RaceWheelName(i))))
        {
            m_vRaceWheelNodes.push_back(pRace);
            if (i == s_iPaintedRaceWheel)
            {
                // Kept apart from the paint lists: these materials take the wheel set's finish in
                // SetWheelSet, not the car's colour.
                MakeMeshMaterialsUnique(pRace, Core::StringId("METALLICCARPAINT"), m_lMetallicWheelMaterials,
                                        true, -1);
            }
        }
    }
    CollectNamed(pPart, {"K220_50_110", "K220_50_82", "K220_50_70"}, "TRUCKPAINTMASK", true,
                 m_lSecondaryPaintMaterials);
    return CV_OK;
}

void HvNewModelAnim::SetWheelSet(int iSet)
{
    for (Graphics::GraphNode* pNode : m_vShowroomWheelNodes)
    {
        QelUtils::SetModelVisible(pNode, iSet == 0);
    }
    for (Graphics::GraphNode* pNode : m_vRaceWheelNodes)
    {
        // Sets 1 and 2 show the same race wheels and differ only by the finish applied below; a
        // set other than 0, 1 or 2 shows no wheels of either list.
        QelUtils::SetModelVisible(pNode, iSet == 1 || iSet == 2);
    }
    HvShowRoomWheels::ApplyFinish(iSet, m_lMetallicWheelMaterials, m_pOwner->m_xChromeBrushTexture,
                                  m_pOwner->m_xReflectionBlurTexture);
    m_iWheelSet = iSet;
}

void HvNewModelAnim::SetColour(int iIndex)
{
    HvCarModelAnim::SetColour(iIndex);
    // The same colour index picks from both interpolators, so the two paints change as a pair.
    PaintFrom(m_pSecondaryInterpolator, iIndex, m_lSecondaryPaintMaterials);
}

void HvNewModelAnim::SetVisible(bool bVisible)
{
    HvCarModelAnim::SetVisible(bVisible);
    // Hiding ends here, as the loops below would show the chosen wheels of a hidden car again.
    // When showing, they run after the base call so that the wheel set has the last word.
    if (!bVisible)
    {
        return;
    }
    for (Graphics::GraphNode* pNode : m_vShowroomWheelNodes)
    {
        QelUtils::SetModelVisible(pNode, m_iWheelSet == 0);
    }
    for (Graphics::GraphNode* pNode : m_vRaceWheelNodes)
    {
        QelUtils::SetModelVisible(pNode, m_iWheelSet == 1 || m_iWheelSet == 2);
    }
}

void HvNewModelAnim::SetSecondaryInterpolator(RcMaterialInterpolator* pInterpolator)
{
    // The first interpolator given stays and later ones are ignored until Init sets the pointer
    // back to null.
    if (m_pSecondaryInterpolator == nullptr)
    {
        m_pSecondaryInterpolator = pInterpolator;
    }
}
