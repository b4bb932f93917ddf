#pragma once
// Editor tool on a centre path actor: when asked, builds the left and right border paths of the road
// around the path from the linked collision meshes. Owned by the path actor; runs in Manage, in the
// editor only.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/vector.h"

#include <string>

class RcBorderGenerator : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcBorderGenerator, Corvane::GameServices::Component);

public:
    RcBorderGenerator(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    Corvane::vector<std::string> GetRoadSurfacesId() const { return m_vRoadSurfacesId; }
    // Replaces the whole list.
    void SetRoadSurfacesId(const Corvane::vector<std::string>& vSurfaces) { m_vRoadSurfacesId = vSurfaces; }

private:
    bool m_bRegenerate = false; // set by the designer, cleared once the borders are built
    Corvane::Core::EntityProperty m_oCollisionsMesh; // the rigid body whose meshes give the road
    float m_fConnectionTolerance = 1.0f;             // metres within which two triangles are connected
    float m_fPointMaxDistanceToPath = 50.0f;         // metres a searched triangle may lie from the path
    float m_fPointMaxDistanceAbovePath = 5.0f;       // metres a border point may lie above the path
    float m_fMinDistanceBetweenPoints = 0.5f;        // metres between consecutive border points
    Corvane::vector<std::string> m_vRoadSurfacesId;  // material names that count as road
};
