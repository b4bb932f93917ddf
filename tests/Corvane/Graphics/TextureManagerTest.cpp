/*
 * Tests loading textures by virtual path into holders, the default texture, and which texture
 * manager the engine hands out. For each test the fixture points the shared file system controller
 * at a temporary data folder with one texture in it, and it puts the former folder back
 * afterwards.
 */
#include "Corvane/Graphics/TextureManager.h"

#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Corvane;

namespace
{

class TextureManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Has to be read before the folder is replaced; taken later, it would be the temporary
        // folder, and TearDown would restore nothing.
        m_oPreviousData = Core::FileSystemController::GetInstance().GetDataFolder();
        Core::FileSystemController::GetInstance().SetDataFolder(m_oData.GetPath());
        m_oData.WriteFile("Textures/Sky.ctx", "-- a texture");
    }
    void TearDown() override { Core::FileSystemController::GetInstance().SetDataFolder(m_oPreviousData); }

    Core::Testing::TempFolder m_oData;
    std::filesystem::path m_oPreviousData;
};

TEST_F(TextureManagerTest, ALoadIntoAHolderSucceedsOnlyForAnExistingFile)
{
    Graphics::TextureManager oTextures;
    Graphics::TextureManager::TextureHolder xTexture;
    // The file was written as Textures/Sky.ctx, so it is found without regard to case.
    EXPECT_EQ(oTextures.Load(xTexture, "DATA:/TEXTURES/SKY.CTX"), CV_OK);
    ASSERT_TRUE(xTexture);
    EXPECT_EQ(xTexture->GetResource()->GetPath().GetString(), "DATA:/TEXTURES/SKY.CTX");
    // A second reference to the loaded texture, to show that the failed load neither clears nor
    // replaces the holder.
    const Graphics::TextureManager::TextureHolder xBefore = xTexture;
    EXPECT_NE(oTextures.Load(xTexture, "DATA:/TEXTURES/NONE.CTX"), CV_OK);
    EXPECT_EQ(xTexture, xBefore);
    // Two loads were tried and only the one that succeeded is counted.
    EXPECT_EQ(oTextures.GetLoadCount(), 1);
}

TEST_F(TextureManagerTest, TheDefaultTextureIsOneOfTheEmptyPathInAHolderOfItsOwn)
{
    const Graphics::TextureManager::TextureHolder xFirst = Graphics::TextureManager::GetDefaultTexture();
    const Graphics::TextureManager::TextureHolder xSecond = Graphics::TextureManager::GetDefaultTexture();
    ASSERT_TRUE(xFirst);
    EXPECT_TRUE(xFirst->GetResource()->GetPath().IsEmpty());
    EXPECT_NE(xFirst, xSecond);
}

TEST_F(TextureManagerTest, TheEnginesTextureManagerIsItsRenderersOne)
{
    EXPECT_EQ(Graphics::GetTextureManager(),
              QelGameContext::GetInstance().GetRenderer()->GetTextureManager());
}

} // namespace
