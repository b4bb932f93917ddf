/*
 * Creates one panel twice, first with a texture and then with a material, and compares its dump
 * after each. Both calls use the same description, changed in between, so the second also shows
 * that nothing from the first stays behind. The material is shared between description and panel.
 */
#include "Corvane/Graphics/HudPanel.h"

#include "Corvane/Graphics/TextureManager.h"

#include <gtest/gtest.h>

using namespace Corvane;

// A panel takes its texture or its material from the description; the material's parameters are the
// panel's to set, and the dump names both files.
TEST(HudPanelTest, APanelShowsItsTextureOrItsMaterial)
{
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("Map CIRCUIT_A");
    oDesc.m_xTexture = Core::ResourcePtrHolder<Graphics::BaseTexture>::Load("DATA:/TEXTURES/GUI/STRIPES.CTX");
    oDesc.m_oColor = Math::Color(0.2f, 0.2f, 0.2f, 1.0f);
    Core::StrongPtr<Graphics::HudPanel> pPanel(new Graphics::HudPanel());
    ASSERT_EQ(pPanel->Create(oDesc), 0);
    EXPECT_EQ(pPanel->GetMaterial(), nullptr);
    EXPECT_EQ(pPanel->DumpTree(), "\"Map CIRCUIT_A\" HudPanel visible=1 depth=0 color=(0.2,0.2,0.2,1) "
                                  "texture=\"DATA:/TEXTURES/GUI/STRIPES.CTX\"\n");

    // The texture is cleared and the colour set back to white, the default, so neither field
    // appears in the second dump.
    oDesc.m_xTexture = nullptr;
    oDesc.m_oColor = Math::Color(1.0f, 1.0f, 1.0f);
    oDesc.m_pMaterial =
        Core::ResourcePtrHolder<Graphics::Material>::Load(Core::VirtualPath("DATA:/Effects/Split.cma"));
    ASSERT_EQ(pPanel->Create(oDesc), 0);
    ASSERT_NE(pPanel->GetMaterial(), nullptr);
    pPanel->GetMaterial()->SetTexture(Core::StringId("AlphaMap"),
                                      Graphics::TextureManager::GetDefaultTexture());
    // The parameter was set through the panel and is read through the description: a copied
    // material would not have it.
    EXPECT_TRUE(oDesc.m_pMaterial->GetResource()->GetDefinition().GetTexture(Core::StringId("AlphaMap")))
        << "the panel draws with the description's material";
    EXPECT_EQ(pPanel->DumpTree(),
              "\"Map CIRCUIT_A\" HudPanel visible=1 depth=0 material=\"DATA:/Effects/Split.cma\"\n");
}
