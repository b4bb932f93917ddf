/*
 * Resolves one body part's meshes by name and decides which of them is seen. Build picks the name
 * prefixes from the variant mask and body code, and SetBodyCode later swaps the two mesh sets
 * instead of searching again. Both rely on ShowsClean, so mask, code and visible flag must be set
 * before the nodes are updated.
 */
#include "Sources/Garage/TruckPartMeshes.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Qel/QelUtils.h"
#include "Sources/TruckBody/TruckBodyPartDef.h"

#include <utility>

using namespace Corvane;

namespace
{

// Each mesh name is the stem plus a suffix: stem "A_Door" looks for "A_Door_Clean",
// "A_Door_Damage" and "A_Door_Break", stored at indexes 0, 1 and 2.
void FindLooks(Graphics::GraphNode* pDummy, const std::string& sStem, Graphics::GraphNode* (&apOut)[3])
{
    static const char* const s_aszLooks[3] = {"_Clean", "_Damage", "_Break"};
    for (int iLook = 0; iLook < 3; ++iLook)
    {
        apOut[iLook] = pDummy->Find(Core::StringId(sStem + s_aszLooks[iLook]));
    }
}

} // namespace

int TruckPartMeshes::Build(const TruckBodyPartDef& oDef, Graphics::GraphNode* pRoot, int iCode)
{
    *this = TruckPartMeshes();
    if ((iCode != s_iCodeA && iCode != s_iCodeB) || pRoot == nullptr)
    {
        return CV_E_FAILED;
    }
    m_sName = oDef.m_sName;
    m_iVariantMask = oDef.m_iVariantMask;
    m_iBodyCode = iCode;
    m_bVisible = true;
    m_pDummy = pRoot->Find(Core::StringId("Dummy_" + m_sName));
    if (m_pDummy == nullptr)
    {
        return CV_E_FAILED;
    }
    switch (m_iVariantMask)
    {
    case TruckBodyPartDef::s_iSingleVariant:
        FindLooks(m_pDummy, m_sName, m_apActive);
        break;
    case TruckBodyPartDef::s_iVariantA:
        FindLooks(m_pDummy, "A_" + m_sName, m_apActive);
        // A part of variant A alone starts invisible under code 33.
        m_bVisible = iCode != s_iCodeB;
        break;
    case TruckBodyPartDef::s_iVariantB:
        FindLooks(m_pDummy, "B_" + m_sName, m_apActive);
        m_bVisible = iCode != s_iCodeA;
        break;
    case TruckBodyPartDef::s_iBothVariants:
        FindLooks(m_pDummy, (iCode == s_iCodeA ? "A_" : "B_") + m_sName, m_apActive);
        FindLooks(m_pDummy, (iCode == s_iCodeA ? "B_" : "A_") + m_sName, m_apOther);
        break;
    default:
        return CV_E_FAILED;
    }
    Refresh();
    return 0;
}

void TruckPartMeshes::SetBodyCode(int iCode)
{
    // Returning here keeps a repeated code from swapping the sets back to the wrong variant.
    if (iCode == m_iBodyCode)
    {
        return;
    }
    if (iCode == s_iCodeA || iCode == s_iCodeB)
    {
        if (m_iVariantMask == TruckBodyPartDef::s_iBothVariants)
        {
            std::swap(m_apActive, m_apOther);
        }
        // Stored before ShowsClean is asked below, because that compares the mask with this code.
        m_iBodyCode = iCode;
    }
    QelUtils::SetModelVisible(m_apActive[0], ShowsClean());
    QelUtils::SetModelVisible(m_apOther[0], false);
}

void TruckPartMeshes::Refresh() const
{
    QelUtils::SetModelVisible(m_apActive[0], ShowsClean());
    for (int iLook = 0; iLook < 3; ++iLook)
    {
        if (iLook > 0)
        {
            QelUtils::SetModelVisible(m_apActive[iLook], false);
        }
        QelUtils::SetModelVisible(m_apOther[iLook], false);
    }
}

bool TruckPartMeshes::ShowsClean() const
{
    // Masks 1 and 49 fit either code; otherwise the mask must equal the code, so mask 17 shows
    // under 17 and hides under 33.
    return m_bVisible &&
           (m_iVariantMask == TruckBodyPartDef::s_iSingleVariant ||
            m_iVariantMask == TruckBodyPartDef::s_iBothVariants || m_iVariantMask == m_iBodyCode);
}
