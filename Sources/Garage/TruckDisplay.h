#pragma once
// The body parts and cab of one truck model shown outside a race, found on the model's mesh from its
// body-part table and shape: the record the garage truck and the editor's tuning and paint trucks keep and
// switch. A plain record of those components; the nodes belong to the model.

#include "Sources/Garage/TruckPartMeshes.h"

namespace Corvane::Graphics
{
class GraphNode;
}

class TruckDisplay
{
public:
    static constexpr int s_iPartSlots = 40;

    // bEditorLook: a part that has a break mesh shows its clean mesh by its visible flag alone, so that a
    // designer sees every part of the model whatever the cab variant.
    explicit TruckDisplay(bool bEditorLook = false) : m_bEditorLook(bEditorLook) {}

    // Every part and the cab forgotten (nothing is shown or hidden).
    void Clear();
    // The model's parts in table order in body code iCode, then its cab; the first part that fails returns
    // its code (later parts stay unbuilt, the cab too). A value that is no model builds nothing: 0.
    int Build(Corvane::Graphics::GraphNode* pRoot, int iModel, int iCode);
    // Every part and the cab shown or hidden.
    void SetVisible(bool bVisible);
    // The body code of the first part; 0 without parts.
    int GetCabCode() const;
    // Whether iCode is the cab variant (17 or 33) not shown now.
    bool IsOtherCabCode(int iCode) const;
    // Every part and the cab switched to cab variant iCode.
    void SetCabCode(int iCode);
    // Part iPart (below the part count) switched to cab variant iCode.
    void SetPartCode(int iPart, int iCode);

    int GetPartCount() const { return m_iPartCount; }
    const TruckPartMeshes& GetPart(int iPart) const { return m_aParts[iPart]; }
    TruckPartMeshes& EditPart(int iPart) { return m_aParts[iPart]; }

private:
    // The cab's nodes: the one shown and, on a model with two cabs, the other.
    struct Cab
    {
        Corvane::Graphics::GraphNode* m_pActive = nullptr;
        Corvane::Graphics::GraphNode* m_pOther = nullptr;
        int m_iVariantMask = 0; // 1: one cab for both variants; 49: "A_Cab" and "B_Cab"
        int m_iBodyCode = 0;
        bool m_bVisible = false;
    };

    void BuildCab(Corvane::Graphics::GraphNode* pRoot, bool bTwoCabs, int iCode);
    void ShowCab() const;
    void ShowPart(const TruckPartMeshes& oPart) const;

    bool m_bEditorLook;
    int m_iPartCount = 0;
    TruckPartMeshes m_aParts[s_iPartSlots];
    Cab m_oCab;
};
