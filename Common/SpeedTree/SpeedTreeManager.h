#pragma once
// The game's tree manager: the engine renderer loads, updates and draws every forest of a level through
// it. The engine class makes it while the renderer is configured (Create with one forest) and hands it
// over; the renderer owns it and destroys it at shut-down. It keeps the four vertex declarations of the
// tree files' and billboards' vertices, its forests (ForestState), one reader per loaded tree file by path
// (byte order, no case folding), the level-of-detail profile and billboard density the trees take when they
// load, and the collision material of the forests' capsules. Main thread only.
//
// Every allocation of the tree kit goes through the engine's aligned allocator (memory category 37).

#include "Common/SpeedTree/ForestState.h"
#include "Common/SpeedTree/TreeFileReader.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/TreeManager.h"
#include "Corvane/Graphics/VertexDeclaration.h"
#include "Platform/SpeedTree/CCore.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SpeedTreeManager : public Corvane::Graphics::TreeManager
{
public:
    // The memory category of the kit's blocks.
    static constexpr int s_iKitMemoryCategory = 37;

    // The vertex declarations, in the order Create makes them.
    enum Declaration
    {
        E_DECLARATION_TREE_GEOMETRY_A, // 48 bytes
        E_DECLARATION_TREE_GEOMETRY_B, // 52 bytes
        E_DECLARATION_LEAF_CARDS,      // 48 bytes
        E_DECLARATION_BILLBOARDS,      // 20 bytes
        E_DECLARATION_COUNT
    };

    SpeedTreeManager();
    ~SpeedTreeManager() override;

    // The declarations, the level-of-detail profile (250, 800, 1000, 1200) and the forests: 0, or the first
    // failure (the forests made so far stay).
    int Create(std::uint32_t uForestCount) override;
    void Destroy() override;
    void UnloadAll() override;
    bool HasTreeFile(const Corvane::Core::VirtualPath& oPath) const override;
    // 0; the content reader's code when the file is refused (reported), 0x10000 when it cannot be opened.
    // A path that has a reader already keeps it.
    int LoadTreeFile(const Corvane::Core::VirtualPath& oPath, Corvane::Core::VirtualFile* pFile) override;
    int LoadForest(std::uint32_t uForest, const Corvane::Graphics::ForestDescription& oDescription) override;
    bool IsForestReady(std::uint32_t uForest) const override;
    int FindBaseTree(std::uint32_t uForest, const char* szName) const override;
    int AddTreeInstances(std::uint32_t uForest, std::uint32_t uBaseTree,
                         const std::vector<Corvane::Graphics::TreeInstanceDesc>& vInstances) override;
    int RemoveTreeInstances(std::uint32_t uForest, std::uint32_t uBaseTree,
                            const std::vector<Corvane::Graphics::TreeInstanceDesc>& vInstances) override;
    int MoveTreeInstance(std::uint32_t uForest, std::uint32_t uBaseTree,
                         const Corvane::Graphics::TreeInstanceDesc& oOld,
                         const Corvane::Graphics::TreeInstanceDesc& oNew) override;
    void UpdateView(std::uint32_t uForest, std::uint32_t uView, std::uint32_t uLodView,
                    const Corvane::Math::Matrix44& oView, const Corvane::Math::Matrix44& oProjection,
                    float fNear, float fFar) override;
    // The forest's billboard slots and buffers (ForestState::UpdateBillboards); a bad number is ignored.
    void UpdateBillboards(std::uint32_t uForest) override;
    void InvalidateCulling() override;
    void AdvanceWind(float fTime) override;
    // Nothing for a bad forest number.
    void GetCollisionShapes(std::uint32_t uForest, std::vector<Corvane::Physics::ShapeDesc>& vShapes,
                            std::uint32_t uTag) const override;
    // Of the first forest's own wind, when it is loaded.
    void GetWindState(WindState& oState) const override;
    void SetWindIntensity(float fIntensity) override;
    void SetWindDirection(float fX, float fY, float fZ) override;
    // The profile of the trees that load from now on; the density (kept within 0 and 1) gives the interval
    // between instances with billboards, the integer part of 1 / density (0 for a density of 0).
    void SetLodRange(float fHighDetail, float f3dEnd, float fBillboardStart, float fBillboardEnd,
                     float fDensity) override;
    void SetCollisionMaterial(const Corvane::Physics::PhysicalMaterial* pMaterial) override;
    // "ForestAmbient" into the filled materials of the tree file's lists 2 and 3; nothing for a path
    // without a reader.
    void SetTreeAmbient(const Corvane::Core::VirtualPath& oPath, float fRed, float fGreen, float fBlue,
                        float fAlpha) override;
    void DescribeDraws(std::uint32_t uForest, std::uint32_t uView,
                       const std::vector<Corvane::Graphics::RenderLayer::Draw>& vDraws,
                       std::vector<std::string>& vDrawn) const override;
    Corvane::Core::StrongPtr<Corvane::Graphics::RenderEntity> CreateRenderEntity() override;

    std::uint32_t GetForestCount() const { return static_cast<std::uint32_t>(m_vForests.size()); }
    // Null for a bad number.
    ForestState* GetForest(std::uint32_t uForest) const;
    const Corvane::Core::StrongPtr<Corvane::Graphics::VertexDeclaration>&
    GetDeclaration(Declaration eDeclaration) const
    {
        return m_apDeclarations[eDeclaration];
    }
    // The tree file of the path; null without one.
    TreeFileReader* FindTreeFile(const std::string& sPath) const;
    const SpeedTree::CCore::SLodProfile& GetLodProfile() const { return m_oLodProfile; }
    std::uint32_t GetBillboardDensityInterval() const { return m_uBillboardDensityInterval; }
    const Corvane::Physics::PhysicalMaterial* GetCollisionMaterial() const { return m_pCollisionMaterial; }

private:
    int CreateDeclarations();

    std::array<Corvane::Core::StrongPtr<Corvane::Graphics::VertexDeclaration>, E_DECLARATION_COUNT>
        m_apDeclarations;
    std::vector<std::unique_ptr<ForestState>> m_vForests;
    std::map<std::string, Corvane::Core::StrongPtr<TreeFileReader>> m_xTreeFiles;
    SpeedTree::CCore::SLodProfile m_oLodProfile;
    std::uint32_t m_uBillboardDensityInterval = 1;
    const Corvane::Physics::PhysicalMaterial* m_pCollisionMaterial = nullptr;
};
