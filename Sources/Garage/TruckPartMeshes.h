#pragma once
// The look of one body part of a truck shown outside a race: its Dummy_ node and the clean, damaged and
// broken meshes of the cab variant in use (and of the other variant, for a part that has both). A plain
// record of the garage and editor truck components; the nodes belong to the truck's model.

#include <string>

struct TruckBodyPartDef;

namespace Corvane::Graphics
{
class GraphNode;
}

struct TruckPartMeshes
{
    static constexpr int s_iCodeA = 17; // cab variant A shown
    static constexpr int s_iCodeB = 33; // cab variant B shown

    // Finds the part's nodes below the model root for body code iCode (17 or 33) and shows its clean look
    // when the variant has the part; 0x10000 for another code, a null root, a missing Dummy_ node or a
    // variant mask that is none of 1, 17, 33 and 49 (the record then stays cleared or part filled).
    int Build(const TruckBodyPartDef& oDef, Corvane::Graphics::GraphNode* pRoot, int iCode);
    // Switches the part to cab variant iCode (17 or 33; any other code only refreshes the look).
    void SetBodyCode(int iCode);
    // The clean mesh in use shown by the rule below, every other mesh of the part hidden.
    void Refresh() const;
    // Whether the clean mesh in use is to be shown: the part is visible and its variant has it.
    bool ShowsClean() const;

    Corvane::Graphics::GraphNode* m_pDummy = nullptr;
    Corvane::Graphics::GraphNode* m_apActive[3] = {}; // clean, damage, break of the variant in use
    Corvane::Graphics::GraphNode* m_apOther[3] = {};  // the same of the other variant (mask 49 only)
    std::string m_sName;
    int m_iBodyCode = 0;
    int m_iVariantMask = 0;
    bool m_bVisible = false;
};
