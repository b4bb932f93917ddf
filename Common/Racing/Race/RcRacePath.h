#pragma once
// The set-up of one race of a level: its gates in driving order (start line first, then the checkpoints,
// last a checkpoint on a circuit or the end line on a point-to-point track), the computer drivers' paths,
// the progress path, the fences, the start grid and the minimap image. Owned by its actor. The race numbers
// the gates through it when it prepares, the race manager switches the fences when the level is loaded;
// in the editor it draws the gate chain (gizmo pass).

#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/ComponentRef.h"
#include "Corvane/Graphics/ResourceProperties.h"
#include "Corvane/Math/Vector2.h"

class RcActorPath;
class RcFastPathComp;
class RcMultiPath;
class RcPortalAction;
class RcStartRace;

class RcRacePath : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcRacePath, Corvane::GameServices::Component);

public:
    // The start line and at most this many gates after it: the racers' tables hold a split per checkpoint.
    static constexpr int s_iMaxGatesAfterStart = 16;

    RcRacePath(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Asks for the gizmo pass.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // While the actor is selected, with two gates or more: the chain of gates with their numbers and the
    // names of the points of the race's paths, fences and grid.
    void DrawGizmo(Corvane::Game::GameContext& oContext) override;

    // 0 when every gate, path and fence resolves, the gates are distinct, at most 16 follow the start
    // line, the first is a start line and the last a checkpoint or an end line, and (outside the editor)
    // the start grid resolves; 0x10000 otherwise.
    virtual int Validate();
    // Numbers this race's gates (the start line -1, then 0, 1, 2 ...), starts them and stops the level's
    // other gates; the number of gates after the start line, or -1 when the race path is not valid.
    virtual int PrepareCheckPoints();
    // Called when the race is prepared; nothing to reset here.
    virtual void Reset() {}
    // Starts this race's fences and stops the level's others.
    virtual void ActivateFences();

    const Corvane::GameServices::ComponentRefVector<RcFastPathComp>& GetAiPaths() const { return m_oAiPaths; }
    // "CheckPoints": the race's gates, the start and finish line first.
    const Corvane::GameServices::ComponentRefVector<RcPortalAction>& GetCheckPoints() const
    {
        return m_oCheckPoints;
    }
    RcMultiPath* GetMultiPath() const;
    RcStartRace* GetStartRace() const;
    // The gates' part of Validate, without reports: none, or at most 17 distinct resolved gates, a start
    // line first and a checkpoint or an end line last.
    bool AreGatesValid() const;
    // The minimap: its image (empty without one), where the world's origin lies on it (map units) and its
    // turn against the world (radians).
    const Corvane::Graphics::TextureResource& GetMap() const { return m_oMap; }
    const Corvane::Math::Vector2& GetMapOffset() const { return m_vMapOffset; }
    float GetMapAngularOffset() const { return m_fMapAngularOffset; }

private:
    // Stops every running actor of the level with a T that is not one of the listed actors.
    template <class T> void StopOthers(const Corvane::GameServices::ComponentRefVector<T>& oListed) const;
    void DrawGateChain() const;
    void DrawPointNames(const Corvane::GameServices::Actor& oActor) const;

    Corvane::GameServices::ComponentRefVector<RcPortalAction> m_oCheckPoints; // the gates: start line first
    Corvane::GameServices::ComponentRefVector<RcFastPathComp> m_oAiPaths;     // the computer drivers' paths
    Corvane::GameServices::ComponentRef<RcMultiPath> m_oPaths;                // the progress path
    Corvane::GameServices::ComponentRefVector<RcActorPath> m_oFeinces;        // the fences of this race
    Corvane::GameServices::ComponentRef<RcStartRace> m_oStartActors;          // the start grid
    Corvane::Graphics::TextureResource m_oMap;                                // the minimap image
    Corvane::Math::Vector2 m_vMapOffset; // offset of the track on the minimap
    float m_fMapAngularOffset = 0.0f;    // rotation of the track on the minimap
};
