/*
 * Finds the body parts and cab of one truck model on its mesh and switches them between variants.
 * Build clears the record, matches the model's shape with its part table, builds the parts in
 * order and then the cab. The part count it leaves bounds the later loops over parts. SetCabCode
 * and SetVisible change the stored state first and then bring the nodes into line with it.
 */
#include "Sources/Garage/TruckDisplay.h"

#include "Corvane/Core/StringId.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Qel/QelUtils.h"
#include "Sources/Truck/TruckModelShape.h"
#include "Sources/TruckBody/TruckBodyPartTables.h"

#include <algorithm>
#include <utility>

using namespace Corvane;

void TruckDisplay::Clear()
{
    for (TruckPartMeshes& oPart : m_aParts)
    {
        oPart = TruckPartMeshes();
    }
    m_oCab = Cab();
    m_iPartCount = 0;
}

int TruckDisplay::Build(Graphics::GraphNode* pRoot, int iModel, int iCode)
{
    Clear();
    const TruckModelShape* pShape = GetTruckModelShape(iModel);
    std::uint32_t uRows = 0;
    const TruckBodyPartDef* pTable = GetTruckBodyPartTable(iModel, uRows);
    if (pShape == nullptr || pTable == nullptr)
    {
        return 0;
    }
    // The smallest of the three limits wins, so no index leaves the table or the slots: a shape
    // with 12 parts and a table of 10 rows builds 10.
    const int iCount = std::min({pShape->m_iPartCount, static_cast<int>(uRows), s_iPartSlots});
    for (int iPart = 0; iPart < iCount; ++iPart)
    {
        if (const int iResult = m_aParts[iPart].Build(pTable[iPart], pRoot, iCode))
        {
            return iResult;
        }
        // Counted only after success: if part 3 fails, the count stays 3 and later switches reach
        // parts 0 to 2.
        m_iPartCount = iPart + 1;
        if (m_bEditorLook)
        {
            ShowPart(m_aParts[iPart]);
        }
    }
    BuildCab(pRoot, pShape->m_bTwoCabs, iCode);
    return 0;
}

void TruckDisplay::BuildCab(Graphics::GraphNode* pRoot, bool bTwoCabs, int iCode)
{
    const bool bVariantB = iCode == TruckPartMeshes::s_iCodeB;
    m_oCab.m_iVariantMask = bTwoCabs ? 49 : 1;
    m_oCab.m_iBodyCode = iCode;
    m_oCab.m_bVisible = true;
    if (bTwoCabs)
    {
        m_oCab.m_pActive = pRoot->Find(Core::StringId(bVariantB ? "B_Cab" : "A_Cab"));
        m_oCab.m_pOther = pRoot->Find(Core::StringId(bVariantB ? "A_Cab" : "B_Cab"));
    }
    else
    {
        m_oCab.m_pActive = pRoot->Find(Core::StringId("Cab"));
    }
    ShowCab();
}

void TruckDisplay::ShowCab() const
{
    QelUtils::SetModelVisible(m_oCab.m_pActive, m_oCab.m_bVisible);
    QelUtils::SetModelVisible(m_oCab.m_pOther, false);
}

void TruckDisplay::ShowPart(const TruckPartMeshes& oPart) const
{
    oPart.Refresh();
    // Must follow Refresh, which hides the clean mesh of a variant 17 part under code 33; this
    // shows it again if the part is visible.
    if (m_bEditorLook && oPart.m_apActive[2] != nullptr)
    {
        QelUtils::SetModelVisible(oPart.m_apActive[0], oPart.m_bVisible);
    }
}

void TruckDisplay::SetVisible(bool bVisible)
{
    for (int iPart = 0; iPart < m_iPartCount; ++iPart)
    {
        m_aParts[iPart].m_bVisible = bVisible;
        ShowPart(m_aParts[iPart]);
    }
    m_oCab.m_bVisible = bVisible;
    ShowCab();
}

int TruckDisplay::GetCabCode() const
{
    return m_iPartCount > 0 ? m_aParts[0].m_iBodyCode : 0;
}

bool TruckDisplay::IsOtherCabCode(int iCode) const
{
    const int iCurrent = GetCabCode();
    return (iCode == TruckPartMeshes::s_iCodeA && iCurrent == TruckPartMeshes::s_iCodeB) ||
           (iCode == TruckPartMeshes::s_iCodeB && iCurrent == TruckPartMeshes::s_iCodeA);
}

void TruckDisplay::SetCabCode(int iCode)
{
    for (int iPart = 0; iPart < m_iPartCount; ++iPart)
    {
        SetPartCode(iPart, iCode);
    }
    // The cab's nodes already match this code, and another swap would bring up the wrong cab.
    if (iCode == m_oCab.m_iBodyCode)
    {
        return;
    }
    if (iCode == TruckPartMeshes::s_iCodeA || iCode == TruckPartMeshes::s_iCodeB)
    {
        if (m_oCab.m_iVariantMask == 49)
        {
            // Only a model with two cabs trades nodes; a single cab keeps its node and just
            // records the new code.
            std::swap(m_oCab.m_pActive, m_oCab.m_pOther);
        }
        m_oCab.m_iBodyCode = iCode;
    }
    ShowCab();
}

void TruckDisplay::SetPartCode(int iPart, int iCode)
{
    m_aParts[iPart].SetBodyCode(iCode);
    if (m_bEditorLook)
    {
        ShowPart(m_aParts[iPart]);
    }
}
