// Fuzz target of the save-record reader: the input is a player's save file, loaded as the game loads its
// saves at start-up (the profile reads the file, checks the record and applies it to the game), for both
// local players; the first player's championship block goes to a championship manager of the sample tables.

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/DataCheck.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Save/GwSave.h"
#include "tests/Fuzz/FuzzFolders.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using namespace Corvane;

namespace
{

struct SaveReaderRun
{
    SaveReaderRun()
    {
        Audio::AudioDriver::CreateInstance();
        m_oFolders.CopySampleData();
        auto pChampionships = std::make_unique<GwChampionshipManager>();
        Game::BaseObject::Desc oDesc;
        oDesc.m_sName = "GwChampionshipManager";
        // The engine object owns the manager once it is in its tree.
        if (pChampionships->Create(&m_oEngine, oDesc) == 0 || pChampionships->GetParent() != nullptr)
        {
            pChampionships.release();
        }
    }

    FuzzFolders m_oFolders;
    GwGameEngine m_oEngine; // the game the records are applied to
    GwSave m_oSave;         // without its notice screens
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uSize)
{
    static SaveReaderRun s_oRun;
    for (int iPlayer = 0; iPlayer < GwSave::s_iRecords; ++iPlayer)
    {
        s_oRun.m_oFolders.WriteProfile("Save" + std::to_string(iPlayer) + ".sav", pData, uSize);
        s_oRun.m_oSave.LoadAutoSave(iPlayer);
    }
    Core::DataCheck::ClearReports();
    return 0;
}
