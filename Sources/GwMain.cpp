#include "Sources/GwMain.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

GwMain* g_pGwMain = nullptr;

GwMain::GwMain(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
    g_pGwMain = this;
}

GwMain::~GwMain()
{
    if (g_pGwMain == this)
    {
        g_pGwMain = nullptr;
    }
}

const Core::TYPE_INFO* GwMain::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("GwMain", Component::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void GwMain::BuildMemberMap()
{
    // No properties of its own: the map stays empty, and the editor shows the ancestors' ones.
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void GwMain::RegisterMyStaticMember()
{
    Component::RegisterMyStaticMember();
    BuildMemberMap();
}
