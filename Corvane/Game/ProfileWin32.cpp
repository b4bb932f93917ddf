/*
 * Stores and fetches a player's save as a single file whose path GetSavePath builds from the save
 * name and slot number. Writing makes the folder first and goes through Core::File; reading checks
 * the file's type and size before it takes any bytes. No state is kept between calls, so a changed
 * save name applies from the next call on.
 */
#include "Corvane/Game/ProfileWin32.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataCheckScope.h"
#include "Corvane/Core/File.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/ResultCode.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace Corvane::Game
{

namespace
{

namespace fs = std::filesystem;

int ReportLostSave(const fs::path& oFolder, const std::string& sReason)
{
    std::fprintf(stderr, "engine: the save was not written into %s: %s\n", oFolder.c_str(), sReason.c_str());
    return CV_E_FAILED;
}

} // namespace

fs::path ProfileWin32::GetSavePath(int iPlayer) const
{
    return Core::FileSystemController::GetInstance().GetProfileFolder() /
           (GetSaveName() + std::to_string(iPlayer) + ".sav");
}

int ProfileWin32::WriteSave(int iPlayer, const std::uint8_t* pBytes, std::size_t uSize)
{
    const fs::path oTarget = GetSavePath(iPlayer);
    std::error_code oError;
    fs::create_directories(oTarget.parent_path(), oError);
    if (oError)
    {
        return ReportLostSave(oTarget.parent_path(), oError.message());
    }
    Core::File oFile(oTarget);
    if (!oFile.Write(pBytes, uSize))
    {
        return CV_E_FAILED;
    }
    // The save counts as written only when Release returns 0, so a good Write alone is not yet
    // success.
    return oFile.Release() == 0 ? CV_OK
                                : ReportLostSave(oTarget.parent_path(), std::strerror(oFile.GetError()));
}

ProfileBase::ReadResult ProfileWin32::ReadSave(int iPlayer, std::vector<std::uint8_t>& vBytes)
{
    const fs::path oPath = GetSavePath(iPlayer);
    std::error_code oError;
    const fs::file_status oStatus = fs::status(oPath, oError);
    // Tested before oError, because status may set an error for a missing file too, and a player
    // without a save is not a failed read.
    if (oStatus.type() == fs::file_type::not_found)
    {
        return E_READ_NO_SAVE;
    }
    const std::string sPath = oPath.string();
    const Core::DataCheckScope oScope("save", sPath.c_str());
    const bool bRegular = !oError && oStatus.type() == fs::file_type::regular;
    const std::uintmax_t uSize = bRegular ? fs::file_size(oPath, oError) : 0;
    // The size limit is checked before the buffer is allocated. A file of exactly 1 << 20 =
    // 1048576 bytes still passes; one byte more is refused.
    if (!CV_TEST(bRegular) || !CV_TEST(!oError && uSize <= s_uMaxSaveSize))
    {
        return E_READ_FAILED;
    }
    // Read whole: a file that changes size meanwhile reads short and is refused.
    std::ifstream oStream(oPath, std::ios::binary);
    std::vector<std::uint8_t> vRead(static_cast<std::size_t>(uSize));
    oStream.read(reinterpret_cast<char*>(vRead.data()), static_cast<std::streamsize>(vRead.size()));
    if (!CV_TEST(oStream.gcount() == static_cast<std::streamsize>(vRead.size())))
    {
        return E_READ_FAILED;
    }
    // Handed over only here, so the caller's vector keeps its contents on every other path.
    vBytes = std::move(vRead);
    return E_READ_OK;
}

} // namespace Corvane::Game
