#pragma once
// The showroom's record of one presented car model: its capsule, paint interpolators, button animation and
// lights, looked up once from the car's actor. Held by value by HvShowRoom, one per generation; the
// components it points to belong to the level's actors and outlive it. No frame slot.

#include <cstdint>
#include <vector>

class HvShowRoomVehicle;
class RcAnimationOnButton;
class RcMaterialInterpolator;

namespace Corvane::GameServices
{
class Actor;
class LensFlare;
class Mesh;
} // namespace Corvane::GameServices

class HvShowRoomCar
{
public:
    // Takes the actor's capsule, interpolator and button animation, its children's lens flares and the mesh
    // of its child "SpotLight_Map", and with bWithChildInterpolator the first child's interpolator: 0, or
    // 0x10000 for a null actor or a part missing (reported).
    int Init(Corvane::GameServices::Actor* pActor, bool bWithChildInterpolator);
    // The car's lens flares shine and its spotlight model shows, or neither.
    void SetLights(bool bOn) const;
    // Each of the car's interpolators takes the paint at once (SetMaterialIndex), or heads for it over its
    // own transition time; an index past an interpolator's list leaves that one alone.
    void SetPaintAtOnce(std::uint32_t uIndex) const;
    void BlendPaintTo(std::uint32_t uIndex) const;
    // The same paint again, at once: the arriving car shows its colour without a blend.
    void ReapplyPaint() const;

    Corvane::GameServices::Actor* GetActor() const { return m_pActor; }
    HvShowRoomVehicle* GetCapsule() const { return m_pCapsule; }
    RcMaterialInterpolator* GetInterpolator() const { return m_pInterpolator; }
    RcMaterialInterpolator* GetChildInterpolator() const { return m_pChildInterpolator; }
    RcAnimationOnButton* GetButtonAnimation() const { return m_pButtonAnimation; }
    Corvane::GameServices::Mesh* GetSpotlightMesh() const { return m_pSpotlightMesh; }
    const std::vector<Corvane::GameServices::LensFlare*>& GetLensFlares() const { return m_vLensFlares; }
    // The interpolator is one of the car's own (its own or its child's).
    bool IsOwnInterpolator(const RcMaterialInterpolator* pInterpolator) const;

private:
    Corvane::GameServices::Actor* m_pActor = nullptr;
    HvShowRoomVehicle* m_pCapsule = nullptr;
    RcMaterialInterpolator* m_pInterpolator = nullptr;
    RcMaterialInterpolator* m_pChildInterpolator = nullptr; // the newer model's only
    RcAnimationOnButton* m_pButtonAnimation = nullptr;
    Corvane::GameServices::Mesh* m_pSpotlightMesh = nullptr;
    std::vector<Corvane::GameServices::LensFlare*> m_vLensFlares; // in child order
};
