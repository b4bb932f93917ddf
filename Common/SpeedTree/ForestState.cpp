#include "Common/SpeedTree/ForestState.h"

#include "Common/SpeedTree/SpeedTreeManager.h"
#include "Common/SpeedTree/TreeFileReader.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/Mesh.h"
#include "Corvane/Graphics/ModelReader.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Physics/ShapeDesc.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>

using namespace Corvane;

namespace
{

// The render passes: entity, kind, name, whether the Z pre-pass joins the mask (else the mask as given),
// pass index.
struct PassRow
{
    ForestState::Entity eEntity;
    TreeRenderEntity::Kind eKind;
    const char* szName;
    std::uint32_t uMask; // 0: the main pass, with the Z pre-pass when the option is on
    std::uint32_t uPassIndex;
};
const PassRow s_aPasses[] = {
    {ForestState::E_ENTITY_MESH_MAIN_0, TreeRenderEntity::E_KIND_MESH, "MeshRendererMainPass", 0, 0},
    {ForestState::E_ENTITY_MESH_MAIN_1, TreeRenderEntity::E_KIND_MESH, "MeshRendererMainPass", 0, 1},
    {ForestState::E_ENTITY_TREE_GEOMETRY_MAIN_0, TreeRenderEntity::E_KIND_TREE_GEOMETRY,
     "TreeGeomRendererMainPass0", 0, 0},
    {ForestState::E_ENTITY_TREE_GEOMETRY_MAIN_1, TreeRenderEntity::E_KIND_TREE_GEOMETRY,
     "TreeGeomRendererMainPass1", 0, 1},
    {ForestState::E_ENTITY_TREE_GEOMETRY_CASCADED, TreeRenderEntity::E_KIND_TREE_GEOMETRY,
     "TreeGeomRendererCascaded", TreeRenderEntity::E_PASS_CASCADED_SHADOW, 2},
    {ForestState::E_ENTITY_TREE_GEOMETRY_SPOT, TreeRenderEntity::E_KIND_TREE_GEOMETRY,
     "TreeGeomRendererSpotShadow", TreeRenderEntity::E_PASS_SPOT_SHADOW, 3},
    {ForestState::E_ENTITY_LEAF_CARDS_MAIN_0, TreeRenderEntity::E_KIND_LEAF_CARDS,
     "LeafCardRendererMainPass0", TreeRenderEntity::E_PASS_MAIN, 0},
    {ForestState::E_ENTITY_LEAF_CARDS_MAIN_1, TreeRenderEntity::E_KIND_LEAF_CARDS,
     "LeafCardRendererMainPass1", TreeRenderEntity::E_PASS_MAIN, 1},
    {ForestState::E_ENTITY_LEAF_CARDS_CASCADED, TreeRenderEntity::E_KIND_LEAF_CARDS,
     "LeafCardRendererCascadedPass", TreeRenderEntity::E_PASS_CASCADED_SHADOW, 2},
    {ForestState::E_ENTITY_LEAF_CARDS_SPOT, TreeRenderEntity::E_KIND_LEAF_CARDS,
     "LeafCardRendererSpotShadowPass", TreeRenderEntity::E_PASS_SPOT_SHADOW, 3},
    {ForestState::E_ENTITY_BILLBOARDS_MAIN_0, TreeRenderEntity::E_KIND_BILLBOARDS,
     "BillboardRendererMainPass", TreeRenderEntity::E_PASS_MAIN, 0},
    {ForestState::E_ENTITY_BILLBOARDS_MAIN_1, TreeRenderEntity::E_KIND_BILLBOARDS,
     "BillboardRendererMainPass", TreeRenderEntity::E_PASS_MAIN, 1},
};

// On unless the option's table says otherwise.
bool ReadZPrePassOption()
{
    bool bOn = true;
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    if (pScript && pScript->OpenMultiTable("Engine.Renderer.ZPrePass"))
    {
        pScript->ReadBoolean("SpeedTree", bOn);
        pScript->CloseTable();
    }
    return bOn;
}

// The extension from the last dot of the file's name, upper-cased; empty without one.
std::string UpperExtension(const std::string& sPath)
{
    const std::size_t uDot = sPath.find_last_of("./\\");
    if (uDot == std::string::npos || sPath[uDot] != '.')
    {
        return std::string();
    }
    std::string sExtension = sPath.substr(uDot);
    std::transform(sExtension.begin(), sExtension.end(), sExtension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return sExtension;
}

// The path an entry's tree goes by: an .SRT entry's is the real file's, where there is one.
std::string EntryPath(const std::string& sPath)
{
    if (UpperExtension(sPath) != ".SRT")
    {
        return sPath;
    }
    std::filesystem::path oReal;
    return Core::FileSystemController::GetInstance().Resolve(Core::VirtualPath(sPath), oReal) ? oReal.string()
                                                                                              : sPath;
}

SpeedTree::CInstance MakeInstance(const Graphics::TreeInstanceDesc& oDesc)
{
    SpeedTree::CInstance oInstance;
    oInstance.SetPos(SpeedTree::Vec3(oDesc.m_fX, oDesc.m_fY, oDesc.m_fZ));
    oInstance.SetScale(oDesc.m_fScale);
    oInstance.SetRotation(oDesc.m_fRotation);
    return oInstance;
}

// The first mesh of a model: its root when that is one, else the next in a depth-first walk of its nodes.
Graphics::GraphNode* FirstMesh(Graphics::GraphNode* pNode)
{
    if (pNode->GetTypeInfo()->IsKindOf(Graphics::Mesh::GetStaticTypeInfo()))
    {
        return pNode;
    }
    for (Graphics::GraphNode* pChild = pNode->GetFirstChild(); pChild; pChild = pChild->GetNextSibling())
    {
        if (Graphics::GraphNode* pMesh = FirstMesh(pChild))
        {
            return pMesh;
        }
    }
    return nullptr;
}

// The rotation that turns +Y onto the unit axis; the identity for an axis of no length.
Math::Quaternion RotationOntoAxis(const Math::Vector3& vAxis, float fLength)
{
    if (!(fLength > 0.0f))
    {
        return Math::Quaternion();
    }
    const Math::Vector3 vUp(0.0f, 1.0f, 0.0f);
    const float fCos = vUp.Dot(vAxis);
    if (fCos < -0.999999f)
    {
        return Math::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const Math::Vector3 vTurn = vUp.Cross(vAxis);
    return Math::Quaternion(vTurn.x, vTurn.y, vTurn.z, 1.0f + fCos).GetNormalized();
}

// A model's tree stands in a box of 20 units around its base, with one level of detail in group 1, so that
// the kit gives its instances a level of detail there, which the mesh pass tests.
void MakeModelTree(SpeedTree::CTree& oTree)
{
    oTree.SetExtents(
        SpeedTree::CExtents(SpeedTree::Vec3(-10.0f, -10.0f, 0.0f), SpeedTree::Vec3(10.0f, 10.0f, 20.0f)));
    oTree.SetPresent(SpeedTree::CCore::PRESENCE_GROUP_1, true);
    oTree.GetGeometry().m_auLodCounts[0] = 1;
}

// The kit takes its matrices column after column.
SpeedTree::Mat4 KitMatrix(const Math::Matrix44& oMatrix)
{
    SpeedTree::Mat4 mKit{};
    for (std::size_t uRow = 0; uRow < 4; ++uRow)
    {
        for (std::size_t uCol = 0; uCol < 4; ++uCol)
        {
            mKit[uCol * 4 + uRow] = oMatrix.m[uRow][uCol];
        }
    }
    return mKit;
}

// How many billboard kinds (vertical, horizontal) the tree has: the quads each instance takes.
std::uint32_t BillboardKinds(const SpeedTree::CTree& oTree)
{
    return (oTree.IsPresent(SpeedTree::CCore::PRESENCE_VERTICAL_BILLBOARDS) ? 1u : 0u) +
           (oTree.IsPresent(SpeedTree::CCore::PRESENCE_HORIZONTAL_BILLBOARD) ? 1u : 0u);
}

// A billboard geometry over the shared vertices, with its own dynamic index buffer and nothing to draw yet.
int MakeBillboardGeometry(const Core::StrongPtr<Graphics::VertexBuffer>& pVertices, std::uint32_t uIndices,
                          Core::StrongPtr<Graphics::RenderableGeometry>& pOut)
{
    pOut = Core::StrongPtr<Graphics::RenderableGeometry>(new Graphics::RenderableGeometry());
    pOut->m_pVertices = pVertices;
    pOut->m_oDrawCommand = Graphics::RenderableGeometry::DrawCommand();
    return Graphics::IndexBuffer::CreateDynamic(uIndices, pOut->m_pIndices);
}

// One billboard vertex: where the instance stands (the horizontal quad raised by its height), the corner
// with the instance's turn as the fraction (always below 0.95), and the instance's scale.
void WriteBillboardVertex(std::uint8_t* pOut, const SpeedTree::CInstance& oInstance, int iCorner,
                          float fRaise)
{
    const float afVertex[5] = {oInstance.GetPos().x, oInstance.GetPos().y, oInstance.GetPos().z + fRaise,
                               static_cast<float>(iCorner) + 0.95f * oInstance.GetRotationByte() / 255.0f,
                               oInstance.GetScale()};
    std::memcpy(pOut, afVertex, sizeof(afVertex));
}

} // namespace

ForestState::ForestState() = default;

ForestState::~ForestState()
{
    Unload();
}

int ForestState::Init(SpeedTreeManager& oManager)
{
    m_pOwner = &oManager;
    for (int i = 0; i < SpeedTreeManager::E_DECLARATION_COUNT; ++i)
    {
        m_apDeclarations[static_cast<std::size_t>(i)] =
            oManager.GetDeclaration(static_cast<SpeedTreeManager::Declaration>(i));
    }
    const std::uint32_t uMainMask = ReadZPrePassOption()
                                        ? TreeRenderEntity::E_PASS_MAIN | TreeRenderEntity::E_PASS_Z_PRE_PASS
                                        : TreeRenderEntity::E_PASS_MAIN;
    for (const PassRow& oRow : s_aPasses)
    {
        Core::StrongPtr<Graphics::RenderEntity> pEntity = oManager.CreateRenderEntity();
        m_apEntities[oRow.eEntity] =
            Core::StrongPtr<TreeRenderEntity>(static_cast<TreeRenderEntity*>(pEntity.Get()));
        m_apEntities[oRow.eEntity]->Init(this, oRow.eKind, oRow.uMask ? oRow.uMask : uMainMask, oRow.szName,
                                         oRow.uPassIndex);
    }
    m_oForest.SetCellPoolSize(s_uPlannedCells);
    m_oForest.SetCellHint(s_uPlannedCells);
    m_oForest.SetCellSize(s_fCellSize);
    m_oForest.ClearFreeSlots();
    for (std::size_t i = s_uPlannedCells; i-- > 0;)
    {
        m_oForest.PushFreeSlot(static_cast<int>(i));
    }
    return 0;
}

void ForestState::Unload()
{
    m_bForestDirty = false;
    m_bLoaded = false;
    m_oForest.DeleteAllInstances();
    while (!m_oForest.GetBaseTrees().empty())
    {
        SpeedTree::CTree* pTree = m_oForest.GetBaseTrees().front();
        m_oForest.UnregisterTree(pTree);
        delete pTree;
    }
    m_vRecords.clear();
    for (std::unique_ptr<SpeedTree::CCullResults>& pResults : m_apCullResults)
    {
        pResults.reset();
    }
    m_abLodWaiting.fill(false);
    for (const Core::StrongPtr<TreeRenderEntity>& pEntity : m_apEntities)
    {
        if (pEntity)
        {
            pEntity->Unlink();
        }
    }
    m_pReferenceWind = nullptr;
    for (std::uint32_t& uCount : m_auCullCounts)
    {
        ++uCount; // the results go: a fill must not take its old list for theirs
    }
    for (std::vector<SpeedTree::CCullResults::SCellKey>& vCells : m_avPendingCells)
    {
        vCells.clear();
    }
}

int ForestState::LoadForest(const Graphics::ForestDescription& oDescription)
{
    Unload();
    std::vector<SpeedTree::CTree*> vTrees;
    std::vector<SpeedTree::CList<SpeedTree::CInstance>> vInstances;
    m_vRecords.assign(oDescription.m_xEntries.size(), BaseTreeRecord());
    std::size_t k = 0;
    for (const auto& [sEntryPath, oEntry] : oDescription.m_xEntries)
    {
        const std::string sPath = EntryPath(sEntryPath);
        SpeedTree::CTree* pTree = sPath.empty() ? nullptr : LoadBaseTree(m_vRecords[k], sPath);
        if (!pTree)
        {
            m_vRecords[k] = BaseTreeRecord();
            continue;
        }
        pTree->TakeBillboardImageCopy();
        BaseTreeRecord& oRecord = m_vRecords[k];
        vTrees.push_back(pTree);
        SpeedTree::CList<SpeedTree::CInstance>& vList = vInstances.emplace_back();
        for (const Graphics::TreeInstanceDesc& oInstance : oEntry.m_vInstances)
        {
            vList.push_back(MakeInstance(oInstance));
            if (oInstance.m_uCollision == 0)
            {
                oRecord.m_vNoCollisionPositions.emplace_back(oInstance.m_fX, oInstance.m_fY, oInstance.m_fZ);
            }
        }
        oRecord.m_oBillboards.m_uNoBillboards =
            oEntry.m_auOptions[Graphics::ForestDescription::E_OPTION_NO_BILLBOARDS];
        oRecord.m_uCascadedShadows =
            oEntry.m_auOptions[Graphics::ForestDescription::E_OPTION_CASCADED_SHADOWS];
        oRecord.m_uSpotShadows = oEntry.m_auOptions[Graphics::ForestDescription::E_OPTION_SPOT_SHADOWS];
        oRecord.m_uLeafShadows = oEntry.m_auOptions[Graphics::ForestDescription::E_OPTION_LEAF_SHADOWS];
        m_pOwner->SetTreeAmbient(Core::VirtualPath(sPath), oEntry.m_afAmbient[0], oEntry.m_afAmbient[1],
                                 oEntry.m_afAmbient[2], oEntry.m_afAmbient[3]);
        ++k;
    }
    m_vRecords.resize(k);
    if (!m_oForest.Populate(vTrees, vInstances))
    {
        return CV_E_FAILED;
    }
    m_oForest.RecomputeCellExtents();
    m_oForest.ResetCells();
    for (std::size_t i = 0; i < vTrees.size(); ++i)
    {
        if (const int iResult = BuildBillboardGeometry(m_vRecords[i].m_oBillboards, *vTrees[i]))
        {
            return iResult;
        }
        vTrees[i]->DropBillboardImageCopy();
    }
    for (std::unique_ptr<SpeedTree::CCullResults>& pResults : m_apCullResults)
    {
        pResults = std::make_unique<SpeedTree::CCullResults>();
    }
    for (const PassRow& oRow : s_aPasses)
    {
        m_apEntities[oRow.eEntity]->LinkToNode(oDescription.m_pParent);
    }
    m_bLoaded = true;
    m_bForestDirty = false;
    m_abViewDirty.fill(true);
    m_oForest.SetWindTime(0.0f);
    m_oForest.AdvanceWind();
    return 0;
}

SpeedTree::CTree* ForestState::LoadBaseTree(BaseTreeRecord& oRecord, const std::string& sPath)
{
    auto pTree = std::make_unique<SpeedTree::CTree>();
    pTree->SetFilename(sPath.c_str());
    const std::string sExtension = UpperExtension(sPath);
    if (sExtension == ".CSI")
    {
        Core::StrongPtr<Graphics::GraphNode> pModel;
        if (Graphics::ModelReader::ReadModel(Core::VirtualPath(sPath), pModel) != CV_OK)
        {
            return nullptr;
        }
        MakeModelTree(*pTree);
        oRecord.m_pMeshNode = FirstMesh(pModel.Get());
    }
    else if (sExtension != ".CST" || CreateTreeFromFile(sPath, *pTree, oRecord) != CV_OK)
    {
        return nullptr;
    }
    if (!pTree->SetLodRange(m_pOwner->GetLodProfile()) || !m_oForest.RegisterTree(pTree.get()))
    {
        return nullptr;
    }
    if (sExtension == ".CST")
    {
        ConsiderWindReference(*pTree);
    }
    return pTree.release();
}

int ForestState::CreateTreeFromFile(const std::string& sPath, SpeedTree::CTree& oTree,
                                    BaseTreeRecord& oRecord)
{
    const Core::VirtualPath oPath(sPath);
    if (!m_pOwner->HasTreeFile(oPath))
    {
        if (const int iResult = m_pOwner->LoadTreeFile(oPath, nullptr))
        {
            return iResult;
        }
    }
    const Core::StrongPtr<TreeFileReader> pFile(m_pOwner->FindTreeFile(sPath));
    oTree.SetCollisionObjects(pFile->GetCollisionObjects());
    oTree.GetGeometry() = pFile->GetGeometry();
    const std::array<float, 3>& afMin = pFile->GetBoxMin();
    const std::array<float, 3>& afMax = pFile->GetBoxMax();
    oTree.SetExtents(SpeedTree::CExtents(SpeedTree::Vec3(afMin[0], afMin[1], afMin[2]),
                                         SpeedTree::Vec3(afMax[0], afMax[1], afMax[2])));
    for (int i = 0; i < SpeedTree::CCore::PRESENCE_COUNT; ++i)
    {
        const auto ePresence = static_cast<SpeedTree::CCore::EPresence>(i);
        oTree.SetPresent(ePresence, pFile->IsPresent(ePresence));
    }
    oTree.GetWind().SetParams(pFile->GetWindParams());
    oRecord = pFile->GetRecord();
    return CV_OK;
}

// The trees registered before this one follow the forest's wind from now on; this one keeps its own.
void ForestState::ConsiderWindReference(SpeedTree::CTree& oTree)
{
    const SpeedTree::CWind& oWind = oTree.GetWind();
    if (m_pReferenceWind && !(m_pReferenceWind->GetFrequency() > oWind.GetFrequency()))
    {
        return;
    }
    m_pReferenceWind = &oWind;
    m_oForest.EnableWind(true);
    SpeedTree::CWind& oForestWind = m_oForest.GetWind();
    oForestWind = oWind;
    oForestWind.SetLeader(nullptr);
    for (SpeedTree::CTree* pTree : m_oForest.GetBaseTrees())
    {
        if (pTree != &oTree)
        {
            pTree->GetWind().SetLeader(&oForestWind);
        }
    }
    m_oForest.SetGlobalWindStrength(0.5f);
}

int ForestState::FindBaseTree(const char* szName) const
{
    const SpeedTree::CList<SpeedTree::CTree*>& vTrees = m_oForest.GetBaseTrees();
    for (std::size_t i = 0; szName && i < vTrees.size(); ++i)
    {
        if (std::string_view(vTrees[i]->GetFilename()) == szName)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ForestState::ChangeInstances(std::uint32_t uBaseTree,
                                 const std::vector<Graphics::TreeInstanceDesc>& vInstances,
                                 InstanceChange pfnChange)
{
    if (uBaseTree >= m_oForest.GetBaseTrees().size())
    {
        return CV_E_FAILED;
    }
    SpeedTree::CList<SpeedTree::CInstance> vKit;
    for (const Graphics::TreeInstanceDesc& oDesc : vInstances)
    {
        vKit.push_back(MakeInstance(oDesc));
    }
    FinishCulls();
    if (!(m_oForest.*pfnChange)(m_oForest.GetBaseTrees()[uBaseTree], vKit))
    {
        return CV_E_FAILED;
    }
    m_bForestDirty = true;
    return 0;
}

int ForestState::AddTreeInstances(std::uint32_t uBaseTree,
                                  const std::vector<Graphics::TreeInstanceDesc>& vInstances)
{
    return ChangeInstances(uBaseTree, vInstances, &SpeedTree::CForest::AddInstances);
}

int ForestState::RemoveTreeInstances(std::uint32_t uBaseTree,
                                     const std::vector<Graphics::TreeInstanceDesc>& vInstances)
{
    return ChangeInstances(uBaseTree, vInstances, &SpeedTree::CForest::DeleteInstances);
}

int ForestState::MoveTreeInstance(std::uint32_t uBaseTree, const Graphics::TreeInstanceDesc& oOld,
                                  const Graphics::TreeInstanceDesc& oNew)
{
    FinishCulls();
    if (uBaseTree >= m_oForest.GetBaseTrees().size() ||
        !m_oForest.MoveInstance(m_oForest.GetBaseTrees()[uBaseTree], MakeInstance(oOld), MakeInstance(oNew)))
    {
        return CV_E_FAILED;
    }
    m_bForestDirty = true;
    return 0;
}

void ForestState::GetCollisionShapes(std::vector<Physics::ShapeDesc>& vShapes, std::uint32_t uTag) const
{
    const SpeedTree::CList<SpeedTree::CTree*>& vTrees = m_oForest.GetBaseTrees();
    std::size_t uCount = 0;
    for (const SpeedTree::CTree* pTree : vTrees)
    {
        uCount += pTree->GetCollisionObjects().size() * m_oForest.GetInstances(pTree)->size();
    }
    vShapes.reserve(vShapes.size() + uCount);
    for (std::size_t i = 0; i < vTrees.size(); ++i)
    {
        const std::vector<Math::Vector3>& vFree = m_vRecords[i].m_vNoCollisionPositions;
        for (const SpeedTree::CInstance& oInstance : *m_oForest.GetInstances(vTrees[i]))
        {
            const SpeedTree::Vec3& vPos = oInstance.GetPos();
            const bool bFree = std::any_of(vFree.begin(), vFree.end(),
                                           [&vPos](const Math::Vector3& v)
                                           { return v.x == vPos.x && v.y == vPos.y && v.z == vPos.z; });
            if (!bFree)
            {
                AppendCapsules(*vTrees[i], oInstance, vShapes, uTag);
            }
        }
    }
}

// Both centres turned about the vertical by the instance's quantised rotation, scaled and moved to it.
void ForestState::AppendCapsules(const SpeedTree::CTree& oTree, const SpeedTree::CInstance& oInstance,
                                 std::vector<Physics::ShapeDesc>& vShapes, std::uint32_t uTag) const
{
    const float fSin = oInstance.GetSin();
    const float fCos = oInstance.GetCos();
    const float fScale = oInstance.GetScale();
    const Math::Vector3 vBase(oInstance.GetPos().x, oInstance.GetPos().y, oInstance.GetPos().z);
    auto Place = [&](const SpeedTree::Vec3& v)
    { return Math::Vector3(v.x * fCos + v.y * fSin, v.y * fCos - v.x * fSin, v.z) * fScale + vBase; };
    for (const SpeedTree::CCore::SCollisionObject& oObject : oTree.GetCollisionObjects())
    {
        const Math::Vector3 vFirst = Place(oObject.m_vCenter1);
        const Math::Vector3 vSecond = Place(oObject.m_vCenter2);
        Math::Vector3 vAxis = vSecond - vFirst;
        const float fLength = vAxis.Length();
        if (fLength > 0.0f)
        {
            vAxis = vAxis / fLength;
        }
        Physics::ShapeDesc& oShape = vShapes.emplace_back();
        oShape.m_eType = Physics::ShapeDesc::E_SHAPE_CAPSULE;
        oShape.m_pMaterial = m_pOwner->GetCollisionMaterial();
        oShape.m_uTag = uTag;
        oShape.m_oLocalPose = Math::Matrix34(RotationOntoAxis(vAxis, fLength), (vFirst + vSecond) * 0.5f);
        oShape.m_fLength = fLength + 2.0f * oObject.m_fRadius * fScale;
        oShape.m_fRadius = oObject.m_fRadius * fScale;
    }
}

void ForestState::AdvanceWind(float fTime)
{
    m_oForest.SetWindTime(fTime);
    m_oForest.AdvanceWind();
    EndFrame();
}

void ForestState::EndFrame()
{
    m_oForest.FrameEnd();
}

void ForestState::UpdateView(std::uint32_t uView, std::uint32_t uLodView, const Math::Vector3& vCamera,
                             const Math::Matrix44& oView, const Math::Matrix44& oProjection, float fNear,
                             float fFar)
{
    if (!m_bLoaded || uView >= s_iViewCount || uLodView >= s_iViewCount)
    {
        return;
    }
    SpeedTree::CView& oKitView = m_aoViews[uView];
    const bool bChanged = oKitView.Set(SpeedTree::Vec3(vCamera.x, vCamera.y, vCamera.z),
                                       KitMatrix(oProjection), KitMatrix(oView), fNear, fFar);
    if (!bChanged && !m_abViewDirty[uView] && !m_bForestDirty)
    {
        return;
    }
    if (m_bForestDirty)
    {
        m_oForest.RecomputeCellExtents();
        m_bForestDirty = false;
    }
    // A shadow view takes the levels of detail of the main view it follows.
    oKitView.SetLodRefPoint(m_aoViews[uLodView].GetCameraPos());
    // The billboards need the cells every frame; the instances wait until a fill reads them.
    m_oForest.CullCells(oKitView, *m_apCullResults[uView]);
    m_abLodWaiting[uView] = true;
    ++m_auCullCounts[uView];
    m_abViewDirty[uView] = false;
}

const SpeedTree::CCullResults* ForestState::GetCullResults(int iView)
{
    FinishCull(static_cast<std::size_t>(iView));
    return m_apCullResults[static_cast<std::size_t>(iView)].get();
}

void ForestState::FinishCull(std::size_t uView)
{
    if (m_abLodWaiting[uView])
    {
        m_oForest.ComputeLOD(m_aoViews[uView], *m_apCullResults[uView]);
        m_abLodWaiting[uView] = false;
    }
}

// The instances a waiting cull finds change with the forest's.
void ForestState::FinishCulls()
{
    for (std::size_t uView = 0; uView < s_iViewCount; ++uView)
    {
        FinishCull(uView);
    }
}

int ForestState::BuildBillboardGeometry(BaseTreeRecord::BillboardSet& oSet, const SpeedTree::CTree& oTree)
{
    const std::uint32_t uKinds = BillboardKinds(oTree);
    if (uKinds == 0 || oSet.m_uNoBillboards)
    {
        return CV_OK;
    }
    const std::size_t uMost = std::max<std::size_t>(m_oForest.GetMostInstancesInCell(&oTree), 1);
    const std::uint32_t uInterval = m_pOwner->GetBillboardDensityInterval();
    std::size_t uPerCell = uInterval ? uMost / uInterval : 0;
    const std::size_t uFit = s_uBillboardVertexLimit / (s_uPlannedCells * uKinds * 4);
    if (uPerCell > uFit)
    {
        // A known limit, not a broken file: said once, as the tree's buffers are made.
        std::fprintf(stderr, "vegetation: %s has %zu instances in one cell; %zu of a cell get billboards\n",
                     oTree.GetFilename(), uMost, uFit);
        uPerCell = uFit;
    }
    const auto uQuads = static_cast<std::uint32_t>(uPerCell * uKinds * s_uPlannedCells);
    if (uQuads == 0)
    {
        oSet.m_uNoBillboards = 1;
        return CV_OK;
    }
    Core::StrongPtr<Graphics::VertexBuffer> pVertices;
    if (Graphics::VertexBuffer::CreateDynamic(m_apDeclarations[SpeedTreeManager::E_DECLARATION_BILLBOARDS],
                                              uQuads * 4, "SpeedTree Billboard", pVertices) != CV_OK)
    {
        return CV_E_FAILED;
    }
    for (Core::StrongPtr<Graphics::RenderableGeometry>& pGeometry : oSet.m_apGeometries)
    {
        if (MakeBillboardGeometry(pVertices, uQuads * 6, pGeometry) != CV_OK)
        {
            return CV_E_FAILED;
        }
    }
    oSet.m_uInstancesPerCell = static_cast<std::uint32_t>(uPerCell);
    oSet.m_uVerticesPerSlot = static_cast<std::uint32_t>(uPerCell) * uKinds * 4;
    if (oSet.m_fImageCount < 0.0f)
    {
        const SpeedTree::CCore::SBillboard& oKit = oTree.GetBillboard();
        oSet.m_uMaterialIndex = oKit.m_uMaterialIndex;
        oSet.m_fImageCount = static_cast<float>(oKit.m_uImageCount);
        oSet.m_afShape = {0.5f * oKit.m_fWidth, -0.5f * oKit.m_fWidth, oKit.m_fTop, oKit.m_fBottom};
        oSet.m_vImages.assign(oKit.m_vImages.begin(), oKit.m_vImages.end());
        oSet.m_fHorizontalHeight = oKit.m_fHorizontalHeight;
    }
    return CV_OK;
}

std::uint32_t ForestState::BillboardedInCell(std::size_t uInstances,
                                             const BaseTreeRecord::BillboardSet& oSet) const
{
    const std::uint32_t uInterval = m_pOwner->GetBillboardDensityInterval();
    return uInterval ? static_cast<std::uint32_t>(
                           std::min<std::size_t>(uInstances / uInterval, oSet.m_uInstancesPerCell))
                     : 0;
}

bool ForestState::HasBillboards(std::size_t uTree) const
{
    const BaseTreeRecord::BillboardSet& oSet = m_vRecords[uTree].m_oBillboards;
    return oSet.m_apGeometries[0] && !oSet.m_uNoBillboards &&
           BillboardKinds(*m_oForest.GetBaseTrees()[uTree]) > 0;
}

void ForestState::UpdateBillboards()
{
    if (!m_apCullResults[0])
    {
        return;
    }
    for (BaseTreeRecord& oRecord : m_vRecords)
    {
        BaseTreeRecord::BillboardSet& oSet = oRecord.m_oBillboards;
        if (oSet.m_apGeometries[0])
        {
            oSet.m_pLockedVertices = static_cast<std::uint8_t*>(oSet.m_apGeometries[0]->m_pVertices->Lock());
        }
    }
    const std::vector<SpeedTree::CCullResults::SCellKey>& vPrevious = m_avPendingCells[m_uCurrentPending];
    m_uCurrentPending = 1 - m_uCurrentPending;
    m_avPendingCells[m_uCurrentPending].clear();
    for (int iView = 0; iView < 2; ++iView)
    {
        UpdateViewSlots(iView, vPrevious);
    }
    for (const SpeedTree::CCullResults::SCellKey& oKey : vPrevious)
    {
        const SpeedTree::CCell* pCell = m_oForest.FindCell(oKey.m_nRow, oKey.m_nCol);
        if (pCell && pCell->GetBillboardSlot() >= 0)
        {
            FillCellBillboards(*pCell);
        }
    }
    for (BaseTreeRecord& oRecord : m_vRecords)
    {
        BaseTreeRecord::BillboardSet& oSet = oRecord.m_oBillboards;
        if (oSet.m_pLockedVertices)
        {
            oSet.m_apGeometries[0]->m_pVertices->Unlock();
            oSet.m_pLockedVertices = nullptr;
        }
    }
}

// A cell that left the view gives its slot back unless a view culled it in this frame; one that came into
// view takes a free one, when there is one, and is filled unless it was filled in the frame before (the
// refill after the views does that).
void ForestState::UpdateViewSlots(int iView, const std::vector<SpeedTree::CCullResults::SCellKey>& vPrevious)
{
    const SpeedTree::CCullResults& oResults = *m_apCullResults[static_cast<std::size_t>(iView)];
    for (const SpeedTree::CCullResults::SCellKey& oKey : oResults.GetCellsLeft())
    {
        SpeedTree::CCell* pCell = m_oForest.FindCell(oKey.m_nRow, oKey.m_nCol);
        if (pCell && pCell->GetBillboardSlot() >= 0 && pCell->GetFrameStamp() != m_oForest.GetFrameIndex())
        {
            m_oForest.PushFreeSlot(pCell->GetBillboardSlot());
            pCell->SetBillboardSlot(-1);
        }
    }
    for (const SpeedTree::CCullResults::SCellKey& oKey : oResults.GetCellsEntered())
    {
        SpeedTree::CCell* pCell = m_oForest.FindCell(oKey.m_nRow, oKey.m_nCol);
        if (!pCell)
        {
            continue;
        }
        int iSlot = pCell->GetBillboardSlot();
        if (iSlot < 0 && m_oForest.PopFreeSlot(iSlot))
        {
            pCell->SetBillboardSlot(iSlot);
        }
        const bool bFilledBefore = std::find(vPrevious.begin(), vPrevious.end(), oKey) != vPrevious.end();
        if (!bFilledBefore && pCell->GetBillboardSlot() >= 0)
        {
            FillCellBillboards(*pCell);
            m_avPendingCells[m_uCurrentPending].push_back(oKey);
        }
    }
    if (!oResults.GetCellsEntered().empty() || !oResults.GetCellsLeft().empty())
    {
        RebuildBillboardIndices(iView);
    }
}

// Only the forest's own trees are written, each into its own buffer.
void ForestState::FillCellBillboards(const SpeedTree::CCell& oCell)
{
    const std::uint32_t uInterval = m_pOwner->GetBillboardDensityInterval();
    const SpeedTree::CList<SpeedTree::CTree*>& vTrees = m_oForest.GetBaseTrees();
    for (const SpeedTree::CCell::STreeInstances& oTreeInstances : oCell.GetTreeInstances())
    {
        const auto itTree = std::find(vTrees.begin(), vTrees.end(), oTreeInstances.m_pTree);
        if (itTree == vTrees.end() || !HasBillboards(static_cast<std::size_t>(itTree - vTrees.begin())))
        {
            continue;
        }
        const SpeedTree::CTree& oTree = **itTree;
        BaseTreeRecord::BillboardSet& oSet =
            m_vRecords[static_cast<std::size_t>(itTree - vTrees.begin())].m_oBillboards;
        const bool bVertical = oTree.IsPresent(SpeedTree::CCore::PRESENCE_VERTICAL_BILLBOARDS);
        const bool bHorizontal = oTree.IsPresent(SpeedTree::CCore::PRESENCE_HORIZONTAL_BILLBOARD);
        std::uint8_t* pOut = oSet.m_pLockedVertices + static_cast<std::size_t>(oCell.GetBillboardSlot()) *
                                                          oSet.m_uVerticesPerSlot * s_uBillboardVertexSize;
        const std::uint32_t uCount = BillboardedInCell(oTreeInstances.m_vInstances.size(), oSet);
        for (std::uint32_t j = 0; j < uCount; ++j)
        {
            const SpeedTree::CInstance& oInstance = oTreeInstances.m_vInstances[j * uInterval];
            for (int iCorner = bVertical ? 0 : 4; iCorner < (bHorizontal ? 8 : 4); ++iCorner)
            {
                const float fRaise = iCorner < 4 ? 0.0f : oSet.m_fHorizontalHeight * oInstance.GetScale();
                WriteBillboardVertex(pOut, oInstance, iCorner, fRaise);
                pOut += s_uBillboardVertexSize;
            }
        }
    }
}

// The quads of every visible cell that holds a slot, two triangles each; the draw spans the slots used.
void ForestState::RebuildBillboardIndices(int iView)
{
    const SpeedTree::CCullResults& oResults = *m_apCullResults[static_cast<std::size_t>(iView)];
    const SpeedTree::CList<SpeedTree::CTree*>& vTrees = m_oForest.GetBaseTrees();
    for (std::size_t i = 0; i < vTrees.size(); ++i)
    {
        if (!HasBillboards(i))
        {
            continue;
        }
        BaseTreeRecord::BillboardSet& oSet = m_vRecords[i].m_oBillboards;
        Graphics::RenderableGeometry& oGeometry = *oSet.m_apGeometries[static_cast<std::size_t>(iView)];
        std::uint16_t* pIndex = oGeometry.m_pIndices->Lock();
        if (!pIndex)
        {
            continue;
        }
        const std::uint32_t uKinds = BillboardKinds(*vTrees[i]);
        std::uint32_t uFirst = std::numeric_limits<std::uint32_t>::max();
        std::uint32_t uEnd = 0;
        std::uint32_t uTriangles = 0;
        for (const SpeedTree::CCullResults::SCellKey& oKey : oResults.GetVisibleCells())
        {
            const SpeedTree::CCell* pCell = m_oForest.FindCell(oKey.m_nRow, oKey.m_nCol);
            const SpeedTree::CList<SpeedTree::CInstance>* pInstances =
                pCell ? pCell->FindInstances(vTrees[i]) : nullptr;
            if (!pInstances || pCell->GetBillboardSlot() < 0)
            {
                continue;
            }
            const std::uint32_t uQuads = BillboardedInCell(pInstances->size(), oSet) * uKinds;
            const std::uint32_t uBase =
                oSet.m_uVerticesPerSlot * static_cast<std::uint32_t>(pCell->GetBillboardSlot());
            uFirst = std::min(uFirst, uBase);
            for (std::uint32_t j = 0; j < uQuads; ++j)
            {
                const auto b = static_cast<std::uint16_t>(uBase + 4 * j);
                for (const int iOffset : {0, 1, 2, 0, 2, 3})
                {
                    *pIndex++ = static_cast<std::uint16_t>(b + iOffset);
                }
            }
            uTriangles += 2 * uQuads;
            uEnd = std::max(uEnd, uBase + 4 * uQuads);
        }
        oGeometry.m_pIndices->Unlock();
        // No slotted cell in view: nothing drawn, from the first vertex.
        uFirst = std::min(uFirst, uEnd);
        oGeometry.m_oDrawCommand.m_uFirstVertex = uFirst;
        oGeometry.m_oDrawCommand.m_uVertexCount = uEnd - uFirst;
        oGeometry.m_oDrawCommand.m_uCount = uTriangles;
    }
}
