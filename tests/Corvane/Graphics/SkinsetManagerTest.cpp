/*
 * Tests loading skin sets, which are Lua files naming one texture and a list of named rectangles
 * on it. LoadFile writes a text to one fixed path and loads it through the shared manager into a
 * holder. A good file fills the holder, while a refused or missing one leaves it as it was. A
 * failure can also be set for a path, and it is then the result of loading that path until it is
 * lifted.
 */
#include "Corvane/Graphics/SkinsetManager.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/Skinset.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;
using Graphics::Skinset;
using Graphics::SkinsetManager;

namespace
{

class SkinsetManagerTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The texture has to exist, because a skin set that names a missing one is refused.
        m_oData.WriteFile("HUD/SKINS.CTX", "-- a texture\n");
    }

    // Each call overwrites the same file, so the manager must read it again each time; an answer
    // kept from an earlier load would hide the refusals tested below.
    int LoadFile(const std::string& sText, Core::StrongPtr<Skinset>& pOut)
    {
        m_oData.WriteFile("HUD/SET.CSK", sText);
        return m_rSkins.Load(Core::VirtualPath("DATA:/HUD/SET.CSK"), pOut);
    }

    SkinsetManager& m_rSkins = SkinsetManager::GetInstance();
};

} // namespace

TEST_F(SkinsetManagerTest, ASkinSetGivesItsTextureAndEachSkinsRectangle)
{
    Core::StrongPtr<Skinset> pSet;
    // The x of 65536 is the largest value tested as good; the table of refused files has 65537. A
    // float holds both exactly.
    ASSERT_EQ(LoadFile("Texture = 'DATA:/HUD/SKINS.CTX'\n"
                       "Skins = { { Name = 'Player', Rect = { 0, 32, 48, 16 } },\n"
                       "          { Name = 'Dot', Rect = { 65536, 0, 1, 2 } } }\n",
                       pSet),
              CV_OK);
    ASSERT_TRUE(pSet);
    EXPECT_EQ(pSet->GetPath(), "DATA:/HUD/SET.CSK");
    ASSERT_TRUE(pSet->GetTexture());
    EXPECT_EQ(pSet->GetTexture()->GetResource()->GetPath().GetString(), "DATA:/HUD/SKINS.CTX");
    ASSERT_NE(pSet->GetSkin("Player"), nullptr);
    EXPECT_EQ(*pSet->GetSkin("Player"), Math::Vector4(0.0f, 32.0f, 48.0f, 16.0f));
    EXPECT_EQ(*pSet->GetSkin("Dot"), Math::Vector4(65536.0f, 0.0f, 1.0f, 2.0f));
    // Skin names mind their case, though the paths of files do not.
    EXPECT_EQ(pSet->GetSkin("player"), nullptr);
}

// A refused file loads nothing: the holder keeps what it held.
TEST_F(SkinsetManagerTest, ARefusedSkinSetLeavesTheHolderAsItWas)
{
    struct Case
    {
        const char* szCase;
        const char* szText;
        int iResult;
    };
    // Each row breaks one rule. A missing texture gives CV_E_FAILED, since CV_E_MISSING is kept
    // for a skin set file that is itself not there.
    const Case aCases[] = {
        {"no texture", "Skins = {}\n", CV_E_FAILED},
        {"a texture that is missing", "Texture = 'DATA:/HUD/NONE.CTX'\nSkins = {}\n", CV_E_FAILED},
        {"no skins", "Texture = 'DATA:/HUD/SKINS.CTX'\n", CV_E_FAILED},
        {"another field", "Texture = 'DATA:/HUD/SKINS.CTX'\nSkins = {}\nExtra = 1\n", CV_E_FAILED},
        {"a skin twice",
         "Texture = 'DATA:/HUD/SKINS.CTX'\nSkins = { { Name = 'A', Rect = { 0, 0, 1, 1 } },\n"
         "  { Name = 'A', Rect = { 1, 0, 1, 1 } } }\n",
         CV_E_FAILED},
        {"an empty name",
         "Texture = 'DATA:/HUD/SKINS.CTX'\nSkins = { { Name = '', Rect = { 0, 0, 1, 1 } } }\n", CV_E_FAILED},
        {"three values", "Texture = 'DATA:/HUD/SKINS.CTX'\nSkins = { { Name = 'A', Rect = { 0, 0, 1 } } }\n",
         CV_E_FAILED},
        {"a negative value",
         "Texture = 'DATA:/HUD/SKINS.CTX'\nSkins = { { Name = 'A', Rect = { -1, 0, 1, 1 } } }\n",
         CV_E_FAILED},
        {"a fraction",
         "Texture = 'DATA:/HUD/SKINS.CTX'\nSkins = { { Name = 'A', Rect = { 0.5, 0, 1, 1 } } }\n",
         CV_E_FAILED},
        {"past the largest texture",
         "Texture = 'DATA:/HUD/SKINS.CTX'\nSkins = { { Name = 'A', Rect = { 65537, 0, 1, 1 } } }\n",
         CV_E_FAILED},
        {"not Lua", "Texture = \n", CV_E_FAILED},
    };
    Core::StrongPtr<Skinset> pKept;
    // An empty list of skins is accepted, so the row without skins fails because the field is
    // absent and not because there are none.
    ASSERT_EQ(LoadFile("Texture = 'DATA:/HUD/SKINS.CTX'\nSkins = {}\n", pKept), CV_OK);
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szCase);
        // The holder starts out on the kept set, so a load that cleared or replaced it before
        // failing would be caught by the comparison below.
        Core::StrongPtr<Skinset> pSet = pKept;
        EXPECT_EQ(LoadFile(oCase.szText, pSet), oCase.iResult);
        EXPECT_EQ(pSet, pKept);
    }
    Core::StrongPtr<Skinset> pSet;
    EXPECT_EQ(m_rSkins.Load(Core::VirtualPath("DATA:/HUD/NONE.CSK"), pSet), CV_E_MISSING);
    EXPECT_FALSE(pSet);
}

TEST_F(SkinsetManagerTest, AnInjectedFailureIsTheLoadsResultUntilLifted)
{
    Core::StrongPtr<Skinset> pSet;
    // The path is given in lower case while the load uses capitals, so the failure must be matched
    // without regard to case. The file is a good one, which leaves the injected failure as the
    // cause of the result.
    m_rSkins.SetLoadFailure(Core::VirtualPath("data:/hud/set.csk"), CV_E_FAILED);
    EXPECT_EQ(LoadFile("Texture = 'DATA:/HUD/SKINS.CTX'\nSkins = {}\n", pSet), CV_E_FAILED);
    EXPECT_FALSE(pSet);
    // A result of 0 lifts the failure. The file written by LoadFile is still in place, so loading
    // it again is enough.
    m_rSkins.SetLoadFailure(Core::VirtualPath("DATA:/HUD/SET.CSK"), 0);
    EXPECT_EQ(m_rSkins.Load(Core::VirtualPath("DATA:/HUD/SET.CSK"), pSet), CV_OK);
}
