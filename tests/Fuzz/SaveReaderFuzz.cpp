// Fuzz target of the save-record reader: the input is a player's save file, loaded as the game loads its
// saves at start-up (the profile reads the file, checks the record and applies it to the game), for both
// local players.

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/DataCheck.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Save/GwSave.h"
#include "tests/Fuzz/FuzzFolders.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Corvane;

namespace
{

struct SaveReaderRun
{
    SaveReaderRun() { Audio::AudioDriver::CreateInstance(); }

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
