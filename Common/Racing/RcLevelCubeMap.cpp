/*
 * Publishes the level's cube map texture as the property "CubeMap"; registering that field is all
 * the code does beyond plain component construction.
 */
#include "Common/Racing/RcLevelCubeMap.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcLevelCubeMap::RcLevelCubeMap(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcLevelCubeMap::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Graphics::TextureResource>("CubeMap", &RcLevelCubeMap::m_oCubeMap));
}
