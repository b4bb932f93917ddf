/*
 * Ties the online service's start and stop to the life of a single manager object, held in a
 * function-local static pointer. GetInstance gives null before CreateInstance and again after
 * DestroyInstance. Each Update pumps the service's callbacks, then passes the logon state to the
 * profile.
 */
#include "Corvane/Qel/SteamManager.h"

#include "Corvane/Game/ProfileBase.h"
#include "Platform/Steam/SteamApi.h"

namespace Corvane
{

namespace
{

SteamManager*& GetTheInstance()
{
    static SteamManager* s_pInstance = nullptr;
    return s_pInstance;
}

} // namespace

SteamManager* SteamManager::GetInstance()
{
    return GetTheInstance();
}

SteamManager* SteamManager::CreateInstance(const std::filesystem::path& oUserFolder,
                                           const std::vector<std::string>& vBoardNames)
{
    // With a manager already made, the folder and board names of a later call are ignored.
    if (GetTheInstance() == nullptr)
    {
        SteamAPI_Init(oUserFolder, vBoardNames);
        GetTheInstance() = new SteamManager();
    }
    return GetTheInstance();
}

void SteamManager::DestroyInstance()
{
    delete GetTheInstance();
    GetTheInstance() = nullptr;
}

SteamManager::~SteamManager()
{
    SteamAPI_Shutdown();
}

ISteamMatchmaking* SteamManager::GetMatchMakingManager() const
{
    return SteamMatchmaking();
}

void SteamManager::Update(Game::ProfileBase* pProfile)
{
    // Runs ahead of the early return, so callbacks are pumped even without a profile.
    SteamAPI_RunCallbacks();
    const ISteamUser* pUser = SteamUser();
    if (pProfile == nullptr || pUser == nullptr)
    {
        return;
    }
    const bool bLoggedOn = pUser->BLoggedOn();
    pProfile->SetUserOnline(0, bLoggedOn);
    if (!bLoggedOn)
    {
        return;
    }
    pProfile->SetUserState(0, s_iUserStateLoggedOn);
}

} // namespace Corvane
