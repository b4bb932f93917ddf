/*
 * Builds a circuit's picture from its race record and takes it down again. Build first has
 * MakeDesc load the material and textures into a node description, creates the panel from it, then
 * has MakeLayer turn each path into one highlight layer. Loads return 0 on success, and the first
 * other code goes straight back to the caller.
 */
#include "Sources/FrontEnd/ChampionshipMaskPanel.h"

#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/MaterialManager.h"
#include "Sources/Race/RaceData.h"

using namespace Corvane;

namespace
{

constexpr const char* s_szMaterial = "DATA:/Effects/GUIALPHASPLIT.CMA";
constexpr const char* s_szAlphaMap = "DATA:/GUI/FLASH/MENUS/CHAMPIONSHIP_MASK.CTX";
constexpr const char* s_szNoMap = "DATA:/TEXTURES/GUI/BLACKSTRIPES.CTX";
constexpr float s_fNoMapGrey = 0.2f;

// The layer of one track. A preview the data cannot hold is not looked for: it shows as no preview.
int MakeLayer(const RacePathData& oPath, MaskLayer& oOut)
{
    const Core::VirtualPath oPreview(oPath.m_sPreview);
    if (oPreview.IsEmpty() || Core::FileSystemController::IsRefused(oPreview))
    {
        oOut.m_xTexture = Graphics::TextureManager::GetDefaultTexture();
    }
    else if (const int iResult = Graphics::GetTextureManager()->Load(oOut.m_xTexture, oPath.m_sPreview))
    {
        return iResult;
    }
    oOut.m_vChannel = oPath.m_vPreviewChannel;
    oOut.m_fIndex = oPath.m_fPreviewIndex;
    return 0;
}

// The panel's description: the masked map, or grey stripes without a map.
int MakeDesc(const RaceData& oRace, Graphics::HudNodeDesc& oDesc)
{
    if (const int iResult = Graphics::GetMaterialManager()->Load(s_szMaterial, oDesc.m_pMaterial))
    {
        return iResult;
    }
    Graphics::TextureManager::TextureHolder xAlphaMap;
    if (const int iResult = Graphics::GetTextureManager()->Load(xAlphaMap, s_szAlphaMap))
    {
        return iResult;
    }
    // The masks are set on the definition of the material just loaded, so that load has to come
    // first.
    Graphics::MaterialDefinition& oMaterial = oDesc.m_pMaterial->GetResource()->GetDefinition();
    oMaterial.SetTexture(Core::StringId("AlphaMap"), xAlphaMap);
    if (oRace.m_xMap)
    {
        oMaterial.SetTexture(Core::StringId("DiffuseMap"), oRace.m_xMap);
    }
    else
    {
        // The stripes go into the node's own texture, not the material's DiffuseMap, and are
        // darkened to 0.2 grey at full opacity.
        if (const int iResult = Graphics::GetTextureManager()->Load(oDesc.m_xTexture, s_szNoMap))
        {
            return iResult;
        }
        oDesc.m_oColor = Math::Color(s_fNoMapGrey, s_fNoMapGrey, s_fNoMapGrey, 1.0f);
    }
    oDesc.m_vSize = Math::V_VECTOR2_2;
    oDesc.m_oName = Core::StringId("Map " + oRace.m_oKey.GetString());
    return 0;
}

} // namespace

int ChampionshipMaskPanel::Build(const RaceData* pRace)
{
    if (pRace == nullptr)
    {
        return CV_E_FAILED;
    }
    Graphics::HudNodeDesc oDesc;
    // The description is made before the panel, so a failure here leaves m_pPanel and m_vLayers as
    // they were.
    if (const int iResult = MakeDesc(*pRace, oDesc))
    {
        return iResult;
    }
    m_pPanel.Reset(new Graphics::HudPanel());
    m_pPanel->Create(oDesc);
    // Layers are appended, so m_vLayers must be empty beforehand for its indices to match the
    // paths. If the third of four tracks fails, the panel and two layers remain until Release.
    for (const RacePathData& oPath : pRace->m_vPaths)
    {
        MaskLayer oLayer;
        if (const int iResult = MakeLayer(oPath, oLayer))
        {
            return iResult;
        }
        m_vLayers.push_back(oLayer);
    }
    return 0;
}

void ChampionshipMaskPanel::Release()
{
    if (m_pPanel)
    {
        // Copies of this value share one panel, so unlinking removes it from the HUD for all of
        // them; resetting the pointer alone would only give up this holder's reference.
        m_pPanel->Unlink();
    }
    m_vLayers.clear();
    m_pPanel = nullptr;
}
