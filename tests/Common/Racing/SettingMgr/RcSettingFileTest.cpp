#include "Common/Racing/SettingMgr/RcSettingFile.h"

#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "tests/Support/QuietDataChecks.h"
#include "tests/Support/TempFolder.h"

#include <rapidxml/rapidxml.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

using Corvane::Core::DataCheck;
using Corvane::Core::FileSystemController;
using Corvane::Core::Testing::TempFolder;
namespace fs = std::filesystem;

namespace
{

// Nodes made as the settings manager makes them: clones, which the group holding them deletes.
template <class T> T* AddNode(RcSettingGroup& oParent, const char* szName)
{
    T* pNode = static_cast<T*>(T().Clone());
    pNode->SetName(szName);
    oParent.AddChild(pNode);
    pNode->SetParent(&oParent);
    return pNode;
}

RcSettingValue* AddSetting(RcSettingGroup& oParent, const char* szName, int iType, const char* szValue,
                           float fMin, float fMax, float fStep)
{
    RcSettingValue* pSetting = AddNode<RcSettingValue>(oParent, szName);
    pSetting->SetType(iType);
    pSetting->SetMin(fMin);
    pSetting->SetMax(fMax);
    pSetting->SetStep(fStep);
    pSetting->SetValueString(szValue);
    return pSetting;
}

// The data folder is a temporary folder of the test's own.
class RcSettingFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_oPreviousData = m_oFiles.GetDataFolder();
        m_oFiles.SetDataFolder(m_oFolder.GetPath());
    }
    void TearDown() override { m_oFiles.SetDataFolder(m_oPreviousData); }

    // A file root with every kind of line the format has: groups nested and empty, float and integer
    // ranges set and unset, a text setting, a setting that is not tunable, texts the printer must escape,
    // and a file root of its own inside.
    void BuildTree()
    {
        constexpr float fLowest = std::numeric_limits<float>::lowest();
        constexpr float fLargest = std::numeric_limits<float>::max();
        m_oRoot.SetName("TruckTuning");
        m_oRoot.SetPath("TUNING:/Settings/TruckTuning.xml");
        RcSettingGroup* pTruck = AddNode<RcSettingGroup>(m_oRoot, "Truck01");
        RcSettingGroup* pGrip = AddNode<RcSettingGroup>(*pTruck, "Grip");
        AddSetting(*pGrip, "Front", RcSettingValue::E_SETTING_TYPE_FLOAT, "0.500000", 0.0f, 1.0f, 0.1f)
            ->SetUnit("g");
        AddSetting(*pGrip, "Rear", RcSettingValue::E_SETTING_TYPE_FLOAT, "0.750000", fLowest, fLargest, 1.0f);
        AddSetting(*pTruck, "Gears", RcSettingValue::E_SETTING_TYPE_INT, "5", 1.0f, 6.0f, 1.0f);
        AddSetting(*pTruck, "Mass", RcSettingValue::E_SETTING_TYPE_INT, "4500", -2147483648.0f, 2147483648.0f,
                   250.0f)
            ->SetUnit("kg");
        AddSetting(*pTruck, "Label", RcSettingValue::E_SETTING_TYPE_NONE, "Big \"Red\" & <Co>", 0.0f, 1.0f,
                   2.0f);
        RcSettingValue* pLocked = AddSetting(*pTruck, "Torque", RcSettingValue::E_SETTING_TYPE_FLOAT,
                                             "320.000000", 0.0f, 500.0f, 5.0f);
        pLocked->SetTunable(false);
        pLocked->SetUnit("N&m");
        AddNode<RcSettingGroup>(m_oRoot, "Empty");
        RcSettingFile* pNested = AddNode<RcSettingFile>(m_oRoot, "Nested");
        pNested->SetPath("TUNING:/Nested.xml");
        AddSetting(*pNested, "Laps", RcSettingValue::E_SETTING_TYPE_INT, "3", 1.0f, 9.0f, 1.0f);
    }

    FileSystemController& m_oFiles = FileSystemController::GetInstance();
    fs::path m_oPreviousData;
    TempFolder m_oFolder;
    RcSettingFile m_oRoot;

    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

TEST_F(RcSettingFileTest, TheTreeIsWrittenAsTheExpectedFileAndNestedRootsWriteTheirOwn)
{
    BuildTree();
    rapidxml::xml_document<char> oDocument;
    EXPECT_EQ(m_oRoot.Write(oDocument), nullptr);
    EXPECT_EQ(oDocument.first_node(), nullptr);

    const std::string sExpected =
        TempFolder::ReadFile(fs::path(GW_TEST_SOURCE_DIR) / "SettingMgr/RcSettingFileExpected.xml");
    ASSERT_FALSE(sExpected.empty());
    EXPECT_EQ(TempFolder::ReadFile(m_oFolder.GetPath() / "Tuning/Settings/TruckTuning.xml"), sExpected);
    EXPECT_EQ(TempFolder::ReadFile(m_oFolder.GetPath() / "Tuning/Nested.xml"),
              "<?xml?>\n<ROOT name=\"Nested\">\n\t<SETTING name=\"Laps\" value=\"3\" type=\"1\" min=\"1\" "
              "max=\"9\" "
              "tunable=\"1\"/>\n</ROOT>\n\n");
    EXPECT_TRUE(DataCheck::GetReports().empty());
}

TEST_F(RcSettingFileTest, AFileThatCannotBeMadeIsReportedAndNothingIsWritten)
{
    BuildTree();
    m_oFolder.WriteFile("Tuning/Settings/TruckTuning.xml/keep.txt", "kept");
    struct Case
    {
        const char* szPath;
    };
    const Case aCases[] = {
        {""},                                 // no path was ever set
        {"NOWHERE:/TruckTuning.xml"},         // an unknown root
        {"TUNING:/../TruckTuning.xml"},       // leaves its root
        {"TUNING:/Settings/TruckTuning.xml"}, // a folder has the name
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szPath);
        DataCheck::ClearReports();
        m_oRoot.SetPath(oCase.szPath);
        rapidxml::xml_document<char> oDocument;
        EXPECT_EQ(m_oRoot.Write(oDocument), nullptr);
        ASSERT_EQ(DataCheck::GetReports().size(), 1u);
        EXPECT_EQ(DataCheck::GetReports()[0].m_sFunction, "RcSettingFile::Write");
    }
    // Only the nested root's own file was written, and the folder in the way is untouched.
    EXPECT_FALSE(fs::exists(m_oFolder.GetPath().parent_path() / "TruckTuning.xml"));
    EXPECT_EQ(TempFolder::ReadFile(m_oFolder.GetPath() / "Tuning/Settings/TruckTuning.xml/keep.txt"), "kept");
    EXPECT_TRUE(fs::exists(m_oFolder.GetPath() / "Tuning/Nested.xml"));
}
