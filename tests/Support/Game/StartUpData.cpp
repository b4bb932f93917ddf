/*
 * Copies eleven named files one by one, then the Textures folder, from GW_SAMPLE_DATA into the
 * folder the caller passes in, which stays the caller's to own.
 */
#include "tests/Support/Game/StartUpData.h"

void CopyStartUpData(const Corvane::Core::Testing::TempFolder& oData)
{
    for (const char* szFile :
         {"GUI/FLASH/MENUS/POPUP_WAIT.FLS", "GUI/FLASH/INGAME/RESULTS_STAMP.FLS",
          "GUI/FLASH/MENUS/LEADERBOARD.FLS", "FONTS/AeroMatics.fnt", "LOCALISATION/LOCALISATION_ENGLISH.CLOC",
          "Tuning/RACES.CFG", "Tuning/TRUCKCOLOR.CFG", "Tuning/TRUCKUPGRADES.CFG", "Tuning/HALVARD.CFG",
          "Tuning/CHAMPIONSHIP.CFG", "Tuning/AIPLAYERS.CFG"})
    {
        oData.CopyFile(GW_SAMPLE_DATA, szFile);
    }
    oData.CopyFolder(GW_SAMPLE_DATA, "Textures");
}
