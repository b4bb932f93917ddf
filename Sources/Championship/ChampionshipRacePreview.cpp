/*
 * Builds the picture of a level and hangs under it a panel that shows one track with its name. The
 * picture comes first, because the track panel takes its texture, channel and index from the
 * picture's layers and is then added to the picture's panel. A failing step returns its code at
 * once and leaves the earlier nodes in the members, where Release takes them out.
 */
#include "Sources/Championship/ChampionshipRacePreview.h"

#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Graphics/FontManager.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Graphics/MaterialManager.h"
#include "Sources/Race/RaceData.h"

using namespace Corvane;

namespace
{

constexpr const char* s_szTrackMaterial = "DATA:/Effects/GUITrackPack.CMA";
constexpr const char* s_szFont = "DATA:/FONTS/PILSEN_PLAKAT.FNT";
constexpr float s_fLabelScale = 0.5f;
const Math::Vector2 s_vLabelTextOffset(0.004f, -0.008f);
constexpr int s_iTrackNameCount = 10;

// The name of track iTrack: TRACKS_NAME_TYPE_1 for the first, and on, in the key table's order.
const std::u16string& TrackName(int iTrack)
{
    const Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
    // Adds the track number to the text Id of the first name, so the ten names must have
    // consecutive Ids: track 2 reads the third.
    return oTexts.GetString16(oTexts.GetLocaId(Core::StringId("TRACKS_NAME_TYPE_1")) + iTrack);
}

int MakeLabel(const std::u16string& sName, Core::StrongPtr<Graphics::HudTextLabel>& pOut)
{
    Graphics::HudNodeDesc oDesc;
    if (const int iResult = Graphics::GetFontManager()->Load(Core::VirtualPath(s_szFont), oDesc.m_pFont))
    {
        return iResult;
    }
    // The node is named after the displayed text itself, so its name changes with the language.
    oDesc.m_oName = Core::StringId(Core::Utf16ToUtf8(sName).c_str());
    oDesc.m_sText = sName;
    oDesc.m_fTextScale = s_fLabelScale;
    oDesc.m_bTextOffset = true;
    oDesc.m_vTextOffset = s_vLabelTextOffset;
    oDesc.m_iPivot = ChampionshipRacePreview::s_iTrackPivot;
    oDesc.m_iParentPivot = ChampionshipRacePreview::s_iTrackPivot;
    // The label is handed to pOut before Create, so the caller holds it even when Create fails.
    pOut.Reset(new Graphics::HudTextLabel());
    return pOut->Create(oDesc);
}

} // namespace

int ChampionshipRacePreview::Build(const RaceData& oLevel, int iTrack)
{
    if (const int iResult = m_oPicture.Build(&oLevel))
    {
        return iResult;
    }
    // The sign is tested first: a negative index cast to size_t would become a huge number. With
    // three paths, 0 to 2 pass, while -1 and 3 become 0.
    const bool bKnownTrack = iTrack >= 0 && static_cast<std::size_t>(iTrack) < oLevel.m_vPaths.size();
    if (const int iResult = BuildTrackPanel(bKnownTrack ? iTrack : 0))
    {
        return iResult;
    }
    m_oPicture.m_pPanel->AddNode(m_pTrack);
    return 0;
}

int ChampionshipRacePreview::BuildTrackPanel(int iTrack)
{
    Graphics::HudNodeDesc oDesc;
    if (const int iResult = Graphics::GetMaterialManager()->Load(s_szTrackMaterial, oDesc.m_pMaterial))
    {
        return iResult;
    }
    // Only the name falls back here. On a level with more than ten paths, track 12 gets the first
    // name but still looks for layer 12 below.
    const std::u16string& sName = TrackName(iTrack < s_iTrackNameCount ? iTrack : 0);
    oDesc.m_oName = Core::StringId((Core::Utf16ToUtf8(sName) + "preview").c_str());
    oDesc.m_vSize = Math::V_VECTOR2_1;
    oDesc.m_iPivot = ChampionshipRacePreview::s_iTrackPivot;
    oDesc.m_iParentPivot = ChampionshipRacePreview::s_iTrackPivot;
    m_pTrack.Reset(new Graphics::HudPanel());
    m_pTrack->Create(oDesc);
    Core::StrongPtr<Graphics::HudTextLabel> pLabel;
    if (const int iResult = MakeLabel(sName, pLabel))
    {
        return iResult;
    }
    m_pTrack->AddNode(pLabel);
    // A picture with fewer layers than the level has paths leaves the material's own values in
    // place.
    if (static_cast<std::size_t>(iTrack) < m_oPicture.m_vLayers.size())
    {
        const MaskLayer& oLayer = m_oPicture.m_vLayers[static_cast<std::size_t>(iTrack)];
        Graphics::MaterialDefinition& oMaterial = *m_pTrack->GetMaterial();
        oMaterial.SetTexture(Core::StringId("DiffuseMap"), oLayer.m_xTexture);
        oMaterial.SetVector(Core::StringId("ChannelSelect"), oLayer.m_vChannel);
        oMaterial.SetFloat(Core::StringId("ChannelTrackIndex"), oLayer.m_fIndex);
    }
    return 0;
}

void ChampionshipRacePreview::Release()
{
    // The track panel leaves its parent before the reference is dropped and the picture released.
    if (m_pTrack)
    {
        m_pTrack->Unlink();
    }
    m_pTrack = nullptr;
    m_oPicture.Release();
}
