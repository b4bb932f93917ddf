#pragma once
// A folder of its own for one test, made under the system's temporary folder and removed with everything
// in it when the test ends.

#include <filesystem>
#include <string>
#include <string_view>

namespace Corvane::Core::Testing
{

class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& GetPath() const { return m_oPath; }
    // Writes the bytes to a file below the folder, making the folders on the way.
    void WriteFile(const std::filesystem::path& oRelative, std::string_view sBytes) const;
    static std::string ReadFile(const std::filesystem::path& oFile);
    // Copies a file from below another folder to the same place below this one.
    void CopyFile(const std::filesystem::path& oSourceFolder, const std::filesystem::path& oRelative) const;
    // The same for a folder with everything in it.
    void CopyFolder(const std::filesystem::path& oSourceFolder, const std::filesystem::path& oRelative) const;

private:
    std::filesystem::path m_oPath;
};

} // namespace Corvane::Core::Testing
