/*
 * Registers the border tool's inputs as editor properties: the rebuild request, the source mesh,
 * the search limits and the road materials. All but the material list are bound straight to their
 * fields.
 */
#include "Common/Racing/RcBorderGenerator.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcBorderGenerator::RcBorderGenerator(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcBorderGenerator::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<bool>("Regenerate", &RcBorderGenerator::m_bRegenerate));
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Collisions mesh",
                                                          &RcBorderGenerator::m_oCollisionsMesh));
    pMap->Add(
        new Core::FieldMember<float>("Connection tolerance", &RcBorderGenerator::m_fConnectionTolerance));
    // The next three limits are in metres. With the default spacing of 0.5, a 100 m border has at
    // most about 200 steps between points.
    pMap->Add(new Core::FieldMember<float>("Point max distance to path",
                                           &RcBorderGenerator::m_fPointMaxDistanceToPath));
    pMap->Add(new Core::FieldMember<float>("Point max distance above path",
                                           &RcBorderGenerator::m_fPointMaxDistanceAbovePath));
    pMap->Add(new Core::FieldMember<float>("Min distance between points",
                                           &RcBorderGenerator::m_fMinDistanceBetweenPoints));
    // Goes through accessors: the getter hands out a copy and the setter replaces the whole list,
    // so changing one name means writing all of them back.
    pMap->Add(Core::MakeGenericMember<Corvane::vector<std::string>>(
        "Road surfaces Id", &RcBorderGenerator::GetRoadSurfacesId, &RcBorderGenerator::SetRoadSurfacesId));
}
