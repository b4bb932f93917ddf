#include "Common/Racing/RcRace.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/TYPE_INFO.h"

using namespace Corvane;

RcRace* g_pRcRace = nullptr;

RcRace::RcRace(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
    g_pRcRace = this;
}

RcRace::~RcRace()
{
    if (g_pRcRace == this)
    {
        g_pRcRace = nullptr;
    }
}

const Core::TYPE_INFO* RcRace::GetStaticTypeInfo()
{
    static const Core::TYPE_INFO s_oRecord("RcRace", GameServices::Component::GetStaticTypeInfo(), nullptr,
                                           0);
    return &s_oRecord;
}

void RcRace::BuildMemberMap()
{
    if (Core::MemberMap* pMap = Core::MemberMap::AttachNew(GetStaticTypeInfo()))
    {
        pMap->Add(new Core::FieldMember<int>("NbLaps", &RcRace::m_iNbLaps));
        pMap->Add(new Core::FieldMember<int>("NbCheckPoints", &RcRace::m_iNbCheckPoints));
        pMap->Add(new Core::FieldMember<Core::EntityProperty>("Path", &RcRace::m_oPath));
        pMap->Add(new Core::FieldMember<HandleResource>("Music", &RcRace::m_oMusic));
        pMap->Add(new Core::FieldMember<float>("Music gain", &RcRace::m_fMusicGain));
        pMap->Add(new Core::FieldMember<bool>("(Editor) Play Alone", &RcRace::m_bPlayAlone));
        pMap->Add(new Core::FieldMember<bool>("(Editor) Config IA", &RcRace::m_bConfigIA));
        pMap->Add(new Core::FieldMember<bool>("(Editor) No Reverse", &RcRace::m_bNoReverse));
    }
}

void RcRace::RegisterMyStaticMember()
{
    GameServices::Component::RegisterMyStaticMember();
    BuildMemberMap();
}
