#include "Common/Racing/RcRace.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

RcRace* g_pRcRace = nullptr;
bool g_bShowControlTypes = false;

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

void RcRace::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<int>("NbLaps", &RcRace::m_iNbLaps));
    pMap->Add(new Core::FieldMember<int>("NbCheckPoints", &RcRace::m_iNbCheckPoints));
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Path", &RcRace::m_oPath));
    pMap->Add(new Core::FieldMember<Core::HandleResource>("Music", &RcRace::m_oMusic));
    pMap->Add(new Core::FieldMember<float>("Music gain", &RcRace::m_fMusicGain));
    pMap->Add(new Core::FieldMember<bool>("(Editor) Play Alone", &RcRace::m_bPlayAlone));
    pMap->Add(new Core::FieldMember<bool>("(Editor) Config IA", &RcRace::m_bConfigIA));
    pMap->Add(new Core::FieldMember<bool>("(Editor) No Reverse", &RcRace::m_bNoReverse));
}

int RcRace::FinishRace()
{
    m_eState = E_RACE_STATE_RACE_OVER;
    return 0;
}
