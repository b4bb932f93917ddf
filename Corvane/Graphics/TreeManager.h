#pragma once
// The renderer's vegetation interface: a game that draws trees hands the renderer an implementation
// through the renderer description, and the renderer then owns it (a counted object) and destroys it when
// it shuts down. The renderer loads each level's forest into forest 0 once the level's actors exist, makes
// one static physics actor of the forest's capsules (GetCollisionShapes), advances the wind, culls the
// views and ends the forest's frame every frame (AdvanceWind, UpdateView, UpdateBillboards,
// InvalidateCulling) and unloads everything when the level goes (UnloadAll). A forest number names one of
// the forests Create made; the operations that take one answer a number out of range as each says,
// touching nothing. Main thread only.

#include "Corvane/Core/Intrusive.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Graphics/ForestDescription.h"
#include "Corvane/Graphics/RenderLayer.h"
#include "Corvane/Math/Matrix44.h"
#include "Corvane/Math/Vector3.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Core
{
class VirtualFile;
}

namespace Corvane::Physics
{
class PhysicalMaterial;
struct ShapeDesc;
} // namespace Corvane::Physics

namespace Corvane::Graphics
{

class EntityVertexShaderSetter;
class RenderEntity;

class TreeManager : public Core::Intrusive
{
public:
    // Twelve values of the first forest's wind, valid only when m_uValid is 1.
    struct WindState
    {
        std::array<float, 12> m_afValues{};
        std::uint8_t m_uValid = 0;
    };

    // Prepares uForestCount forests: 0; CV_E_FAILED for none (the engine's part; an implementation runs
    // it first and then makes its forests).
    virtual int Create(std::uint32_t uForestCount);
    // Unloads everything and destroys the forests; the renderer calls it once, before it drops the manager.
    virtual void Destroy() = 0;
    // Drops every tree file and unloads every forest; the forests stay, ready for the next level.
    virtual void UnloadAll() = 0;
    virtual bool HasTreeFile(const Core::VirtualPath& oPath) const = 0;
    // Reads a tree file (from pFile when given, else from the file system): 0, or a failure code.
    virtual int LoadTreeFile(const Core::VirtualPath& oPath, Core::VirtualFile* pFile) = 0;
    // 0, or a failure code (also for a bad forest number).
    virtual int LoadForest(std::uint32_t uForest, const ForestDescription& oDescription) = 0;
    // False for a bad forest number.
    virtual bool IsForestReady(std::uint32_t uForest) const = 0;
    // The base tree of that file name, by exact bytes; -1 when there is none or the number is bad.
    virtual int FindBaseTree(std::uint32_t uForest, const char* szName) const = 0;
    // 0, or a failure code for a bad forest number, a bad base-tree index or instances refused.
    virtual int AddTreeInstances(std::uint32_t uForest, std::uint32_t uBaseTree,
                                 const std::vector<TreeInstanceDesc>& vInstances) = 0;
    virtual int RemoveTreeInstances(std::uint32_t uForest, std::uint32_t uBaseTree,
                                    const std::vector<TreeInstanceDesc>& vInstances) = 0;
    virtual int MoveTreeInstance(std::uint32_t uForest, std::uint32_t uBaseTree, const TreeInstanceDesc& oOld,
                                 const TreeInstanceDesc& oNew) = 0;
    // Culls view uView, seen from the camera position set last, and chooses its levels of detail, those
    // of view uLodView's camera. oView takes the world into the camera's frame, oProjection that frame to
    // clip space (all zeros: none, the view culls by distance alone).
    virtual void UpdateView(std::uint32_t uForest, std::uint32_t uView, std::uint32_t uLodView,
                            const Math::Matrix44& oView, const Math::Matrix44& oProjection, float fNear,
                            float fFar) = 0;
    virtual void UpdateBillboards(std::uint32_t uForest) = 0;
    // Ends the frame of every loaded forest.
    virtual void InvalidateCulling() = 0;
    // Advances every loaded forest's wind to fTime (s since its forest loaded), then ends its frame.
    virtual void AdvanceWind(float fTime) = 0;
    // Appends the capsules of the forest's trees (world frame), each with the tag; the caller owns them.
    virtual void GetCollisionShapes(std::uint32_t uForest, std::vector<Physics::ShapeDesc>& vShapes,
                                    std::uint32_t uTag) const = 0;
    virtual void GetWindState(WindState& oState) const = 0;
    virtual void SetWindIntensity(float fIntensity) = 0;
    virtual void SetWindDirection(float fX, float fY, float fZ) = 0;
    // The distances at which tree detail changes (the program's units) and the share of instances that
    // get billboards (0 to 1).
    virtual void SetLodRange(float fHighDetail, float f3dEnd, float fBillboardStart, float fBillboardEnd,
                             float fDensity) = 0;
    // The surface of the forest's capsules; null: none.
    virtual void SetCollisionMaterial(const Physics::PhysicalMaterial* pMaterial) = 0;
    virtual void SetTreeAmbient(const Core::VirtualPath& oPath, float fRed, float fGreen, float fBlue,
                                float fAlpha) = 0;
    virtual Core::StrongPtr<RenderEntity> CreateRenderEntity() = 0;
    // What each tree instance of the forest was drawn as in view uView, one text per instance, from the
    // view's draws; none by default (a manager that keeps no instances).
    virtual void DescribeDraws(std::uint32_t uForest, std::uint32_t uView,
                               const std::vector<RenderLayer::Draw>& vDraws,
                               std::vector<std::string>& vDrawn) const;

    // The makers of the shader setters of the tree manager's three kinds of entries (tree geometry, leaf
    // cards, billboards), set by the implementation's Create; the renderer makes one setter of each when it
    // takes the tree manager and owns it. Null: that kind's entries are drawn without one.
    using ShaderSetterCreator = EntityVertexShaderSetter* (*)();
    static ShaderSetterCreator s_pTreeGeomShaderSetterCreator;
    static ShaderSetterCreator s_pLeafCardShaderSetterCreator;
    static ShaderSetterCreator s_pBillboardShaderSetterCreator;

    // When off, the tree manager's render entities draw nothing; on at first.
    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    bool IsEnabled() const { return m_bEnabled; }

    // The eye (world) of the view the renderer updates next; the origin until set.
    void SetCameraPosition(const Math::Vector3& vPosition) { m_vCameraPosition = vPosition; }
    const Math::Vector3& GetCameraPosition() const { return m_vCameraPosition; }

private:
    Math::Vector3 m_vCameraPosition;
    bool m_bEnabled = true;
};

} // namespace Corvane::Graphics
