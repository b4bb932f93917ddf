#pragma once
// What the editor's two truck previews (GwTunningTruck, GwTunningTruckColor) share: the truck model and cab
// variant they show, each choice followed by the preview's Rebuild, even when it is the one already made.
// A base with no type record of its own: each preview declares "TruckType" and "MeshType" first in its
// member map (AddChoiceMembers) and registers under the component base.

#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/Component.h"

namespace Corvane::Graphics
{
class GraphNode;
}

class TunningTruckPreview : public Corvane::GameServices::Component
{
public:
    Corvane::Core::GenericStringEnum GetTruckType() const { return m_oTruckType; }
    void SetTruckType(const Corvane::Core::GenericStringEnum& oTruckType);
    Corvane::Core::GenericStringEnum GetMeshType() const { return m_oMeshType; }
    void SetMeshType(const Corvane::Core::GenericStringEnum& oMeshType);

    // Shows the cab and parts of the chosen model and cab variant; 0 or the failing part's code.
    virtual int Rebuild() = 0;

protected:
    // oMeshType: the start variant, an entry of the preview's own variant table.
    TunningTruckPreview(Corvane::GameServices::Actor& oOwner,
                        const Corvane::GameServices::CreationDesc& oDesc,
                        const Corvane::Core::GenericStringEnum& oMeshType);

    static void AddChoiceMembers(Corvane::Core::MemberMap* pMap);
    // The body code of the chosen cab variant: 33 for "TYPE_B", 17 otherwise.
    int GetBodyCode() const;
    // The root of the actor's truck model; null without a mesh.
    Corvane::Graphics::GraphNode* GetModelRoot() const;

private:
    Corvane::Core::GenericStringEnum m_oTruckType;
    Corvane::Core::GenericStringEnum m_oMeshType;
};
