/*
 * Builds the node, wheel, lamp and material lists of one car model and drives them each frame from
 * the owner's state. Init loads the root, then offers each child actor to AddPart, AddLensFlares
 * and AddSpotLights; the Update functions later walk the lists these filled. A first model works
 * on the nodes and lights of the owner's own components, while a second model works on copies that
 * hang under m_pRootSecond or are placed from the owner's matrix. Lists that belong together share
 * an index, so they must be filled and cleared together.
 */
#include "Sources/Showroom/HvCarModelAnim.h"

#include "Common/Racing/Garage/RcMaterialInterpolator.h"
#include "Common/Racing/Helpers/SceneHelpers.h"
#include "Common/Racing/Vehicle/RcGearBox.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcGenericPhysicWheel.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/Renderer.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/LensFlare.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/SpotLight.h"
#include "Corvane/Graphics/LensFlareManager.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/ModelReader.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelUtils.h"
#include "Sources/Showroom/HvCarAnimation.h"
#include "Sources/Showroom/HvVehicle.h"

#include <algorithm>
#include <string>

using namespace Corvane;

namespace
{

const Core::StringId s_oPaintMask("TRUCKPAINTMASK");
const Core::StringId s_oGlass("TRUCKGLASSDISTORTION");
const Core::StringId s_oReflectionMap("ReflectionMap");
constexpr float RADIANS_PER_DEGREE = 0.0174533f;
constexpr int NOON = 12; // the hour without headlamps

// The physics wheels of the driven car; null without physics.
RcPhysicWheel* const* GetPhysicsWheels(const HvVehicle& oCar, unsigned int& uCountOut)
{
    uCountOut = oCar.m_pVehiclePhysic ? oCar.m_pVehiclePhysic->m_nWheelCount : 0;
    return oCar.m_pVehiclePhysic ? oCar.m_pVehiclePhysic->GetWheels() : nullptr;
}

// The first child of oCar's actor whose wheel sits on that axle and side.
RcGenericPhysicWheel* FindCarWheel(const HvVehicle& oCar, const RcPhysicWheel& oPhysics)
{
    // Children without a wheel component are passed over; null tells MatchWheel that the car has
    // no such wheel.
    for (const auto& pChild : oCar.GetOwner().GetChildren())
    {
        RcGenericPhysicWheel* pWheel = pChild->GetComponent<RcGenericPhysicWheel>();
        if (pWheel && pWheel->GetAxle() == oPhysics.GetAxle() && pWheel->GetSide() == oPhysics.GetSide())
        {
            return pWheel;
        }
    }
    return nullptr;
}

} // namespace

HvCarModelAnim::HvCarModelAnim(HvVehicle* pCar, HvVehicle* pOwner, bool bSecondModel)
    : m_pCar(pCar), m_pOwner(pOwner), m_bSecondModel(bSecondModel)
{
}

HvCarModelAnim::~HvCarModelAnim()
{
    // A virtual call in a destructor stops at this class, so a subclass that overrides Release
    // must free its own things in its own destructor.
    Release();
}

int HvCarModelAnim::Init()
{
    // Starting empty lets Init run again without doubling the lists.
    Release();
    // A second model is read from the template car's actor, a first model from the driven car's
    // own.
    GameServices::Actor& oRoot = m_bSecondModel ? m_pCar->GetOwner() : m_pOwner->GetOwner();
    if (m_bSecondModel)
    {
        m_pRootSecond = new Graphics::GraphNode();
        m_pRootSecond->SetName(Core::StringId("RootSecond"));
        if (GameServices::Level* pLevel = m_pOwner->GetOwner().GetLevel())
        {
            m_pRootSecond->LinkToNode(pLevel->GetSceneRoot());
        }
    }
    // The root goes first: it sets m_pInterpolator, which the colour check below uses without a
    // null test.
    if (const int iResult = LoadModel(oRoot))
    {
        return iResult;
    }
    // Each child is offered to all three; one without the component in question returns CV_OK and
    // is skipped. A failure leaves what was built so far in place until Release.
    for (const auto& pChild : oRoot.GetChildren())
    {
        if (const int iResult = AddPart(*pChild))
        {
            return iResult;
        }
        if (const int iResult = AddLensFlares(*pChild))
        {
            return iResult;
        }
        if (const int iResult = AddSpotLights(*pChild))
        {
            return iResult;
        }
    }
    // The driven car's own choice is what is tested and put back: the model's car is only a template.
    int& iColour = m_pOwner->m_aiConfigChoices[m_bSecondModel ? 1 : 0];
    // Slot 1 holds the second model's colour and slot 0 the first's. With 5 materials the valid
    // entries are 0 to 4, so -1 or 5 is put back to 0 in the owner itself.
    if (iColour < 0 || static_cast<std::uint32_t>(iColour) >= m_pInterpolator->GetMaterialCount())
    {
        iColour = 0;
    }
    // This has to follow the child loop, since ClassifyPart collects the back-gear nodes there.
    // The intensity given here lasts until the first UpdateBackfire, which overwrites it.
    for (Graphics::GraphNode* pNode : m_vBackGearNodes)
    {
        auto pLight = std::make_unique<Graphics::Light>();
        pLight->m_vColor = Math::Vector4(1.0f, 0.8f, 0.3f, 1.0f);
        pLight->m_fIntensity = s_fBackfireIntensity;
        pLight->m_fFarStart = 1.0f;
        pLight->m_fFarEnd = 2.0f;
        pLight->m_pParent = pNode;
        m_vBackfireLights.push_back(std::move(pLight));
    }
    return 0;
}

void HvCarModelAnim::Release()
{
    // Only a second model has entries here. The nodes of a first model belong to its meshes, so
    // they stay linked and just their pointers are forgotten.
    for (const auto& pModel : m_vLoadedModels)
    {
        pModel->Unlink();
    }
    if (m_pRootSecond)
    {
        m_pRootSecond->Unlink();
        m_pRootSecond.Reset();
    }
    m_vLoadedModels.clear();
    m_vPartNodes.clear();
    std::fill(std::begin(m_apWheelNodes), std::end(m_apWheelNodes), nullptr);
    std::fill(std::begin(m_apWheelComponents), std::end(m_apWheelComponents), nullptr);
    m_vBackGearNodes.clear();
    m_vBackGlowNodes.clear();
    m_pShadowNode = nullptr;
    m_lPaintMaterials.clear();
    m_lPaintMaskCopies.clear();
    m_lGlassMaterials.clear();
    m_pInterpolator = nullptr;
    m_vPartAnims.clear();
    m_vBackfireLights.clear();
    // The flare lists below point into these objects when the model is a second one, so they must
    // be emptied in the same call.
    m_vCreatedFlares.clear();
    m_vBackFlares.clear();
    m_vFrontFlares.clear();
    m_vBackFlarePositions.clear();
    m_vFrontFlarePositions.clear();
    m_vCreatedSpots.clear();
    m_vSpotLights.clear();
    m_vSpotIntensities.clear();
}

int HvCarModelAnim::FindPartNode(GameServices::Actor& oActor, const Math::Matrix34& oLocal,
                                 Graphics::GraphNode*& pNodeOut)
{
    // The mesh is used untested: callers check for it first, as LoadModel and AddPart do. A first
    // model ignores oLocal, because its node is already placed by its actor.
    const GameServices::Mesh* pMesh = oActor.GetComponent<GameServices::Mesh>();
    if (!m_bSecondModel)
    {
        pNodeOut = pMesh->GetNode();
        return pNodeOut ? CV_OK : CV_E_FAILED;
    }
    // The stand-in's model file is the mesh's own node lines: read again, they make a second copy.
    Core::StrongPtr<Graphics::GraphNode> pModel =
        Graphics::ModelReader::BuildModel(pMesh->GetModelName(), pMesh->GetNodeLines());
    if (!pModel)
    {
        return CV_E_FAILED;
    }
    pModel->SetLocalMatrix(oLocal);
    pModel->LinkToNode(m_pRootSecond.Get());
    // This reference keeps the copy alive for the raw pointers held in the part, wheel and
    // classified lists.
    m_vLoadedModels.push_back(pModel);
    pNodeOut = pModel.Get();
    return CV_OK;
}

int HvCarModelAnim::AddPartAnimation(Graphics::GraphNode* pNode, const HvCarAnimation& oPart)
{
    HvPartAnimation oAnimation;
    if (const int iResult = oAnimation.Create(pNode, oPart))
    {
        return iResult;
    }
    // A part whose animation is not bound is left out without an error, so it plays no role in
    // IsAnimationDone.
    if (oAnimation.IsBound())
    {
        m_vPartAnims.push_back(std::move(oAnimation));
    }
    return CV_OK;
}

int HvCarModelAnim::LoadModel(GameServices::Actor& oActor)
{
    if (oActor.GetComponent<GameServices::Mesh>() == nullptr)
    {
        return CV_E_FAILED;
    }
    Graphics::GraphNode* pNode = nullptr;
    // The root is given the identity matrix because m_pRootSecond already carries the car's
    // placement; passing the actor's own matrix would apply a transform twice.
    if (const int iResult = FindPartNode(oActor, Math::Matrix34(), pNode))
    {
        return iResult;
    }
    m_vPartNodes.push_back(pNode);
    // The model gets its own copies of these materials, so a reflection map set on it does not
    // reach other cars that use the same mesh.
    MakeMeshMaterialsUnique(pNode, s_oPaintMask, m_lPaintMaskCopies, true, -1);
    MakeMeshMaterialsUnique(pNode, s_oGlass, m_lGlassMaterials, true, -1);
    m_pInterpolator = oActor.GetComponent<RcMaterialInterpolator>();
    const HvCarAnimation* pAnimation = oActor.GetComponent<HvCarAnimation>();
    // The root must have both components, whereas a child part may lack either.
    if (m_pInterpolator == nullptr || pAnimation == nullptr)
    {
        return CV_E_FAILED;
    }
    return AddPartAnimation(pNode, *pAnimation);
}

int HvCarModelAnim::MatchWheel(GameServices::Actor& oActor, Graphics::GraphNode* pNode)
{
    RcGenericPhysicWheel* pPart = oActor.GetComponent<RcGenericPhysicWheel>();
    unsigned int uCount = 0;
    // The driven car's physics sets the wheel order for both models. Without physics the count is
    // 0, and the test below fails.
    RcPhysicWheel* const* apWheels = GetPhysicsWheels(*m_pOwner, uCount);
    if (uCount != s_iWheelCount)
    {
        return CV_E_FAILED;
    }
    for (int j = 0; j < s_iWheelCount; ++j)
    {
        // Wheels pair up by axle and side, not by child order. A part that matches apWheels[2]
        // goes into slot 2, and SyncWheels relies on slot and physics index being the same.
        if (apWheels[j]->GetAxle() != pPart->GetAxle() || apWheels[j]->GetSide() != pPart->GetSide())
        {
            continue;
        }
        RcGenericPhysicWheel* pComponent = m_bSecondModel ? pPart : FindCarWheel(*m_pCar, *apWheels[j]);
        // A slot that is already filled means two parts claim the same wheel, which fails the
        // whole Init.
        if (pComponent == nullptr || m_apWheelNodes[j] != nullptr)
        {
            return CV_E_FAILED;
        }
        m_apWheelNodes[j] = pNode;
        m_apWheelComponents[j] = pComponent;
        return CV_OK;
    }
    return CV_E_FAILED;
}

int HvCarModelAnim::AddPart(GameServices::Actor& oActor)
{
    // Children without a mesh, such as pure lamps, are no error; the other two Add functions look
    // at them.
    if (oActor.GetComponent<GameServices::Mesh>() == nullptr)
    {
        return CV_OK;
    }
    Graphics::GraphNode* pNode = nullptr;
    if (const int iResult = FindPartNode(oActor, oActor.GetLocalMatrix(), pNode))
    {
        return iResult;
    }
    m_vPartNodes.push_back(pNode);
    // Called for each child with a mesh, with null when it has no interpolator, so an override
    // must cope with null and with repeated calls.
    SetSecondaryInterpolator(oActor.GetComponent<RcMaterialInterpolator>());
    if (oActor.GetComponent<RcGenericPhysicWheel>())
    {
        if (const int iResult = MatchWheel(oActor, pNode))
        {
            return iResult;
        }
    }
    ClassifyPart(pNode, oActor.GetName().GetString());
    const HvCarAnimation* pAnimation = oActor.GetComponent<HvCarAnimation>();
    return pAnimation ? AddPartAnimation(pNode, *pAnimation) : CV_OK;
}

int HvCarModelAnim::AddLensFlares(GameServices::Actor& oActor)
{
    const GameServices::LensFlare* pLamp = oActor.GetComponent<GameServices::LensFlare>();
    if (pLamp == nullptr)
    {
        return CV_OK;
    }
    Graphics::LensFlareInstance* pFlare = pLamp->GetLensFlare();
    if (m_bSecondModel)
    {
        // The copy takes over the lamp's settings because it is made from the artefact file alone.
        // A failed creation leaves pCopy null and ends in CV_E_FAILED below.
        std::unique_ptr<Graphics::LensFlareInstance> pCopy =
            QelGameContext::GetInstance().GetRenderer()->GetLensFlareManager()->CreateInstance(
                Core::VirtualPath(pLamp->GetArtefacts()));
        if (pCopy)
        {
            const Math::Color& oTint = pLamp->GetUserColor();
            pCopy->m_fIntensity = pLamp->GetIntensity();
            pCopy->m_vUserColor = Math::Vector4(oTint.r, oTint.g, oTint.b, oTint.a);
            pCopy->m_fOffset = pLamp->GetOffset();
            // The component holds degrees and the instance takes radians: 60 becomes about 1.047.
            pCopy->m_fVisibleAngle = pLamp->GetVisibleAngle() * RADIANS_PER_DEGREE;
            pCopy->m_bVisible = false;
        }
        // The raw pointer must be taken before the move below empties pCopy.
        pFlare = pCopy.get();
        if (pCopy)
        {
            m_vCreatedFlares.push_back(std::move(pCopy));
        }
    }
    if (pFlare == nullptr)
    {
        return CV_E_FAILED;
    }
    const std::string& sName = oActor.GetName().GetString();
    // The child's local translation is a position in the car's frame, which UpdateLensFlares
    // carries into the world each time.
    const Math::Vector3 vPosition = oActor.GetLocalMatrix().GetTranslation();
    // Flare and position are pushed together so that they share an index. A name with both words
    // counts as a headlamp; a flare with neither goes into no list, so its visibility is never
    // updated here.
    if (sName.find("FrontLight") != std::string::npos)
    {
        m_vFrontFlares.push_back(pFlare);
        m_vFrontFlarePositions.push_back(vPosition);
    }
    else if (sName.find("BackLight") != std::string::npos)
    {
        m_vBackFlares.push_back(pFlare);
        m_vBackFlarePositions.push_back(vPosition);
    }
    return CV_OK;
}

int HvCarModelAnim::AddSpotLights(GameServices::Actor& oActor)
{
    GameServices::SpotLight* pBeam = oActor.GetComponent<GameServices::SpotLight>();
    if (pBeam == nullptr)
    {
        return CV_OK;
    }
    Graphics::Light* pLight = &pBeam->GetLight();
    if (m_bSecondModel)
    {
        // The copy starts with all the beam's settings; parent and matrix are then replaced so
        // that it follows m_pRootSecond and not the template car.
        auto pCopy = std::make_unique<Graphics::Light>(*pLight);
        pCopy->m_pParent = m_pRootSecond.Get();
        pCopy->m_oLocalMatrix = oActor.GetLocalMatrix();
        pLight = pCopy.get();
        m_vCreatedSpots.push_back(std::move(pCopy));
    }
    m_vSpotLights.push_back(pLight);
    // UpdateSpotLights writes 0 into the light to switch it off, so the lit value has to be kept
    // apart, at the same index.
    m_vSpotIntensities.push_back(pLight->m_fIntensity);
    return CV_OK;
}

void HvCarModelAnim::ClassifyPart(Graphics::GraphNode* pNode, const std::string& sName)
{
    // The shadow needs the exact name, the other two a part of it: "BackGear_L" matches,
    // "Shadow_L" does not. With several shadows the last one is kept.
    if (sName == "Shadow")
    {
        m_pShadowNode = pNode;
    }
    else if (sName.find("BackGear") != std::string::npos)
    {
        m_vBackGearNodes.push_back(pNode);
    }
    else if (sName.find("BackGlow") != std::string::npos)
    {
        m_vBackGlowNodes.push_back(pNode);
    }
}

void HvCarModelAnim::CollectNamed(Graphics::GraphNode* pModel, std::initializer_list<const char*> oNames,
                                  const char* szEffect, bool bCopy, std::list<Graphics::Material*>& lOut)
{
    for (const char* szName : oNames)
    {
        if (Graphics::GraphNode* pNode = pModel->Find(Core::StringId(szName)))
        {
            MakeMeshMaterialsUnique(pNode, Core::StringId(szEffect), lOut, bCopy, -1);
        }
    }
}

void HvCarModelAnim::PaintFrom(const RcMaterialInterpolator* pInterpolator, int iIndex,
                               const std::list<Graphics::Material*>& lMaterials)
{
    // A missing interpolator, a negative index or a missing target leaves the materials as they
    // are. The index is tested before the cast, which would turn -1 into a huge unsigned number.
    const Graphics::Material* pSource = (pInterpolator && iIndex >= 0)
                                            ? pInterpolator->GetTarget(static_cast<std::uint32_t>(iIndex))
                                            : nullptr;
    if (pSource == nullptr)
    {
        return;
    }
    for (Graphics::Material* pMaterial : lMaterials)
    {
        // Parameters are copied into the existing materials, so the meshes and the lists keep
        // pointing at the same objects.
        pMaterial->GetDefinition().TakeParametersFrom(pSource->GetDefinition());
    }
}

void HvCarModelAnim::SetColour(int iIndex)
{
    // This class leaves m_lPaintMaterials empty, so the repaint reaches just what a subclass has
    // added to it.
    PaintFrom(m_pInterpolator, iIndex, m_lPaintMaterials);
}

void HvCarModelAnim::SetReflectionMap(const Graphics::TextureManager::TextureHolder& pTexture)
{
    for (Graphics::Material* pMaterial : m_lPaintMaskCopies)
    {
        pMaterial->GetDefinition().SetTexture(s_oReflectionMap, pTexture);
    }
}

void HvCarModelAnim::SetVisible(bool bVisible)
{
    for (Graphics::GraphNode* pNode : m_vPartNodes)
    {
        QelUtils::SetModelVisible(pNode, bVisible);
    }
}

void HvCarModelAnim::SyncWheels()
{
    unsigned int uCount = 0;
    RcPhysicWheel* const* apWheels = GetPhysicsWheels(*m_pOwner, uCount);
    // The smaller count bounds the loop, so an owner without physics, with a count of 0, moves
    // nothing.
    for (unsigned int j = 0; j < std::min<unsigned int>(uCount, s_iWheelCount); ++j)
    {
        if (m_apWheelNodes[j])
        {
            // The wheel actor's local matrix can be used unchanged, since the copied wheel hangs
            // under a root that carries the car's own matrix.
            m_apWheelNodes[j]->SetLocalMatrix(apWheels[j]->GetOwner().GetLocalMatrix());
            QelUtils::UpdateHierarchy(m_apWheelNodes[j]);
        }
    }
}

void HvCarModelAnim::SetBackfireVisible(bool bVisible)
{
    for (Graphics::GraphNode* pNode : m_vBackGearNodes)
    {
        pNode->SetVisible(bVisible);
    }
}

void HvCarModelAnim::Update(float fFrameTime, bool bActive)
{
    if (m_bSecondModel && m_pRootSecond)
    {
        // The root takes the car's matrix and the wheels theirs before the last pass brings the
        // whole hierarchy up to date.
        m_pRootSecond->SetLocalMatrix(m_pOwner->GetOwner().GetLocalMatrix());
        SyncWheels();
        QelUtils::UpdateHierarchy(m_pRootSecond.Get());
    }
    for (HvPartAnimation& oPart : m_vPartAnims)
    {
        oPart.Advance(fFrameTime);
    }
    // SetVisible touches all part nodes, back-gear and back-glow ones included. The two calls
    // after it must stay after it, or the flash and the glow would show whenever the model does.
    // The lens flares are not updated here and need their own call.
    SetVisible(bActive);
    UpdateBackfire(bActive);
    UpdateBrakeGlow(bActive);
    UpdateSpotLights(bActive);
}

bool HvCarModelAnim::IsAnimationDone() const
{
    // A model without bound animations counts as done, as none_of is true for an empty list.
    return std::none_of(m_vPartAnims.begin(), m_vPartAnims.end(),
                        [](const HvPartAnimation& oPart) { return oPart.IsPlaying(); });
}

void HvCarModelAnim::Play(bool bReverse)
{
    for (HvPartAnimation& oPart : m_vPartAnims)
    {
        oPart.Play(bReverse);
    }
}

void HvCarModelAnim::ShowEnd()
{
    for (HvPartAnimation& oPart : m_vPartAnims)
    {
        oPart.ShowEnd();
    }
}

void HvCarModelAnim::UpdateBackfire(bool bActive)
{
    // The flash lasts its time on screen, also while a close-up slows or stops the game.
    const float fTime = QelGameContext::GetInstance().GetUnmodifiedTime();
    // The nodes and the lights run out separately. After a gear change the nodes show for 0.03 s,
    // while the light falls by 10 a second and takes 0.2 s to go from 2 to 0. One frame of 0.016 s
    // leaves 0.014 s and an intensity of 1.84.
    m_fBackfireTime = std::max(0.0f, m_fBackfireTime - fTime);
    m_fBackfireIntensity = std::max(0.0f, m_fBackfireIntensity - 10.0f * fTime);
    // The restart follows the countdown, so the frame of the gear change shows the full flash. It
    // repeats for as long as the gear differs from m_iLastGear, so the car must update that value
    // after this call.
    if (m_pOwner->m_pRcGearBox && m_pOwner->m_pRcGearBox->GetCurrentGear() != m_pOwner->m_iLastGear)
    {
        m_fBackfireTime = s_fBackfireTime;
        m_fBackfireIntensity = s_fBackfireIntensity;
    }
    SetBackfireVisible(m_fBackfireTime > 0.0f && bActive);
    for (const auto& pLight : m_vBackfireLights)
    {
        // A model that is not shown has dark lights, but its two timers keep running down.
        pLight->m_fIntensity = bActive ? m_fBackfireIntensity : 0.0f;
    }
}

void HvCarModelAnim::UpdateBrakeGlow(bool bActive)
{
    for (Graphics::GraphNode* pNode : m_vBackGlowNodes)
    {
        // A throttle below zero is what counts as braking; exactly zero leaves the glow off.
        pNode->SetVisible(m_pOwner->m_fThrottle < 0.0f && bActive);
    }
}

void HvCarModelAnim::ResetTimers()
{
    // With both at zero the next UpdateBackfire shows no flash unless it sees a gear change.
    m_fBackfireTime = 0.0f;
    m_fBackfireIntensity = 0.0f;
}

void HvCarModelAnim::UpdateLensFlares(bool bActive)
{
    // The driven car's world matrix places the flares of both models, since the stored positions
    // are in the car's frame.
    const Math::Matrix34& oWorld = m_pOwner->GetOwner().GetWorldMatrix();
    const Math::Vector3 vForward = oWorld.GetAxisY();
    const bool bHeadlamps = m_pOwner->m_iClockHour != NOON && bActive;
    for (std::size_t i = 0; i < m_vFrontFlares.size(); ++i)
    {
        Graphics::LensFlareInstance& oFlare = *m_vFrontFlares[i];
        // Headlamps take the reverse of the car's forward axis and brake lamps the axis itself, so
        // the two groups are visible from opposite ends.
        oFlare.m_vDirection = -vForward;
        oFlare.m_vPosition = oWorld.TransformPoint(m_vFrontFlarePositions[i]);
        oFlare.m_bVisible = bHeadlamps;
    }
    const bool bBraking = m_pOwner->m_fThrottle < 0.0f && bActive;
    for (std::size_t i = 0; i < m_vBackFlares.size(); ++i)
    {
        Graphics::LensFlareInstance& oFlare = *m_vBackFlares[i];
        oFlare.m_vDirection = vForward;
        oFlare.m_vPosition = oWorld.TransformPoint(m_vBackFlarePositions[i]);
        oFlare.m_bVisible = bBraking;
    }
}

void HvCarModelAnim::UpdateSpotLights(bool bActive)
{
    const bool bLit = m_pOwner->m_iClockHour != NOON && bActive;
    for (std::size_t i = 0; i < m_vSpotLights.size(); ++i)
    {
        // The light is written on each call, so the stored intensity comes back as soon as the
        // hour is no longer 12 and the model is the one shown.
        m_vSpotLights[i]->m_fIntensity = bLit ? m_vSpotIntensities[i] : 0.0f;
    }
}
