#pragma once
// The set-up of one race of a level: its gates in driving order, the computer drivers' paths, the
// progress path, the fences, the start grid and the minimap image. Owned by its actor; used by the
// race rules, no frame slot of its own.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/Core/EntityPropertyVector.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/ResourceProperties.h"
#include "Corvane/Math/Vector2.h"

class RcRacePath : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcRacePath, Corvane::GameServices::Component);

public:
    RcRacePath(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

private:
    Corvane::Core::EntityPropertyVector m_oCheckPoints; // the gates (RcPortalAction actors): start line first
    Corvane::Core::EntityPropertyVector m_oAiPaths;     // the computer drivers' paths (RcFastPathComp actors)
    Corvane::Core::EntityProperty m_oPaths;             // the progress path (an RcMultiPath actor)
    Corvane::Core::EntityPropertyVector m_oFeinces;     // the fences (RcActorPath actors) of this race
    Corvane::Core::EntityProperty m_oStartActors;       // the start grid (an RcStartRace actor)
    Corvane::Graphics::TextureResource m_oMap;          // the minimap image
    Corvane::Math::Vector2 m_vMapOffset;                // offset of the track on the minimap
    float m_fMapAngularOffset = 0.0f;                   // rotation of the track on the minimap
};
