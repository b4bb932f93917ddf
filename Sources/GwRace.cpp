#include "Sources/GwRace.h"

#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

GwRace::GwRace(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc) : RcRace(oOwner, oDesc)
{
}

const Core::TYPE_INFO* GwRace::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("GwRace", RcRace::GetStaticTypeInfo(), nullptr, 0);
    return &s_oRecord;
}

void GwRace::BuildMemberMap()
{
    Core::MemberMap::AttachNew(GetStaticTypeInfo());
}

void GwRace::RegisterMyStaticMember()
{
    RcRace::RegisterMyStaticMember();
    BuildMemberMap();
}

void GwRace::SetPrompts(const Renderer& pValidate, const Renderer& pCancel)
{
    m_pValidatePrompt = pValidate;
    m_pCancelPrompt = pCancel;
}
