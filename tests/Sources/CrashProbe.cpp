// A build of the game for the crash tests: the real process entry, plus one component that crashes on
// request ("Crash" = "throw" or "segv") in its first frame, and a marker that shows whether the engine
// object was destroyed.

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/ComponentCreator.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Sources/Engine/AppMain.h"

#include <csignal>
#include <fstream>
#include <stdexcept>

using namespace Corvane;

namespace
{

// Destroyed with the engine object: writes "engine-destroyed" into the profile folder.
class DestructionMarker : public Game::BaseObject
{
public:
    ~DestructionMarker() override
    {
        std::ofstream(Core::FileSystemController::GetInstance().GetProfileFolder() / "engine-destroyed")
            << "yes";
    }
};

class CrashProbe : public GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(CrashProbe, Corvane::GameServices::Component);

public:
    explicit CrashProbe(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc = {})
        : Component(oOwner, oDesc)
    {
    }
    int PostObjectInit(Game::GameContext&) override
    {
        (new DestructionMarker())->Create(Game::GameEngine::GetInstance(), {"Marker"});
        RegisterCallback(GameServices::E_CALLBACK_MANAGE);
        return 0;
    }
    int Manage(Game::GameContext&) override
    {
        if (m_sCrash == "throw")
        {
            throw std::runtime_error("probe exception");
        }
        if (m_sCrash == "segv")
        {
            std::raise(SIGSEGV);
        }
        return 0;
    }

private:
    std::string m_sCrash;
};

void CrashProbe::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<std::string>("Crash", &CrashProbe::m_sCrash));
}

} // namespace

int main(int iArgc, char** pArgv)
{
    GameServices::ObjectFactory::GetInstance().RegisterComponentIntern(
        new GameServices::ComponentCreator<CrashProbe>(), "CrashProbe");
    GenericStartupParameters oParameters;
    return RunGuarded(iArgc, pArgv, oParameters);
}
