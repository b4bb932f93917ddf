// A HUD item container on the sample data: the node named after its actor, with the item its level gives
// (a Flash movie first, else a texture panel, filling the node), or none when it gives none or a file that
// does not load.

#include "Corvane/Qel/HudItemContainer.h"

#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/FlashResource.h"
#include "Corvane/Graphics/HudPanel.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;

namespace
{

// Runs on the sample data, because the items are built from real movie and texture files.
class HudItemContainerTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Set after the base set-up, so that this folder is the one in force when the tests run.
        Core::FileSystemController::GetInstance().SetDataFolder(GW_SAMPLE_DATA);
    }
};

constexpr const char* s_szMovie = "DATA:/GUI/FLASH/MENUS/SUBMENUS.FLS";
constexpr const char* s_szTexture = "DATA:/TEXTURES/MAPS/CIRCUIT_A.CTX";

// The kind of item a case expects in the node.
enum class Item
{
    None,
    Movie,
    Texture
};

} // namespace

TEST_F(HudItemContainerTest, TheNodeHoldsTheMovieOrElseTheTextureTheLevelGives)
{
    // The movie is chosen by being named, not by loading: when its file is not there the node
    // stays empty, even though that case also names a good texture.
    const struct
    {
        const char* szCase;
        const char* szMovie;
        const char* szTexture;
        Item eItem;
    } aCases[] = {
        {"a movie", s_szMovie, "", Item::Movie},
        {"a texture", "", s_szTexture, Item::Texture},
        {"both: the movie", s_szMovie, s_szTexture, Item::Movie},
        {"neither", "", "", Item::None},
        {"a movie that is not there", "DATA:/GUI/FLASH/NONE.FLS", s_szTexture, Item::None},
        {"a texture that is not there", "", "DATA:/TEXTURES/NONE.CTX", Item::None},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szCase);
        // The component is built on an actor of this name, and both the node and its item take
        // their names from it.
        Core::Testing::ComponentProbe oProbe(&Core::Testing::Make<HudItemContainer>, "ChampionshipPreview_3");
        // The properties are set before PostObjectInit, which reads them to build the item.
        oProbe.Set("Movie", std::string(oCase.szMovie));
        oProbe.Set("Texture", std::string(oCase.szTexture));
        HudItemContainer& oContainer = oProbe.As<HudItemContainer>();
        // A file that does not load is no failure of the initialisation: it still returns 0 and
        // the node still exists.
        EXPECT_EQ(oContainer.PostObjectInit(QelGameContext::GetInstance()), 0);

        ASSERT_NE(oContainer.GetNode(), nullptr);
        EXPECT_EQ(oContainer.GetNode()->GetName(), Core::StringId("ChampionshipPreview_3"));
        // GetItem gives null when the item is of another type, so asking for both types tells the
        // three outcomes apart.
        const auto* pRenderer = oContainer.GetItem<Graphics::FlashRenderer>();
        const auto* pPanel = oContainer.GetItem<Graphics::HudPanel>();
        EXPECT_EQ(pRenderer != nullptr, oCase.eItem == Item::Movie);
        EXPECT_EQ(pPanel != nullptr, oCase.eItem == Item::Texture);
        // Counting the children also catches an item added beside the expected one, such as a
        // panel next to the movie.
        EXPECT_EQ(oContainer.GetNode()->GetChildren().size(), oCase.eItem == Item::None ? 0u : 1u);
        if (pRenderer)
        {
            EXPECT_EQ(pRenderer->GetResource()->GetName(), s_szMovie);
        }
        if (pPanel)
        {
            EXPECT_TRUE(pPanel->GetTexture());
        }
        // An empty node has no child to look at.
        if (oCase.eItem != Item::None)
        {
            const Graphics::HudNode& oItem = *oContainer.GetNode()->GetChildren()[0];
            EXPECT_EQ(oItem.GetName(), Core::StringId("ChampionshipPreview_3"));
            EXPECT_EQ(oItem.GetSize(), Math::V_VECTOR2_2) << "the item fills its node";
        }
    }
}
