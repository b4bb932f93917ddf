#pragma once
// What every fuzz target starts from: a data folder and a profile folder of its own, made the file
// system's, and data checks kept off stderr (every input is broken on purpose). A target keeps one for the
// whole run and writes each input into a file of it.

#include "tests/Support/QuietDataChecks.h"
#include "tests/Support/TempFolder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

class FuzzFolders
{
public:
    FuzzFolders();

    // The input as a file below the data folder or the profile folder.
    void WriteData(const std::filesystem::path& oRelative, const std::uint8_t* pData,
                   std::size_t uSize) const;
    void WriteProfile(const std::filesystem::path& oRelative, const std::uint8_t* pData,
                      std::size_t uSize) const;
    // Puts a copy of the sample data in the data folder.
    void CopySampleData() const;

private:
    Corvane::Core::Testing::TempFolder m_oData;
    Corvane::Core::Testing::TempFolder m_oProfile;
    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};
