/*
 * Gives a test real files to work on without touching anything that outlives it. The constructor
 * claims a unique folder, the write and copy methods fill it by relative path, and the destructor
 * deletes it.
 */
#include "tests/Support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Corvane::Core::Testing
{

TempFolder::TempFolder()
{
    std::string sTemplate = (std::filesystem::temp_directory_path() / "gritway-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and the final name
    // is known only after it succeeds.
    if (::mkdtemp(sTemplate.data()) == nullptr)
    {
        throw std::runtime_error("cannot make a temporary folder");
    }
    m_oPath = sTemplate;
}

TempFolder::~TempFolder()
{
    // The error_code overload reports a failed removal without throwing, which in a destructor
    // would end the process.
    std::error_code oError;
    std::filesystem::remove_all(m_oPath, oError);
}

void TempFolder::WriteFile(const std::filesystem::path& oRelative, std::string_view sBytes) const
{
    const std::filesystem::path oFile = m_oPath / oRelative;
    std::filesystem::create_directories(oFile.parent_path());
    std::ofstream oStream(oFile, std::ios::binary | std::ios::trunc);
    oStream.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
}

std::string TempFolder::ReadFile(const std::filesystem::path& oFile)
{
    std::ifstream oStream(oFile, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string((std::istreambuf_iterator<char>(oStream)), std::istreambuf_iterator<char>());
}

void TempFolder::CopyFile(const std::filesystem::path& oSourceFolder,
                          const std::filesystem::path& oRelative) const
{
    WriteFile(oRelative, ReadFile(oSourceFolder / oRelative));
}

void TempFolder::CopyFolder(const std::filesystem::path& oSourceFolder,
                            const std::filesystem::path& oRelative) const
{
    // The copy makes only the last folder of its target, so the parents must exist first.
    std::filesystem::create_directories(m_oPath / oRelative);
    std::filesystem::copy(oSourceFolder / oRelative, m_oPath / oRelative,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

} // namespace Corvane::Core::Testing
