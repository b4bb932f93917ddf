/*
 * Builds mask map records from a model type and a list of texture paths. The type is turned into a
 * model index, then the textures are loaded in list order through the texture manager. The tests
 * pin down what a record keeps when a field is missing or a texture fails to load, which depends
 * on the order of those steps.
 */
#include "Sources/Tuning/TruckMaskMapData.h"

#include "tests/Support/Game/TuningRecordFixture.h"

#include <gtest/gtest.h>

using Corvane::Core::StringId;

namespace
{

using TruckMaskMapDataTest = TuningRecordFixture;

// Both textures must be loadable in the test's environment, or the loading test fails at its first
// Build.
constexpr const char* s_szMaskA = "DATA:/TEXTURES/TRUCKS/COE_01_MASK_A.CTX";
constexpr const char* s_szMaskB = "DATA:/TEXTURES/TRUCKS/COE_01_MASK_B.CTX";

TEST_F(TruckMaskMapDataTest, TheTypeCountsTheModelsFromOneAndAnythingElseIsTheFirstModel)
{
    struct Case
    {
        int iType;
        int iModel;
    };
    // Types 1 to 6 map to the models in order, so 6 is LN_3; 7, 0 and -2 fall back to COE_1 and
    // Build still succeeds.
    const Case aCases[] = {{1, TruckTypeEnum::COE_1}, {2, TruckTypeEnum::COE_2}, {6, TruckTypeEnum::LN_3},
                           {7, TruckTypeEnum::COE_1}, {0, TruckTypeEnum::COE_1}, {-2, TruckTypeEnum::COE_1}};
    for (const Case& oCase : aCases)
    {
        TruckMaskMapData oMasks;
        // An empty mask list is valid; only a missing list or a value of another kind fails.
        EXPECT_TRUE(oMasks.Build(Value("{ Type = " + std::to_string(oCase.iType) + ", MaskMaps = {} }"),
                                 StringId("MASKS")));
        EXPECT_EQ(oMasks.m_iType, oCase.iModel) << oCase.iType;
    }
}

TEST_F(TruckMaskMapDataTest, TheMasksLoadInListOrderAndOneMissingKeepsTheOnesBefore)
{
    TruckMaskMapData oMasks;
    EXPECT_TRUE(oMasks.Build(
        Value(std::string("{ Type = 3, MaskMaps = { '") + s_szMaskA + "', '" + s_szMaskB + "' } }"),
        StringId("MASKS")));
    ASSERT_EQ(oMasks.m_vMaskMaps.size(), 2u);
    EXPECT_EQ(oMasks.m_vMaskMaps[1]->GetResource()->GetPath().GetString(), s_szMaskB);

    TruckMaskMapData oBroken;
    // The missing texture comes second of three: one mask is kept and the third is not tried. The
    // model is already set by then, so it stays COE_3.
    EXPECT_FALSE(oBroken.Build(Value(std::string("{ Type = 3, MaskMaps = { '") + s_szMaskA +
                                     "', 'DATA:/NONE.CTX', '" + s_szMaskB + "' } }"),
                               StringId("MASKS")));
    EXPECT_EQ(oBroken.m_iType, TruckTypeEnum::COE_3);
    ASSERT_EQ(oBroken.m_vMaskMaps.size(), 1u);
    EXPECT_EQ(DataCheckReportTexts(),
              std::vector<std::string>{"TruckMaskMapData::Build: Graphics::GetTextureManager()->Load( "
                                       "xMaskMap, *it ) == CV_OK"});
}

TEST_F(TruckMaskMapDataTest, TheTypeAndTheMaskListAreRequired)
{
    TruckMaskMapData oNoType;
    EXPECT_FALSE(oNoType.Build(Value("{ MaskMaps = {} }"), StringId("MASKS")));
    TruckMaskMapData oNoMasks;
    EXPECT_FALSE(oNoMasks.Build(Value("{ Type = 2, MaskMaps = 'A.CTX' }"), StringId("MASKS")));
    // Type 2 would be COE_2, but the model is still the first one: it is set only once the mask
    // list has been read too.
    EXPECT_EQ(oNoMasks.m_iType, TruckTypeEnum::COE_1);
    EXPECT_EQ(
        DataCheckReportTexts(),
        (std::vector<std::string>{
            "TruckMaskMapData::Build: LuaPlus::LuaPlusWrapper::Get( LuaObj[ \"Type\" ], iType )",
            "TruckMaskMapData::Build: LuaPlus::LuaPlusWrapper::Get( LuaObj[ \"MaskMaps\" ], vMaskMap )"}));
}

} // namespace
