#pragma once
// What the kit keeps of one tree model: its file name, its bounds, its collision capsules, the level-of-
// detail counts of its four geometry groups with the flags of the groups and billboards it has, its level-
// of-detail distances, its wind and its billboard description. The program fills it when it loads the tree
// and reads it when it places, culls and draws the tree's instances. Main thread only.

#include "Platform/SpeedTree/CExtents.h"
#include "Platform/SpeedTree/CStlAllocator.h"
#include "Platform/SpeedTree/CWind.h"
#include "Platform/SpeedTree/Vec3.h"

#include <array>
#include <cstdint>
#include <utility>

namespace SpeedTree
{

class CCore
{
public:
    // A capsule of the tree, in the tree's frame at scale 1: the segment between the two centres, widened
    // by the radius.
    struct SCollisionObject
    {
        Vec3 m_vCenter1;
        Vec3 m_vCenter2;
        float m_fRadius = 0.0f;
    };

    // The distances (the program's units) at which the tree's detail changes: full detail up to the high-
    // detail distance, fading out by the 3D end; billboards fading in from the billboard start, out by the
    // billboard end. The spans are the two fading stretches.
    struct SLodProfile
    {
        float m_fHighDetail = 0.0f;
        float m_f3dEnd = 0.0f;
        float m_fBillboardStart = 0.0f;
        float m_fBillboardEnd = 0.0f;
        bool m_bPresent = false;
        float m_f3dSpan = 0.0f;
        float m_fBillboardSpan = 0.0f;
    };

    // The tree's geometry as the kit sees it: the levels of detail of each group (branches, fronds, leaf
    // meshes, leaf cards).
    struct SGeometry
    {
        std::array<std::uint32_t, 4> m_auLodCounts{}; // groups 1 to 4
    };

    // The geometry and billboard kinds a tree may have, in the order of its presence flags.
    enum EPresence
    {
        PRESENCE_GROUP_1,
        PRESENCE_GROUP_2,
        PRESENCE_GROUP_4,
        PRESENCE_GROUP_3,
        PRESENCE_VERTICAL_BILLBOARDS,
        PRESENCE_HORIZONTAL_BILLBOARD,
        PRESENCE_COUNT
    };

    // The billboard images of a tree made without a tree file: how many, their texture rectangles (four
    // values each), the size of the vertical quad and the height of the horizontal one above the base.
    struct SBillboard
    {
        std::uint32_t m_uMaterialIndex = 0;
        std::uint32_t m_uImageCount = 0;
        float m_fWidth = 0.0f;
        float m_fTop = 0.0f;
        float m_fBottom = 0.0f;
        CList<std::array<float, 4>> m_vImages;
        float m_fHorizontalHeight = -1.0f;
    };

    CCore();
    virtual ~CCore();
    CCore(const CCore&) = delete;
    CCore& operator=(const CCore&) = delete;

    const char* GetFilename() const { return m_sFilename.c_str(); }
    void SetFilename(const char* szFilename) { m_sFilename = szFilename ? szFilename : ""; }

    const CExtents& GetExtents() const { return m_oExtents; }
    void SetExtents(const CExtents& oExtents) { m_oExtents = oExtents; }

    const CList<SCollisionObject>& GetCollisionObjects() const { return m_vCollisionObjects; }
    void SetCollisionObjects(CList<SCollisionObject> vObjects) { m_vCollisionObjects = std::move(vObjects); }

    const SGeometry& GetGeometry() const { return m_oGeometry; }
    SGeometry& GetGeometry() { return m_oGeometry; }

    bool IsPresent(EPresence ePresence) const { return m_abPresent[ePresence]; }
    void SetPresent(EPresence ePresence, bool bPresent) { m_abPresent[ePresence] = bPresent; }

    // Takes the profile when its four distances rise strictly and both spans are at least 0; false, and the
    // tree's profile as it was, otherwise.
    bool SetLodRange(const SLodProfile& oProfile);
    const SLodProfile& GetLodProfile() const { return m_oLodProfile; }

    CWind& GetWind() { return m_oWind; }
    const CWind& GetWind() const { return m_oWind; }

    SBillboard& GetBillboard() { return m_oBillboard; }
    const SBillboard& GetBillboard() const { return m_oBillboard; }

private:
    CString m_sFilename;
    CExtents m_oExtents;
    CList<SCollisionObject> m_vCollisionObjects;
    SGeometry m_oGeometry;
    std::array<bool, PRESENCE_COUNT> m_abPresent{};
    SLodProfile m_oLodProfile;
    CWind m_oWind;
    SBillboard m_oBillboard;
};

} // namespace SpeedTree
