/*
 * Points the shared file system at two temporary folders and writes fuzz inputs into them, so code
 * under test reads them by its usual paths.
 */
#include "tests/Fuzz/FuzzFolders.h"

#include "Corvane/Core/FileSystemController.h"

#include <string_view>

namespace
{

// Copies nothing, so the view is good only while pData is; zero bytes are kept.
std::string_view Bytes(const std::uint8_t* pData, std::size_t uSize)
{
    return std::string_view(reinterpret_cast<const char*>(pData), uSize);
}

} // namespace

FuzzFolders::FuzzFolders()
{
    Corvane::Core::FileSystemController& oFiles = Corvane::Core::FileSystemController::GetInstance();
    oFiles.SetDataFolder(m_oData.GetPath());
    oFiles.SetProfileFolder(m_oProfile.GetPath());
}

void FuzzFolders::WriteData(const std::filesystem::path& oRelative, const std::uint8_t* pData,
                            std::size_t uSize) const
{
    m_oData.WriteFile(oRelative, Bytes(pData, uSize));
}

void FuzzFolders::WriteProfile(const std::filesystem::path& oRelative, const std::uint8_t* pData,
                               std::size_t uSize) const
{
    m_oProfile.WriteFile(oRelative, Bytes(pData, uSize));
}

void FuzzFolders::CopySampleData() const
{
    // Files already there stay, so an input written earlier survives and a second call does not
    // fail.
    std::filesystem::copy(GW_SAMPLE_DATA, m_oData.GetPath(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::skip_existing);
}
