/*
 * Helpers that work directly on engine objects: defaults for a body description, a search of the
 * actor list for clocks, material collection and the editor's ground snap. Material collection
 * runs from the node to its meshes, then to the chosen levels of detail and their slots, where a
 * matching material is optionally replaced by a copy before it is listed. The results are appended
 * to the caller's containers, and the listed pointers give no ownership.
 */
#include "Common/Racing/Helpers/SceneHelpers.h"

#include "Corvane/Core/ClassRegistry.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/Mesh.h"
#include "Corvane/Physics/BodyDesc.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"
#include "Corvane/Qel/QelTime.h"
#include "Corvane/Qel/QelUtils.h"

using namespace Corvane;

namespace
{

constexpr float GROUND_SNAP_REACH = 100000.0f; // m above and below the marker

// Puts a copy of oMaterial into the slot and returns it; null (slot unchanged) when the material's class
// cannot be made.
Graphics::Material* CopyIntoSlot(Graphics::Mesh& oMesh, int iLOD, int iSlot,
                                 const Graphics::Material& oMaterial)
{
    // Creating the object from the source's type info keeps its actual class, so a derived
    // material is not reduced to the base one.
    auto* pCopy = static_cast<Graphics::Material*>(Core::ClassRegistry::New(oMaterial.GetTypeInfo()));
    if (!CV_TEST(pCopy))
    {
        return nullptr;
    }
    pCopy->CopyFrom(oMaterial);
    // The slot receives a new holder, and the old one is not altered, so other meshes that share
    // it keep their material.
    oMesh.SetMaterial(
        iLOD, iSlot,
        Core::StrongPtr<Graphics::Mesh::MaterialHolder>(new Graphics::Mesh::MaterialHolder(pCopy)));
    return pCopy;
}

void CollectLODMaterials(Graphics::Mesh& oMesh, int iLOD, Core::StringId oEffectName,
                         std::list<Graphics::Material*>& lMaterials, bool bClone)
{
    const Graphics::Mesh::MaterialList& vSlots = oMesh.GetMaterials(iLOD);
    for (std::size_t uSlot = 0; uSlot < vSlots.size(); ++uSlot)
    {
        // A slot may have no holder, or a holder without a material; both are skipped.
        Graphics::Material* pMaterial = vSlots[uSlot] ? vSlots[uSlot]->GetResource() : nullptr;
        if (!pMaterial || pMaterial->GetEffectName() != oEffectName)
        {
            continue;
        }
        if (bClone)
        {
            // From here the pointer means the copy, so the caller's list receives the material the
            // mesh now uses and not the shared one. When the copy fails, the slot is left out of
            // the list.
            pMaterial = CopyIntoSlot(oMesh, iLOD, static_cast<int>(uSlot), *pMaterial);
        }
        if (pMaterial)
        {
            // Duplicates are not filtered: without cloning, a material used by two slots is listed
            // twice.
            lMaterials.push_back(pMaterial);
        }
    }
}

} // namespace

void InitBodyDesc(Physics::BodyDesc& oDesc)
{
    oDesc.m_fMass = 0.0f;
    oDesc.m_fLinearDamping = -1.0f;
    oDesc.m_fAngularDamping = -1.0f;
    oDesc.m_fMaxAngularVelocity = -1.0f;
    oDesc.m_fSleepLinearVelocity = -1.0f;
    oDesc.m_fSleepAngularVelocity = -1.0f;
    oDesc.m_iSolverIterations = -1;
    oDesc.m_iFlags = 0;
}

void CollectClockActors(std::vector<GameServices::Actor*>& vActors)
{
    for (GameServices::Actor* pActor : GameServices::Actor::s_lActors)
    {
        if (pActor->GetComponent<QelTime>())
        {
            vActors.push_back(pActor);
        }
    }
}

void MakeMeshMaterialsUnique(Graphics::GraphNode* pNode, Core::StringId oEffectName,
                             std::list<Graphics::Material*>& lMaterials, bool bClone, int iLOD)
{
    if (!pNode)
    {
        return;
    }
    std::vector<Graphics::Mesh*> vMeshes;
    QelUtils::FindAllMeshes(pNode, vMeshes);
    for (Graphics::Mesh* pMesh : vMeshes)
    {
        for (int iMeshLOD = 0; iMeshLOD < pMesh->GetLODCount(); ++iMeshLOD)
        {
            // A level the mesh does not have matches nothing, so meshes with fewer levels are
            // passed over without an error.
            if (iLOD < 0 || iLOD == iMeshLOD)
            {
                CollectLODMaterials(*pMesh, iMeshLOD, oEffectName, lMaterials, bClone);
            }
        }
    }
}

void SnapMovedActorToGround(GameServices::Actor& oActor)
{
    const Graphics::GraphNode* pNode = oActor.GetNode();
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    if (!pNode || !pPhysics)
    {
        return;
    }
    const std::uint32_t uFlags = pNode->GetFlags();
    // Both conditions must hold: the moved flag alone is not enough while an update is still
    // pending.
    if ((uFlags & Graphics::GraphNode::E_FLAG_MOVED_IN_EDITOR) == 0 ||
        (uFlags & Graphics::GraphNode::E_FLAG_UPDATE_PENDING) != 0)
    {
        return;
    }
    const Math::Vector3 vPosition = oActor.GetWorldPos();
    const Math::Vector3 vReach(0.0f, 0.0f, GROUND_SNAP_REACH);
    // The ray starts at the top: for a marker at height 12 it runs from 100012 down to -99988. The
    // closest hit is therefore the highest static shape on that vertical line, even when it lies
    // above the marker.
    const Physics::Ray oRay = Physics::Ray::BuildFromSegment(vPosition + vReach, vPosition - vReach);
    Physics::RaycastHit oHit;
    if (pPhysics->RaycastClosest(oRay, 0xFFFFFFFFu, oHit, Physics::PhysicsManager::E_RAYCAST_STATIC_SHAPES))
    {
        oActor.SetWorldPos(oHit.m_vPoint);
    }
}
