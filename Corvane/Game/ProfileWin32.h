#pragma once
// The engine's profile on the PC: one save file per player slot in the profile folder, named after the
// save name and the slot ("Save0.sav"). A save is written to a temporary file that is then renamed over
// the old one, so a save cut short leaves the last whole save in place. The game derives its profile
// from this class; the engine owns it.

#include "Corvane/Game/ProfileBase.h"

#include <filesystem>

namespace Corvane::Game
{

class ProfileWin32 : public ProfileBase
{
public:
    // Larger files are not saves of this game and are not read.
    static constexpr std::size_t s_uMaxSaveSize = 1 << 20;

    // The file of a player slot in the file system's profile folder.
    std::filesystem::path GetSavePath(int iPlayer) const;

protected:
    int WriteSave(int iPlayer, const std::uint8_t* pBytes, std::size_t uSize) override;
    ReadResult ReadSave(int iPlayer, std::vector<std::uint8_t>& vBytes) override;
};

} // namespace Corvane::Game
