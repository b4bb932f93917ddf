/*
 * Checks that virtual paths such as "DATA:/..." and "TUNING:/..." find real files whatever their
 * case and separators, that they do not lead out of the data folder, and that written bytes reach
 * a file on Release and not before. Each test works on a freshly written temporary tree. The
 * controller is one shared instance and the working folder belongs to the whole process, so SetUp
 * saves both settings before changing them and TearDown puts them back. NewFile hands out a File,
 * which is filled with Write and finished with Release.
 */
#include "Corvane/Core/FileSystemController.h"

#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using Corvane::Core::File;
using Corvane::Core::FileSystemController;
using Corvane::Core::VirtualPath;
using Corvane::Core::Testing::TempFolder;
namespace fs = std::filesystem;

namespace
{

// Data/ holds a level and a tuning table; secret.txt sits beside Data/, where no virtual path may reach.
// The working folder is the temporary folder, so that a path wrongly taken as relative would find it too.
class FileSystemControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_oFolder.WriteFile("Data/Levels/Main/main.clm", "level");
        m_oFolder.WriteFile("Data/Tuning/Trucks.lua", "tuning");
        m_oFolder.WriteFile("secret.txt", "secret");
        m_oPreviousData = m_oFs.GetDataFolder();
        m_oPreviousWorking = fs::current_path();
        m_oFs.SetDataFolder(m_oFolder.GetPath() / "Data");
        fs::current_path(m_oFolder.GetPath());
    }
    void TearDown() override
    {
        // Leaves the temporary folder before m_oFolder is destroyed, which happens after TearDown.
        fs::current_path(m_oPreviousWorking);
        m_oFs.SetDataFolder(m_oPreviousData);
    }

    // Takes the path as it is spelled on disk; on a file system that minds case, no other spelling
    // would match.
    fs::path Real(const char* szRelative) const { return m_oFolder.GetPath() / szRelative; }

    TempFolder m_oFolder;
    FileSystemController& m_oFs = FileSystemController::GetInstance();
    fs::path m_oPreviousData;
    fs::path m_oPreviousWorking;
};

} // namespace

TEST_F(FileSystemControllerTest, LookUpsIgnoreCaseAndTakeBothSeparators)
{
    struct Case
    {
        const char* szPath;
        const char* szReal;
    };
    // TUNING: stands for the Tuning folder inside Data, so both roots reach Trucks.lua. The
    // separator after the colon may be left out, and a "." part is dropped.
    const Case aCases[] = {
        {"DATA:/LEVELS/MAIN/MAIN.CLM", "Data/Levels/Main/main.clm"},
        {"Data:\\levels\\main\\Main.clm", "Data/Levels/Main/main.clm"},
        {"data:Levels/Main\\main.clm", "Data/Levels/Main/main.clm"},
        {"DATA:/tuning/TRUCKS.LUA", "Data/Tuning/Trucks.lua"},
        {"TUNING:/trucks.lua", "Data/Tuning/Trucks.lua"},
        {"Tuning:\\Trucks.lua", "Data/Tuning/Trucks.lua"},
        {"tuning:/./Trucks.lua", "Data/Tuning/Trucks.lua"},
    };
    for (const Case& oCase : aCases)
    {
        fs::path oResolved;
        std::string sBytes;
        EXPECT_TRUE(m_oFs.Resolve(oCase.szPath, oResolved)) << oCase.szPath;
        // The result must carry the names as they are on disk, not as they were asked for.
        EXPECT_EQ(oResolved, Real(oCase.szReal)) << oCase.szPath;
        EXPECT_TRUE(m_oFs.Exists(oCase.szPath)) << oCase.szPath;
        EXPECT_TRUE(m_oFs.ReadFile(oCase.szPath, sBytes)) << oCase.szPath;
        EXPECT_EQ(sBytes, TempFolder::ReadFile(Real(oCase.szReal))) << oCase.szPath;
    }
    std::string sBytes;
    EXPECT_FALSE(m_oFs.Exists("DATA:/Levels/Main/other.clm"));
    // A folder exists but cannot be read as a file, and the next path fails because it treats a
    // file as a folder.
    EXPECT_FALSE(m_oFs.ReadFile("DATA:/Levels/Main", sBytes));
    EXPECT_FALSE(m_oFs.ReadFile("DATA:/Levels/Main/main.clm/x", sBytes));
}

TEST_F(FileSystemControllerTest, RefusedPathsNeverReachOutsideTheDataFolder)
{
    const std::string sSecret = Real("secret.txt").string();
    // Any ".." is refused by its presence, not by where it leads: "DATA:/Levels/.." would end in
    // the data folder itself and is still turned down. The others have no root, an unknown or
    // empty one, or a second colon further on.
    const std::string aRefused[] = {
        "DATA:/../secret.txt",
        "DATA:..\\secret.txt",
        "Data:/Levels/../../secret.txt",
        "DATA:/Levels/Main/../../../secret.txt",
        "TUNING:/../../secret.txt",
        "DATA:/Levels/..",
        sSecret,
        "secret.txt",
        "../secret.txt",
        "DATA:C:\\secret.txt",
        "DATA:/Levels/DATA:/secret.txt",
        "TMP:/secret.txt",
        "FILE:" + sSecret,
        ":/secret.txt",
    };
    for (const std::string& sText : aRefused)
    {
        const VirtualPath oPath(sText);
        fs::path oResolved;
        std::string sBytes;
        std::unique_ptr<File> pFile;
        EXPECT_FALSE(m_oFs.Resolve(oPath, oResolved)) << sText;
        EXPECT_TRUE(FileSystemController::IsRefused(oPath)) << sText;
        EXPECT_FALSE(m_oFs.Exists(oPath)) << sText;
        EXPECT_FALSE(m_oFs.ReadFile(oPath, sBytes)) << sText;
        EXPECT_NE(m_oFs.NewFile(oPath, pFile, false), 0) << sText;
        // The pointer must stay empty, so a caller that ignores the result has no file to write
        // through.
        EXPECT_EQ(pFile, nullptr) << sText;
    }
    EXPECT_FALSE(FileSystemController::IsRefused("DATA:/NotThere.txt")) << "missing is not refused";
    std::string sBytes;
    // With the secret at /tmp/x/secret.txt, this path means tmp/x/secret.txt below Data, where no
    // such file exists.
    EXPECT_FALSE(m_oFs.ReadFile(VirtualPath("DATA:" + sSecret), sBytes))
        << "a leading separator stays inside the root";
    EXPECT_EQ(TempFolder::ReadFile(Real("secret.txt")), "secret");
}

TEST_F(FileSystemControllerTest, NewFileWritesAtomicallyAndAppends)
{
    // The length 7 is given because the text would otherwise end at the zero byte after "ab". The
    // zero, 0xFF and line break must come back unchanged.
    const std::string sBinary("ab\0\xFF\ncd", 7);
    std::unique_ptr<File> pFile;
    // Neither Profiles nor "Player One" exists yet; they have to be there once the file is
    // released.
    ASSERT_EQ(m_oFs.NewFile("DATA:/Profiles/Player One/save.bin", pFile, false), 0);
    ASSERT_TRUE(pFile->Write(sBinary.data(), sBinary.size()));
    EXPECT_FALSE(fs::exists(Real("Data/Profiles/Player One/save.bin")))
        << "nothing is written before Release";
    ASSERT_EQ(pFile->Release(), 0);
    // A released File is used up: more writes and a second Release both fail.
    EXPECT_FALSE(pFile->Write("x", 1));
    EXPECT_NE(pFile->Release(), 0);

    // The last argument asks for appending. The other spelling must find the folders and file made
    // above, so the result is the 7 old bytes and the "+".
    ASSERT_EQ(m_oFs.NewFile("data:\\PROFILES\\player one\\SAVE.BIN", pFile, true), 0);
    ASSERT_TRUE(pFile->Write("+", 1));
    ASSERT_EQ(pFile->Release(), 0);

    std::string sBytes;
    ASSERT_TRUE(m_oFs.ReadFile("DATA:/Profiles/Player One/save.bin", sBytes));
    EXPECT_EQ(sBytes, sBinary + "+");
    std::vector<fs::path> oEntries;
    for (const fs::directory_entry& oEntry : fs::recursive_directory_iterator(Real("Data/Profiles")))
    {
        oEntries.push_back(oEntry.path());
    }
    const std::vector<fs::path> oExpected = {Real("Data/Profiles/Player One"),
                                             Real("Data/Profiles/Player One/save.bin")};
    // A directory walk has no fixed order, so the entries are sorted before the lists are
    // compared.
    std::sort(oEntries.begin(), oEntries.end());
    EXPECT_EQ(oEntries, oExpected) << "one folder per name whatever its case, and no temporary file left";

    // Replaces the content without changing the name: the file is read back below under its old
    // spelling, Trucks.lua.
    ASSERT_EQ(m_oFs.NewFile("TUNING:/TRUCKS.LUA", pFile, false), 0);
    ASSERT_TRUE(pFile->Write("new", 3));
    ASSERT_EQ(pFile->Release(), 0);
    EXPECT_EQ(TempFolder::ReadFile(Real("Data/Tuning/Trucks.lua")), "new");
}

TEST_F(FileSystemControllerTest, UnreleasedFileLeavesTheOldContent)
{
    {
        std::unique_ptr<File> pFile;
        ASSERT_EQ(m_oFs.NewFile("DATA:/Levels/Main/main.clm", pFile, false), 0);
        // The File is destroyed without Release, so these nine bytes are dropped.
        ASSERT_TRUE(pFile->Write("half a fi", 9));
    }
    EXPECT_EQ(TempFolder::ReadFile(Real("Data/Levels/Main/main.clm")), "level");
    // A single entry shows that the abandoned write left no temporary file beside the level.
    EXPECT_EQ(std::distance(fs::directory_iterator(Real("Data/Levels/Main")), fs::directory_iterator()), 1);
}

TEST_F(FileSystemControllerTest, NewFileRefusesAFolderInTheWay)
{
    std::unique_ptr<File> pFile;
    // Three obstacles in turn: the target is a folder, a parent of the target is a file, and the
    // path names the root with no file at all.
    EXPECT_NE(m_oFs.NewFile("DATA:/Levels/Main", pFile, false), 0);
    EXPECT_NE(m_oFs.NewFile("DATA:/Levels/Main/main.clm/inner.txt", pFile, false), 0);
    EXPECT_NE(m_oFs.NewFile("DATA:/", pFile, false), 0);
    EXPECT_EQ(TempFolder::ReadFile(Real("Data/Levels/Main/main.clm")), "level");
}
