/*
 * Keeps one list of the cube map components alive in the process: construction appends,
 * destruction removes, and readers get the list itself by reference.
 */
#include "Common/Racing/Effects/RcLevelCubeMap.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

#include <algorithm>

using namespace Corvane;

namespace
{

// Being a function-local static, the list is built on first use, before the first push_back.
std::vector<RcLevelCubeMap*>& CubeMaps()
{
    static std::vector<RcLevelCubeMap*> s_vCubeMaps;
    return s_vCubeMaps;
}

} // namespace

RcLevelCubeMap::RcLevelCubeMap(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
    CubeMaps().push_back(this);
}

RcLevelCubeMap::~RcLevelCubeMap()
{
    auto& vCubeMaps = CubeMaps();
    vCubeMaps.erase(std::remove(vCubeMaps.begin(), vCubeMaps.end(), this), vCubeMaps.end());
}

void RcLevelCubeMap::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<Graphics::TextureResource>("CubeMap", &RcLevelCubeMap::m_oCubeMap));
}

const std::vector<RcLevelCubeMap*>& RcLevelCubeMap::GetCubeMaps()
{
    return CubeMaps();
}
