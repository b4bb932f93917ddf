/*
 * Runs the forests behind the engine's tree interface and supplies what they share: vertex
 * declarations, tree file readers, the level-of-detail profile and the kit's memory. Create has to
 * come first, since the readers are built from its declarations and the forest numbers index the
 * list it fills. Calls for one forest check the number and pass the work on to its ForestState;
 * calls without a number loop over the forests, some skipping those not loaded. UnloadAll empties
 * the forests but keeps them, while Destroy drops them as well.
 */
#include "Common/SpeedTree/SpeedTreeManager.h"

#include "Common/SpeedTree/BillboardShaderSetter.h"
#include "Common/SpeedTree/LeafCardShaderSetter.h"
#include "Common/SpeedTree/TreeDrawRecord.h"
#include "Common/SpeedTree/TreeGeomShaderSetter.h"
#include "Common/SpeedTree/TreeRenderEntity.h"
#include "Corvane/Core/ClassRegistry.h"
#include "Corvane/Core/DataCheckScope.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/Memory.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/VirtualFile.h"
#include "Corvane/Graphics/VideoDevice.h"
#include "Corvane/Math/Vector4.h"
#include "Corvane/Physics/ShapeDesc.h"
#include "Platform/SpeedTree/CAllocator.h"
#include "Platform/SpeedTree/CAllocatorInterface.h"

#include <algorithm>
#include <climits>
#include <cmath>

using namespace Corvane;

namespace
{

using Element = Graphics::VertexDeclaration::Element;
using Graphics::VertexDeclaration;

// Hands the kit's blocks to the engine's aligned allocator, from program start; the object only lets the
// kit go when the program ends.
class KitAllocator : public SpeedTree::CAllocator
{
public:
    // Raises the alignment to at least 16 bytes: a request for 4 gets 16, one for 64 stays 64.
    // Blocks made here have to go back through Free below, which is the matching call of the same
    // engine allocator.
    void* Alloc(std::size_t uSize, std::size_t uAlignment) override
    {
        return Core::Memory::AllocAlignedInfo(uSize, std::max<std::size_t>(uAlignment, 16),
                                              SpeedTreeManager::s_iKitMemoryCategory, __FILE__, __LINE__);
    }
    void Free(void* pBlock) override { Core::Memory::FreeAlignedInfo(pBlock); }
};

// Has to stand before the interface object that takes its address: within one source file globals
// are constructed from top to bottom and destroyed in reverse, so the allocator is there for the
// interface's whole life.
KitAllocator g_oKitAllocator;
const SpeedTree::CAllocatorInterface g_oKitAllocatorInterface(&g_oKitAllocator);

// The tree files' and billboards' vertex layouts, as the files store them.
const Element s_aTreeGeometryA[] = {
    {0, VertexDeclaration::E_DECLTYPE_FLOAT3, VertexDeclaration::E_DECLUSAGE_POSITION, 0},
    {12, VertexDeclaration::E_DECLTYPE_FLOAT16_4, VertexDeclaration::E_DECLUSAGE_NORMAL, 0},
    {20, VertexDeclaration::E_DECLTYPE_UBYTE4N, VertexDeclaration::E_DECLUSAGE_TANGENT, 0},
    {24, VertexDeclaration::E_DECLTYPE_FLOAT16_2, VertexDeclaration::E_DECLUSAGE_TEXCOORD, 0},
    {28, VertexDeclaration::E_DECLTYPE_FLOAT4, VertexDeclaration::E_DECLUSAGE_TEXCOORD, 1},
    {44, VertexDeclaration::E_DECLTYPE_UBYTE4, VertexDeclaration::E_DECLUSAGE_TEXCOORD, 2},
    VertexDeclaration::s_oEnd};
// Differs from the first layout in texture coordinate 0, which has four half floats in place of
// two. That adds 4 bytes, so the elements after it start at 32 and 48 where the first layout has
// 28 and 44.
const Element s_aTreeGeometryB[] = {
    {0, VertexDeclaration::E_DECLTYPE_FLOAT3, VertexDeclaration::E_DECLUSAGE_POSITION, 0},
    {12, VertexDeclaration::E_DECLTYPE_FLOAT16_4, VertexDeclaration::E_DECLUSAGE_NORMAL, 0},
    {20, VertexDeclaration::E_DECLTYPE_UBYTE4N, VertexDeclaration::E_DECLUSAGE_TANGENT, 0},
    {24, VertexDeclaration::E_DECLTYPE_FLOAT16_4, VertexDeclaration::E_DECLUSAGE_TEXCOORD, 0},
    {32, VertexDeclaration::E_DECLTYPE_FLOAT4, VertexDeclaration::E_DECLUSAGE_TEXCOORD, 1},
    {48, VertexDeclaration::E_DECLTYPE_UBYTE4, VertexDeclaration::E_DECLUSAGE_TEXCOORD, 2},
    VertexDeclaration::s_oEnd};
// One position and two single floats: 12 + 4 + 4 = 20 bytes per vertex.
const Element s_aBillboards[] = {
    {0, VertexDeclaration::E_DECLTYPE_FLOAT3, VertexDeclaration::E_DECLUSAGE_POSITION, 0},
    {12, VertexDeclaration::E_DECLTYPE_FLOAT1, VertexDeclaration::E_DECLUSAGE_TEXCOORD, 0},
    {16, VertexDeclaration::E_DECLTYPE_FLOAT1, VertexDeclaration::E_DECLUSAGE_TEXCOORD, 1},
    VertexDeclaration::s_oEnd};

// Per declaration: its elements and the device's count (the 52-byte layout takes 2).
struct DeclarationRow
{
    // Points to a static table closed by s_oEnd; the row itself holds no element count.
    const Element* pElements;
    std::uint32_t uCount;
};
// Indexed by SpeedTreeManager::Declaration, so the rows have to keep the order of that enum. The
// leaf cards, third, share the first layout's table but still get a declaration object of their
// own.
const DeclarationRow s_aDeclarations[SpeedTreeManager::E_DECLARATION_COUNT] = {
    {s_aTreeGeometryA, 1}, {s_aTreeGeometryB, 2}, {s_aTreeGeometryA, 1}, {s_aBillboards, 1}};

// The last two values are derived as widths: 250, 800, 1000, 1200 gives 800 - 250 = 550 for the
// first and 1200 - 1000 = 200 for the second.
SpeedTree::CCore::SLodProfile MakeProfile(float fHighDetail, float f3dEnd, float fBillboardStart,
                                          float fBillboardEnd)
{
    return {fHighDetail,
            f3dEnd,
            fBillboardStart,
            fBillboardEnd,
            true,
            f3dEnd - fHighDetail,
            fBillboardEnd - fBillboardStart};
}

// The twelve values of a wind's shader table that the wind state reports, in its order.
constexpr int s_aiWindStateValues[12] = {0, 1, 3, 4, 7, 8, 9, 10, 17, 18, 20, 21};

} // namespace

// These distances hold until Create puts its own profile in their place.
SpeedTreeManager::SpeedTreeManager() : m_oLodProfile(MakeProfile(300.0f, 1200.0f, 1300.0f, 1500.0f)) {}

SpeedTreeManager::~SpeedTreeManager() = default;

// Stops at the first step that returns non-zero and passes that code on. Steps already done are
// not rolled back.
int SpeedTreeManager::Create(std::uint32_t uForestCount)
{
    if (const int iResult = TreeManager::Create(uForestCount))
    {
        return iResult;
    }
    if (const int iResult = CreateDeclarations())
    {
        return iResult;
    }
    // The three creators are static members of the engine class, so they apply to the whole
    // program and not just to this manager.
    Graphics::TreeManager::s_pTreeGeomShaderSetterCreator = &TreeGeomShaderSetter::Create;
    Graphics::TreeManager::s_pLeafCardShaderSetterCreator = &LeafCardShaderSetter::Create;
    Graphics::TreeManager::s_pBillboardShaderSetterCreator = &BillboardShaderSetter::Create;
    m_oLodProfile = MakeProfile(250.0f, 800.0f, 1000.0f, 1200.0f);
    m_vForests.clear();
    for (std::uint32_t i = 0; i < uForestCount; ++i)
    {
        // The forest joins the list before Init runs, so one whose Init fails is still there and
        // counts in GetForestCount.
        m_vForests.push_back(std::make_unique<ForestState>());
        if (const int iResult = m_vForests.back()->Init(*this))
        {
            return iResult;
        }
    }
    return 0;
}

// Fills m_apDeclarations in enum order. After a failure the later slots are left as they were.
int SpeedTreeManager::CreateDeclarations()
{
    for (int i = 0; i < E_DECLARATION_COUNT; ++i)
    {
        auto* pDeclaration =
            static_cast<VertexDeclaration*>(Core::ClassRegistry::New(VertexDeclaration::GetStaticTypeInfo()));
        // Stored before the steps that can fail, so the strong pointer already owns the object
        // when the function returns early.
        m_apDeclarations[static_cast<std::size_t>(i)] = Core::StrongPtr<VertexDeclaration>(pDeclaration);
        // The device gives out the id that Create needs, so the declaration is registered first
        // and filled afterwards.
        const std::uint32_t uId = Graphics::VideoDevice::GetInstance().AddVertexDeclaration(*pDeclaration);
        if (const int iResult =
                pDeclaration->Create(s_aDeclarations[i].pElements, uId, s_aDeclarations[i].uCount, 0))
        {
            return iResult;
        }
    }
    return 0;
}

// From here on GetForest returns null for any number, so calls by forest number fail or do
// nothing. The declarations are not released here; they stay until the manager itself goes.
void SpeedTreeManager::Destroy()
{
    UnloadAll();
    m_vForests.clear();
}

// The forest objects stay in the list, so their numbers remain valid for a later LoadForest.
// Readers are dropped from the map, so a pointer got from FindTreeFile should not be kept across
// this call.
void SpeedTreeManager::UnloadAll()
{
    m_xTreeFiles.clear();
    for (const std::unique_ptr<ForestState>& pForest : m_vForests)
    {
        pForest->Unload();
    }
}

bool SpeedTreeManager::HasTreeFile(const Core::VirtualPath& oPath) const
{
    return m_xTreeFiles.count(oPath.GetString()) != 0;
}

// The map keeps ownership; the caller merely borrows the reader.
TreeFileReader* SpeedTreeManager::FindTreeFile(const std::string& sPath) const
{
    const auto it = m_xTreeFiles.find(sPath);
    return it != m_xTreeFiles.end() ? it->second.Get() : nullptr;
}

int SpeedTreeManager::LoadTreeFile(const Core::VirtualPath& oPath, Core::VirtualFile* pFile)
{
    const Core::DataCheckScope oScope("tree file", oPath.c_str());
    // Takes three of the four declarations; the billboards' one is not passed to the reader.
    Core::StrongPtr<TreeFileReader> pReader(new TreeFileReader(
        {m_apDeclarations[E_DECLARATION_TREE_GEOMETRY_A], m_apDeclarations[E_DECLARATION_TREE_GEOMETRY_B],
         m_apDeclarations[E_DECLARATION_LEAF_CARDS]}));
    if (const int iResult = pReader->Create(TreeFileReader::MakeChunkTable()))
    {
        return iResult;
    }
    // Owns the file when this function opens it, and closes it on each way out. It is declared
    // outside the block below because pFile still points to it during the read.
    std::unique_ptr<Core::VirtualFile> pOpened;
    if (!pFile)
    {
        if (Core::FileSystemController::GetInstance().OpenFile(oPath, pOpened) != CV_OK)
        {
            return CV_E_FAILED;
        }
        pFile = pOpened.get();
    }
    // The order matters: the material indices are checked on what ReadChunk has just read, and the
    // check is skipped when the read fails.
    if (pReader->ReadChunk(*pFile) != CV_OK || pReader->CheckMaterialIndices() != CV_OK)
    {
        return CV_E_FAILED;
    }
    // Reached after both checks have passed, so a refused file leaves no entry. For a path already
    // in the map emplace changes nothing, and the reader just filled is discarded, although the
    // file was read in full.
    m_xTreeFiles.emplace(oPath.GetString(), std::move(pReader));
    return 0;
}

// The one bounds check that most calls by forest number rely on; with two forests, 0 and 1 are
// valid and 2 gives null.
ForestState* SpeedTreeManager::GetForest(std::uint32_t uForest) const
{
    return uForest < m_vForests.size() ? m_vForests[uForest].get() : nullptr;
}

int SpeedTreeManager::LoadForest(std::uint32_t uForest, const Graphics::ForestDescription& oDescription)
{
    ForestState* pForest = GetForest(uForest);
    return pForest ? pForest->LoadForest(oDescription) : CV_E_FAILED;
}

// A bad number and a forest that is not loaded both answer false.
bool SpeedTreeManager::IsForestReady(std::uint32_t uForest) const
{
    const ForestState* pForest = GetForest(uForest);
    return pForest && pForest->IsLoaded();
}

// A bad forest number gives -1, not an error code, since the result is otherwise an index.
int SpeedTreeManager::FindBaseTree(std::uint32_t uForest, const char* szName) const
{
    const ForestState* pForest = GetForest(uForest);
    return pForest ? pForest->FindBaseTree(szName) : -1;
}

int SpeedTreeManager::AddTreeInstances(std::uint32_t uForest, std::uint32_t uBaseTree,
                                       const std::vector<Graphics::TreeInstanceDesc>& vInstances)
{
    ForestState* pForest = GetForest(uForest);
    return pForest ? pForest->AddTreeInstances(uBaseTree, vInstances) : CV_E_FAILED;
}

int SpeedTreeManager::RemoveTreeInstances(std::uint32_t uForest, std::uint32_t uBaseTree,
                                          const std::vector<Graphics::TreeInstanceDesc>& vInstances)
{
    ForestState* pForest = GetForest(uForest);
    return pForest ? pForest->RemoveTreeInstances(uBaseTree, vInstances) : CV_E_FAILED;
}

int SpeedTreeManager::MoveTreeInstance(std::uint32_t uForest, std::uint32_t uBaseTree,
                                       const Graphics::TreeInstanceDesc& oOld,
                                       const Graphics::TreeInstanceDesc& oNew)
{
    ForestState* pForest = GetForest(uForest);
    return pForest ? pForest->MoveTreeInstance(uBaseTree, oOld, oNew) : CV_E_FAILED;
}

void SpeedTreeManager::UpdateView(std::uint32_t uForest, std::uint32_t uView, std::uint32_t uLodView,
                                  const Math::Matrix44& oView, const Math::Matrix44& oProjection, float fNear,
                                  float fFar)
{
    if (uForest < m_vForests.size())
    {
        // The camera position comes from the manager's own state, not from oView, so it has to be
        // up to date before this call.
        m_vForests[uForest]->UpdateView(uView, uLodView, GetCameraPosition(), oView, oProjection, fNear,
                                        fFar);
    }
}

void SpeedTreeManager::DescribeDraws(std::uint32_t uForest, std::uint32_t uView,
                                     const std::vector<Graphics::RenderLayer::Draw>& vDraws,
                                     std::vector<std::string>& vDrawn) const
{
    const ForestState* pForest = GetForest(uForest);
    // The view number is checked here because the record below uses it as an index without a check
    // of its own. On refusal the output is cleared, so the caller does not read the texts of an
    // earlier call.
    if (!pForest || !pForest->IsLoaded() || uView >= static_cast<std::uint32_t>(ForestState::s_iViewCount))
    {
        vDrawn.clear();
        return;
    }
    TreeDrawRecord::Describe(*pForest, uView, vDraws, vDrawn);
}

void SpeedTreeManager::UpdateBillboards(std::uint32_t uForest)
{
    if (uForest < m_vForests.size())
    {
        m_vForests[uForest]->UpdateBillboards();
    }
}

// Ends the frame of each loaded forest; the instances and tree files stay.
void SpeedTreeManager::InvalidateCulling()
{
    for (const std::unique_ptr<ForestState>& pForest : m_vForests)
    {
        if (pForest->IsLoaded())
        {
            pForest->EndFrame();
        }
    }
}

// Forests that are not loaded are passed over, so their wind does not move on until they are.
void SpeedTreeManager::AdvanceWind(float fTime)
{
    for (const std::unique_ptr<ForestState>& pForest : m_vForests)
    {
        if (pForest->IsLoaded())
        {
            pForest->AdvanceWind(fTime);
        }
    }
}

void SpeedTreeManager::GetCollisionShapes(std::uint32_t uForest, std::vector<Physics::ShapeDesc>& vShapes,
                                          std::uint32_t uTag) const
{
    if (const ForestState* pForest = GetForest(uForest))
    {
        pForest->GetCollisionShapes(vShapes, uTag);
    }
}

void SpeedTreeManager::GetWindState(WindState& oState) const
{
    const ForestState* pForest = GetForest(0);
    if (!pForest || !pForest->IsLoaded())
    {
        // The values keep whatever they held before, so a caller has to look at m_uValid first.
        oState.m_uValid = 0;
        return;
    }
    const SpeedTree::CWind::SShaderTable& afTable = pForest->GetKitForest().GetWind().GetShaderTable();
    for (std::size_t i = 0; i < oState.m_afValues.size(); ++i)
    {
        // Picks scattered entries of the kit's table: value 2 comes from entry 3, and value 8 from
        // entry 17.
        oState.m_afValues[i] = afTable[static_cast<std::size_t>(s_aiWindStateValues[i])];
    }
    oState.m_uValid = 1;
}

// Unlike AdvanceWind, this reaches forests that are not loaded too.
void SpeedTreeManager::SetWindIntensity(float fIntensity)
{
    for (const std::unique_ptr<ForestState>& pForest : m_vForests)
    {
        pForest->SetWindIntensity(fIntensity);
    }
}

void SpeedTreeManager::SetWindDirection(float fX, float fY, float fZ)
{
    for (const std::unique_ptr<ForestState>& pForest : m_vForests)
    {
        pForest->SetWindDirection(SpeedTree::Vec3(fX, fY, fZ));
    }
}

// Written so that a NaN density is taken as 0.
void SpeedTreeManager::SetLodRange(float fHighDetail, float f3dEnd, float fBillboardStart,
                                   float fBillboardEnd, float fDensity)
{
    m_oLodProfile = MakeProfile(fHighDetail, f3dEnd, fBillboardStart, fBillboardEnd);
    // A density above 1 counts as 1, which gives the interval 1, so no instance is skipped.
    const float fClamped = fDensity > 0.0f ? std::min(fDensity, 1.0f) : 0.0f;
    // A density of 0.3 gives floor(3.33) = 3, and 0.6 gives floor(1.67) = 1. Zero is handled apart
    // to avoid the division; the interval 0 then stands for no billboards.
    const double dInterval = fClamped > 0.0f ? std::floor(1.0 / fClamped) : 0.0;
    // A tiny density such as 1e-12 would give about 1e12, which does not fit 32 bits, and
    // converting it would be undefined; the limit is applied while the value is still a double.
    m_uBillboardDensityInterval =
        static_cast<std::uint32_t>(std::min(dInterval, static_cast<double>(UINT32_MAX)));
}

void SpeedTreeManager::SetCollisionMaterial(const Physics::PhysicalMaterial* pMaterial)
{
    // Kept as a bare pointer without ownership, so the material has to outlive its use through
    // GetCollisionMaterial.
    m_pCollisionMaterial = pMaterial;
}

void SpeedTreeManager::SetTreeAmbient(const Core::VirtualPath& oPath, float fRed, float fGreen, float fBlue,
                                      float fAlpha)
{
    const TreeFileReader* pFile = FindTreeFile(oPath.GetString());
    if (!pFile)
    {
        return;
    }
    const Math::Vector4 vAmbient(fRed, fGreen, fBlue, fAlpha);
    // Starts at 1, so the materials of list 0 keep their ambient value.
    for (int iList = 1; iList < BaseTreeRecord::s_iMaterialListCount; ++iList)
    {
        for (const Graphics::MaterialManager::MaterialHolder& pMaterial :
             pFile->GetRecord().m_avMaterials[static_cast<std::size_t>(iList)])
        {
            if (pMaterial)
            {
                // Written into the material resource's definition, so whatever shares that
                // resource gets the new colour too.
                pMaterial->GetResource()->GetDefinition().SetVector(Core::StringId("ForestAmbient"),
                                                                    vAmbient);
            }
        }
    }
}

Core::StrongPtr<Graphics::RenderEntity> SpeedTreeManager::CreateRenderEntity()
{
    // Has to stay a TreeRenderEntity: MeshRenderData::Fill casts the entity it is given to that
    // type without a check.
    return Core::StrongPtr<Graphics::RenderEntity>(new TreeRenderEntity());
}
