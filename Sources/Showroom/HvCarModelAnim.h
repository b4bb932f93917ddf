#pragma once
// One car model that a test-drive car shows: its own model or, for a local player's car, the other
// generation's, read again under a node of its own that follows the driven car. It finds the model's
// parts, wheels, lamps and paint materials, plays the parts' transformation forwards or backwards,
// repaints the model and drives its lamps from the car's state. Owned by the driven car (HvVehicle), one
// per model slot; the car calls it from its Manage and PostUpdate. HvNewModelAnim and HvOldModelAnim
// add what the two Brisa models have of their own.

#include "Corvane/Core/StringId.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/LensFlareInstance.h"
#include "Corvane/Graphics/Light.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Sources/Showroom/HvPartAnimation.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::GameServices
{
class Actor;
}
namespace Corvane::Graphics
{
class Material;
}
class HvCarAnimation;
class HvVehicle;
class RcGenericPhysicWheel;
class RcMaterialInterpolator;

class HvCarModelAnim
{
public:
    static constexpr int s_iWheelCount = 4;
    static constexpr float s_fBackfireTime = 0.03f; // s the exhaust flash shows after a gear change
    static constexpr float s_fBackfireIntensity = 2.0f;

    // pCar: the model actor's own car, the source of its settings; pOwner: the driven car that shows it.
    HvCarModelAnim(HvVehicle* pCar, HvVehicle* pOwner, bool bSecondModel);
    virtual ~HvCarModelAnim();
    HvCarModelAnim(const HvCarModelAnim&) = delete;
    HvCarModelAnim& operator=(const HvCarModelAnim&) = delete;

    // Finds everything the model has: 0, or 0x10000 (a read failure with the reader's result) for a model
    // without mesh, paint interpolator or root animation, a wheel part that matches no physics wheel, or an
    // owner whose physics has not four wheels.
    virtual int Init();
    // Unlinks what this object linked and forgets every list.
    virtual void Release();
    virtual int LoadModel(Corvane::GameServices::Actor& oActor);
    // One child actor of the model's root.
    virtual int AddPart(Corvane::GameServices::Actor& oActor);
    // A lamp child's flare: the component's own (first model) or a hidden copy made from its file (second
    // model), kept as a headlamp ("FrontLight") or a brake lamp ("BackLight"); 0x10000 without a flare.
    virtual int AddLensFlares(Corvane::GameServices::Actor& oActor);
    // A beam child's spot light: the component's own (first model) or a copy under RootSecond (second).
    virtual int AddSpotLights(Corvane::GameServices::Actor& oActor);
    virtual void ClassifyPart(Corvane::Graphics::GraphNode* pNode, const std::string& sName);
    virtual void SetWheelSet(int) {}
    virtual void SetReflectionMap(const Corvane::Graphics::TextureManager::TextureHolder& pTexture);
    // Paints the body with entry iIndex of the paint list; an index past the list changes nothing.
    virtual void SetColour(int iIndex);
    virtual void SetVisible(bool bVisible);
    // Second model: the wheels where the driven car's physics wheels are.
    virtual void SyncWheels();
    virtual void SetBackfireVisible(bool bVisible);
    // Second model following the driven car, the parts advanced, then what shows and what is lit;
    // bActive: this model is the one shown.
    virtual void Update(float fFrameTime, bool bActive);
    virtual void SetSecondaryInterpolator(RcMaterialInterpolator*) {}
    virtual bool IsAnimationDone() const;
    virtual void Play(bool bReverse);
    virtual void ShowEnd();
    // The exhaust flash: restarted by each gear change, running out with the unscaled frame time.
    virtual void UpdateBackfire(bool bActive);
    // The brake glow while the driven car brakes.
    virtual void UpdateBrakeGlow(bool bActive);
    // The flares placed on the driven car: headlamps lit at dawn and dusk, brake lamps while braking, both
    // on the shown model only.
    virtual void UpdateLensFlares(bool bActive);
    // The beams lit at dawn and dusk on the shown model, at their own intensity.
    virtual void UpdateSpotLights(bool bActive);
    virtual void ResetTimers();

    bool IsSecondModel() const { return m_bSecondModel; }
    const std::vector<Corvane::Graphics::GraphNode*>& GetPartNodes() const { return m_vPartNodes; }
    Corvane::Graphics::GraphNode* GetWheelNode(int i) const { return m_apWheelNodes[i]; }
    RcGenericPhysicWheel* GetWheelComponent(int i) const { return m_apWheelComponents[i]; }
    const std::vector<Corvane::Graphics::GraphNode*>& GetBackGearNodes() const { return m_vBackGearNodes; }
    const std::vector<Corvane::Graphics::GraphNode*>& GetBackGlowNodes() const { return m_vBackGlowNodes; }
    Corvane::Graphics::GraphNode* GetShadowNode() const { return m_pShadowNode; }
    const std::list<Corvane::Graphics::Material*>& GetPaintMaterials() const { return m_lPaintMaterials; }
    const std::list<Corvane::Graphics::Material*>& GetPaintMaskCopies() const { return m_lPaintMaskCopies; }
    const std::list<Corvane::Graphics::Material*>& GetGlassMaterials() const { return m_lGlassMaterials; }
    Corvane::Graphics::GraphNode* GetRootSecond() const { return m_pRootSecond.Get(); }
    const std::vector<HvPartAnimation>& GetPartAnims() const { return m_vPartAnims; }
    const std::vector<std::unique_ptr<Corvane::Graphics::Light>>& GetBackfireLights() const
    {
        return m_vBackfireLights;
    }
    const std::vector<Corvane::Graphics::LensFlareInstance*>& GetFrontFlares() const
    {
        return m_vFrontFlares;
    }
    const std::vector<Corvane::Graphics::LensFlareInstance*>& GetBackFlares() const { return m_vBackFlares; }
    const std::vector<Corvane::Graphics::Light*>& GetSpotLights() const { return m_vSpotLights; }
    float GetBackfireTime() const { return m_fBackfireTime; }
    float GetBackfireIntensity() const { return m_fBackfireIntensity; }

protected:
    // The part's node: its mesh's own model (first model), or the model read again under RootSecond.
    int FindPartNode(Corvane::GameServices::Actor& oActor, const Corvane::Math::Matrix34& oLocal,
                     Corvane::Graphics::GraphNode*& pNodeOut);
    // A part animation for the node when the component names an animation file.
    int AddPartAnimation(Corvane::Graphics::GraphNode* pNode, const HvCarAnimation& oPart);
    int MatchWheel(Corvane::GameServices::Actor& oActor, Corvane::Graphics::GraphNode* pNode);
    // Appends to lOut the materials of that effect under each named node found in pModel (missing names
    // are skipped), copied when bCopy.
    static void CollectNamed(Corvane::Graphics::GraphNode* pModel, std::initializer_list<const char*> oNames,
                             const char* szEffect, bool bCopy, std::list<Corvane::Graphics::Material*>& lOut);
    static void PaintFrom(const RcMaterialInterpolator* pInterpolator, int iIndex,
                          const std::list<Corvane::Graphics::Material*>& lMaterials);

    HvVehicle* m_pCar = nullptr;
    HvVehicle* m_pOwner = nullptr;
    bool m_bSecondModel = false;
    std::vector<Corvane::Core::StrongPtr<Corvane::Graphics::GraphNode>> m_vLoadedModels;
    std::vector<Corvane::Graphics::GraphNode*> m_vPartNodes;
    Corvane::Graphics::GraphNode* m_apWheelNodes[s_iWheelCount] = {};
    RcGenericPhysicWheel* m_apWheelComponents[s_iWheelCount] = {};
    std::vector<Corvane::Graphics::GraphNode*> m_vBackGearNodes;
    std::vector<Corvane::Graphics::GraphNode*> m_vBackGlowNodes;
    Corvane::Graphics::GraphNode* m_pShadowNode = nullptr;
    std::list<Corvane::Graphics::Material*> m_lPaintMaterials;  // the body materials repainting writes
    std::list<Corvane::Graphics::Material*> m_lPaintMaskCopies; // this model's own, owned by its meshes
    std::list<Corvane::Graphics::Material*> m_lGlassMaterials;  // this model's own, owned by its meshes
    Corvane::Core::StrongPtr<Corvane::Graphics::GraphNode> m_pRootSecond; // second model only
    RcMaterialInterpolator* m_pInterpolator = nullptr;                    // the paint list
    std::vector<HvPartAnimation> m_vPartAnims;
    std::vector<std::unique_ptr<Corvane::Graphics::Light>> m_vBackfireLights; // one per back-gear node
    float m_fBackfireTime = 0.0f;                                             // s left of the flash
    float m_fBackfireIntensity = 0.0f;
    // Flares this object made for a second model; the first model's are its lamp components'.
    std::vector<std::unique_ptr<Corvane::Graphics::LensFlareInstance>> m_vCreatedFlares;
    std::vector<Corvane::Graphics::LensFlareInstance*> m_vBackFlares;
    std::vector<Corvane::Graphics::LensFlareInstance*> m_vFrontFlares;
    std::vector<Corvane::Math::Vector3> m_vBackFlarePositions;  // the car's frame
    std::vector<Corvane::Math::Vector3> m_vFrontFlarePositions; // the car's frame
    // Beams this object made for a second model; the first model's are its beam components'.
    std::vector<std::unique_ptr<Corvane::Graphics::Light>> m_vCreatedSpots;
    std::vector<Corvane::Graphics::Light*> m_vSpotLights;
    std::vector<float> m_vSpotIntensities; // each beam's own, restored when it is lit
};
