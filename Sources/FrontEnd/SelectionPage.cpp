/*
 * Drives the Flash page on which circuit, track, truck and race mode are picked. Create runs a
 * chain of build steps that look up named symbols and keep pointers to them; the Show, Scroll and
 * Change methods later refill those with texts, pictures and clip positions. One list of circuit
 * pictures, built from the race manager's records, feeds the selector slots, the track picture and
 * the lobby's race summary. Some details, such as distance and best time, come from the global
 * controller and race manager, so the controller must hold the new choice before the page is
 * refreshed.
 */
#include "Sources/FrontEnd/SelectionPage.h"

#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Graphics/MaterialManager.h"
#include "Sources/FrontEnd/BindDescriptionLabels.h"
#include "Sources/FrontEnd/FlashMovieLoader.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/MenuText.h"
#include "Sources/FrontEnd/MoveSubStepClip.h"
#include "Sources/FrontEnd/PauseOnIdle.h"
#include "Sources/Race/GwRaceManager.h"

#include <cstdio>

using namespace Corvane;

namespace
{

constexpr const char* s_szStatisticsArray = "DATA:/GUI/FLASH/MENUS/STATISTICS_ARRAY.FLS";
constexpr const char* s_szStamp = "DATA:/GUI/FLASH/INGAME/RESULTS_STAMP.FLS";
constexpr const char* s_szTrackMaterial = "DATA:/Effects/GUITrackPack.CMA";
constexpr int s_iJoinMiniBlendMode = 7;
constexpr int s_iStatsArrayParentPivot = 10;
constexpr int s_iDifficultyCount = 4;

// Per race mode (0 to 5): the selector's name key and the pictogram's clip label.
struct ModeLook
{
    const char* m_szName;
    const char* m_szPicto;
};
// Indexed directly by the race mode, so the order is fixed. Modes 0 and 1 share one look, which is
// why SetModeCaption treats everything below 2 as the left end of the selector.
constexpr ModeLook s_aModeLooks[] = {{"RACES_TYPE_1", "race"},        {"RACES_TYPE_1", "race"},
                                     {"RACES_TYPE_2", "timeAttack"},  {"RACES_TYPE_3", "teamRacing"},
                                     {"RACES_TYPE_4", "elimination"}, {"RACES_TYPE_5", "lastTruckRuning"}};
constexpr int s_iModeCount = static_cast<int>(std::size(s_aModeLooks));

// The two stamps of the two-player truck screen: name, position (the parent spans -1..1), both pivots and
// the short name's key.
struct StampLook
{
    const char* m_szName;
    Math::Vector2 m_vPosition;
    int m_iPivot;
    const char* m_szPlayer;
};
const StampLook s_aStampLooks[2] = {{"FLASH_STAMP 1", Math::Vector2(-0.1f, 0.24f), 8, "STD_PLAYER_1_SHORT"},
                                    {"FLASH_STAMP 2", Math::Vector2(-0.2f, 0.36f), 10, "STD_PLAYER_2_SHORT"}};

// A null parent gives null, so lookups can be chained and tested once at the end: with "Mode"
// missing, both pictogram lookups in CreateMode come back null as well.
Graphics::FlashRenderer* Movie(const Graphics::FlashRenderer* pParent, const std::string& sName)
{
    return pParent ? Graphics::HudNodeCast<Graphics::FlashRenderer>(pParent->GetSymbol(sName)) : nullptr;
}

// The cast drops const so that a label reached through a const node can still have its text set.
Graphics::HudTextLabel* Label(const Graphics::HudNode* pNode)
{
    return Graphics::HudNodeCast<Graphics::HudTextLabel>(const_cast<Graphics::HudNode*>(pNode));
}

Graphics::HudTextLabel* TextSymbol(const Graphics::FlashRenderer* pParent, const std::string& sName)
{
    return pParent ? Label(pParent->GetSymbol(sName)) : nullptr;
}

Graphics::HudTextLabel* TextChild(const Graphics::HudNode* pParent, const char* szName)
{
    return pParent ? Label(pParent->GetChild(szName, false)) : nullptr;
}

std::string Numbered(const char* szName, int iNumber)
{
    return szName + std::to_string(iNumber);
}

// The text of the key that many places after the named one in the key table.
const std::u16string& TextAfter(const char* szKey, int iOffset)
{
    // The offset counts keys in the table, so a group such as the track names must stay
    // consecutive. Track 2 reads the second key after TRACKS_NAME_TYPE_1; a key inserted between
    // them would shift the names behind it.
    const Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
    return oTexts.GetString16(oTexts.GetLocaId(Core::StringId(szKey)) + iOffset);
}

template <class... Values> std::u16string Format(const char* szFormat, Values... xValues)
{
    // Holds 63 characters and the terminator; snprintf cuts anything longer. The values go through
    // C varargs, so their types must match the format exactly, which is why the callers cast a
    // distance to double and keep the time parts unsigned.
    char acText[64];
    std::snprintf(acText, sizeof(acText), szFormat, xValues...);
    return Core::Utf8ToUtf16(acText);
}

// A track picture on the track-pack material, added under pParent: its code, or 0 with pOut set.
int MakeTrackPanel(Graphics::HudNode* pParent, const char* szName, Graphics::HudPanel*& pOut)
{
    if (pParent == nullptr)
    {
        return CV_E_FAILED;
    }
    Graphics::HudNodeDesc oDesc;
    // A non-zero code is passed straight on and pOut stays as it was, so the caller's panel
    // pointer is set only once the panel is created and attached.
    if (const int iResult = Graphics::GetMaterialManager()->Load(s_szTrackMaterial, oDesc.m_pMaterial))
    {
        return iResult;
    }
    oDesc.m_vSize = Math::V_VECTOR2_2;
    oDesc.m_oName = Core::StringId(szName);
    Core::StrongPtr<Graphics::HudPanel> pPanel(new Graphics::HudPanel());
    if (const int iResult = pPanel->Create(oDesc))
    {
        return iResult;
    }
    pParent->AddNode(pPanel);
    // The caller gets a plain pointer; the reference that keeps the panel alive is the one in the
    // parent's child list.
    pOut = pPanel.Get();
    return 0;
}

void PlayThenPause(Graphics::FlashRenderer* pClip, const char* szFrom, const char* szTo)
{
    if (pClip != nullptr)
    {
        pClip->PlayThenPause(szFrom, szTo);
    }
}

const GwMain* Controller()
{
    return g_pGwMain;
}

} // namespace

SelectionPage::~SelectionPage()
{
    // Pictures go first, then the references to the statistics movies, all before the base class
    // destructor runs.
    for (ChampionshipMaskPanel& oPicture : m_vCircuitPictures)
    {
        oPicture.Release();
    }
    for (auto& pArray : m_apStatsArrays)
    {
        pArray = nullptr;
    }
}

// Builds the page in a fixed order and stops at the first non-zero code, which it returns. Members
// bound before a failure keep their values, so a failed page must not be used as if it were
// complete.
int SelectionPage::Create(Graphics::HudNode* pParent, const char* szPath, int iDepth)
{
    if (const int iResult = FlashPage::Create(pParent, szPath, iDepth))
    {
        return iResult;
    }
    Graphics::FlashRenderer* pRoot = GetRoot();
    pRoot->Stop();
    m_pJoinMini = Movie(pRoot, "Join_P2_Mini");
    if (m_pJoinMini == nullptr)
    {
        return CV_E_FAILED;
    }
    // These two texts are optional and skipped when missing, unlike the Join_P2_Mini clip around
    // them, whose absence fails the whole creation.
    for (const char* szName : {"TXT_PlayerC", "TXT_PlayerR"})
    {
        if (Graphics::HudNode* pNode = m_pJoinMini->GetSymbol(szName))
        {
            pNode->SetBlendMode(s_iJoinMiniBlendMode);
        }
    }
    if (const int iResult = m_xJoinMiniLabel.SetLabels(TextSymbol(m_pJoinMini, "TXT_JoinC"),
                                                       TextSymbol(m_pJoinMini, "TXT_JoinR")))
    {
        return iResult;
    }
    // The order matters in two places: CreateSelectors hides a join clip that CreatePanels looks
    // up, and CreateProgression relies on the race count that CreateCircuits has checked against
    // the number of progression entries.
    for (int (SelectionPage::*pStep)() :
         {&SelectionPage::CreatePanels, &SelectionPage::CreateLobby, &SelectionPage::CreateRaceInfos,
          &SelectionPage::CreateSelectors, &SelectionPage::CreateCircuits, &SelectionPage::CreateProgression,
          &SelectionPage::CreateInfoBoxesAndTrack, &SelectionPage::CreateMode})
    {
        if (const int iResult = (this->*pStep)())
        {
            return iResult;
        }
    }
    return CreateStamps(pParent, iDepth);
}

int SelectionPage::CreatePanels()
{
    for (int iPanel = 0; iPanel < 2; ++iPanel)
    {
        if (const int iResult = CreatePanel(iPanel))
        {
            return iResult;
        }
    }
    return 0;
}

// Binds one player's half of the truck screen; panel 0 uses the symbols numbered 1 and panel 1
// those numbered 2. The statistics movie is a separate file loaded for each panel and hung under
// the panel's clip. A missing panel, truck caption or controls node fails the creation.
int SelectionPage::CreatePanel(int iPanel)
{
    const char* szPanel = iPanel == 0 ? "Grid_Left" : "Grid_Right";
    const int iNumber = iPanel + 1;
    Graphics::FlashRenderer* pRoot = GetRoot();
    Graphics::FlashRenderer* pPanel = Movie(pRoot, szPanel);
    m_apPanelNodes[Index(iPanel)] = pPanel;
    if (pPanel == nullptr)
    {
        return CV_E_FAILED;
    }
    Graphics::HudNodeDesc oDesc;
    oDesc.m_oName = Core::StringId("Vehicle characteristics");
    oDesc.m_iPositionSpace = 1;
    oDesc.m_iParentPivot = s_iStatsArrayParentPivot;
    auto& pStatsArray = m_apStatsArrays[Index(iPanel)];
    if (const int iResult = FlashMovieLoader::CreateRenderer(s_szStatisticsArray, oDesc, pStatsArray))
    {
        return iResult;
    }
    pPanel->AddNode(pStatsArray);
    pStatsArray->Stop();
    // Stored without a check, so it may be null; CreateSelectors tests it before hiding the first
    // one.
    m_apJoinNodes[Index(iPanel)] = Movie(pRoot, Numbered("Join_P", iNumber));
    SelectionLabel& oTruckLabel = m_axTruckLabels[Index(iPanel)];
    if (const int iResult = oTruckLabel.BindSymbols(Movie(pRoot, Numbered("Selection_Truck_P", iNumber))))
    {
        return iResult;
    }
    oTruckLabel.SetMultiline(false);
    oTruckLabel.SetFit(true);
    const Graphics::HudNode* pPanelChild = pRoot->GetChild(szPanel, false);
    const Graphics::HudNode* pControls =
        pPanelChild ? pPanelChild->GetChild(Numbered("ControlsP", iNumber), false) : nullptr;
    if (pControls == nullptr)
    {
        return CV_E_FAILED;
    }
    Graphics::HudTextLabel* pText = TextChild(pControls, "TXT_Controls");
    Graphics::HudTextLabel* pShadow = TextChild(pControls, "TXT_Controls_S");
    // A missing label is only skipped here; SetLabels below is what turns it into an error code.
    for (Graphics::HudTextLabel* pLabel : {pText, pShadow})
    {
        if (pLabel != nullptr)
        {
            pLabel->SetFit(true);
            pLabel->SetMultiline(false);
        }
    }
    ShadowedLabel& oPromptLine = m_axPromptLines[Index(iPanel)];
    if (const int iResult = oPromptLine.SetLabels(pText, pShadow))
    {
        return iResult;
    }
    // Stays hidden until SetButtonPrompts or SetButtonPromptList gives the line a text.
    oPromptLine.SetVisible(false);
    pPanel->AutoPlay("open_end");
    return 0;
}

int SelectionPage::CreateLobby()
{
    Graphics::FlashRenderer* pRoot = GetRoot();
    // Not tested here: a missing array makes the lookup of the first line clip null, and the loop
    // fails on that.
    m_pLobbyArray = Movie(pRoot, "Loby_Array");
    for (int iLine = 0; iLine < s_iLobbyLineCount; ++iLine)
    {
        LobbyLine& oLine = m_aLobbyLines[Index(iLine)];
        oLine.m_pLineClip = Movie(m_pLobbyArray, Numbered("Line", iLine + 1));
        // The control clip is optional for creation; only the line clip is required.
        oLine.m_pControlClip = Movie(pRoot, Numbered("Control", iLine + 1));
        if (oLine.m_pLineClip == nullptr)
        {
            return CV_E_FAILED;
        }
        if (const int iResult = oLine.Bind(oLine.m_pLineClip))
        {
            return iResult;
        }
    }
    for (const char* szName : {"TXT_TitleUserName", "TXT_TitleUserName_S"})
    {
        if (Graphics::HudTextLabel* pLabel = TextSymbol(m_pLobbyArray, szName))
        {
            pLabel->SetText(MenuText("USER_USERNAME_PC"));
        }
    }
    return 0;
}

int SelectionPage::CreateRaceInfos()
{
    Graphics::FlashRenderer* pRaceInfos = Movie(GetRoot(), "Race_Infos");
    Graphics::HudNode* pTrack = pRaceInfos ? pRaceInfos->GetSymbol("Track") : nullptr;
    // A missing "Race_Infos" or "Track" reaches MakeTrackPanel as a null parent and fails there,
    // so pRaceInfos is known to be valid below this check.
    if (const int iResult = MakeTrackPanel(pTrack, "LobbyTracks", m_pLobbyTrackPanel))
    {
        return iResult;
    }
    // This node and the four labels may be null; ShowLobbyRaceInfo tests each one before writing
    // to it.
    m_pRaceInfoCircuit = pRaceInfos->GetChild("Circuit", false);
    m_pRaceInfoCircuitLabel = TextChild(pRaceInfos, "TXT_Circuit");
    m_pRaceInfoOpponentsLabel = TextChild(pRaceInfos, "TXT_IA");
    m_pRaceInfoLapsLabel = TextChild(pRaceInfos, "TXT_Races");
    m_pRaceInfoTrackLabel = TextChild(pRaceInfos, "TXT_Track");
    return m_xTimer.SetLabels(Label(GetRoot()->GetChild("Timer", true)),
                              Label(GetRoot()->GetChild("Timer_S", true)));
}

int SelectionPage::CreateSelectors()
{
    Graphics::FlashRenderer* pRoot = GetRoot();
    m_pCircuitSelection = Movie(pRoot, "Selection_Circuit");
    if (const int iResult = m_xCircuitLabel.BindSymbols(m_pCircuitSelection))
    {
        return iResult;
    }
    if (const int iResult = m_xTrackLabel.BindSymbols(Movie(pRoot, "Selection_Track")))
    {
        return iResult;
    }
    if (const int iResult = m_xModeLabel.BindSymbols(Movie(pRoot, "Selection_Mode")))
    {
        return iResult;
    }
    if (m_apJoinNodes[0] != nullptr)
    {
        m_apJoinNodes[0]->SetVisible(false);
    }
    return 0;
}

int SelectionPage::CreateCircuits()
{
    m_pCircuits = Movie(GetRoot(), "Circuits");
    m_pCircuitsPattern = Movie(m_pCircuits, "Patern");
    // Must stay in the order of the CircuitSlot values, because PutPicture uses the slot value as
    // the index into this array.
    m_apCircuitSlots = {Movie(m_pCircuits, "Current_Circuit"), Movie(m_pCircuits, "Next_Circuit"),
                        Movie(m_pCircuits, "Previous_Circuit"), Movie(m_pCircuits, "Old_Circuit")};
    if (m_pCircuits == nullptr || m_pCircuitsPattern == nullptr ||
        std::find(m_apCircuitSlots.begin(), m_apCircuitSlots.end(), nullptr) != m_apCircuitSlots.end())
    {
        return CV_E_FAILED;
    }
    // Without a race manager the page is still created, just with no circuit pictures.
    if (g_pGwRaceManager == nullptr)
    {
        return 0;
    }
    const QelFactory<RaceData>& oRaces = g_pGwRaceManager->GetRaces();
    // Each race takes one progression entry, so more races than entries would index past the array
    // in MoveProgression; creation is refused instead.
    if (oRaces.GetCount() > static_cast<std::size_t>(s_iProgressionCount))
    {
        return CV_E_FAILED;
    }
    int iResult = 0;
    // Pictures are appended in the order of the walk, and that position is the circuit number by
    // which the other methods index the list.
    oRaces.ForEachRecord(
        [&](const Core::StringId&, const RaceData& oRace)
        {
            ChampionshipMaskPanel oPicture;
            // The walk goes on after a failure, but the test on iResult makes the remaining
            // records build nothing, so the first error code is the one returned.
            if (iResult == 0 && (iResult = oPicture.Build(&oRace)) == 0)
            {
                m_vCircuitPictures.push_back(oPicture);
            }
            // Runs whether or not the build worked; the copy put in the list is released
            // separately, by the destructor.
            oPicture.Release();
        });
    return iResult;
}

int SelectionPage::CreateProgression()
{
    const Graphics::FlashRenderer* pDots = Movie(GetRoot(), "Circuits_Progression");
    if (pDots == nullptr)
    {
        return CV_E_FAILED;
    }
    // The bound is the number of symbols of every kind in the clip, not the number of dots, so
    // some numbers have no "Progression" symbol and are skipped rather than treated as errors.
    for (int iDot = 0; iDot < pDots->GetSymbolCount(); ++iDot)
    {
        Graphics::FlashRenderer* pDot = Movie(pDots, Numbered("Progression", iDot + 1));
        if (pDot == nullptr)
        {
            continue;
        }
        // Dots are numbered from 1 and races from 0. With five races, Progression1 to Progression5
        // are stored and start in the off state, while Progression6 and above are merely stopped
        // along with their shadows.
        if (iDot < GetRaceCount())
        {
            m_aProgression[Index(iDot)] = {pDot, E_SUBSTEP_OFF};
            PauseOnIdle(pDot);
            continue;
        }
        pDot->Stop();
        if (Graphics::FlashRenderer* pShadow = Movie(pDots, Numbered("Shadow", iDot + 1)))
        {
            pShadow->Stop();
        }
    }
    return 0;
}

int SelectionPage::CreateInfoBoxesAndTrack()
{
    for (int iBox = 0; iBox < s_iInfoBoxCount; ++iBox)
    {
        // A missing box clip arrives as null, and whatever code the binding returns for it ends
        // the creation.
        if (const int iResult = BindDescriptionLabels(Movie(GetRoot(), Numbered("Infos", iBox + 1)),
                                                      m_aInfoBoxes[Index(iBox)]))
        {
            return iResult;
        }
    }
    // This is the page's own track picture; the one made in CreateRaceInfos sits under the "Track"
    // symbol inside "Race_Infos" and has its own panel.
    return MakeTrackPanel(GetRoot()->GetSymbol("Track"), "Tracks", m_pTracksPanel);
}

int SelectionPage::CreateMode()
{
    m_pMode = Movie(GetRoot(), "Mode");
    m_pCurrentPicto = Movie(m_pMode, "CurrentPicto");
    m_pPreviousPicto = Movie(m_pMode, "PreviousPicto");
    return m_pMode && m_pCurrentPicto && m_pPreviousPicto ? 0 : CV_E_FAILED;
}

// Under the parent, not the root: hiding or moving the page leaves them where the truck screen put them.
int SelectionPage::CreateStamps(Graphics::HudNode* pParent, int iDepth)
{
    for (int iStamp = 0; iStamp < 2; ++iStamp)
    {
        const StampLook& oLook = s_aStampLooks[iStamp];
        Graphics::HudNodeDesc oDesc;
        oDesc.m_oName = Core::StringId(oLook.m_szName);
        oDesc.m_iDepth = iDepth;
        oDesc.m_vPosition = oLook.m_vPosition;
        oDesc.m_iPivot = oLook.m_iPivot;
        // The stamp's pivot doubles as the parent's pivot, so the position is an offset between
        // matching points of the two.
        oDesc.m_iParentPivot = oLook.m_iPivot;
        Core::StrongPtr<Graphics::FlashRenderer> pStamp;
        if (const int iResult = FlashMovieLoader::CreateRenderer(s_szStamp, oDesc, pStamp))
        {
            return iResult;
        }
        if (pParent != nullptr)
        {
            pParent->AddNode(pStamp);
        }
        m_apStamps[Index(iStamp)] = pStamp.Get();
        m_apStampLabels[Index(iStamp)] = TextSymbol(pStamp.Get(), "TXT_Player");
        if (m_apStampLabels[Index(iStamp)] != nullptr)
        {
            m_apStampLabels[Index(iStamp)]->SetText(MenuText(oLook.m_szPlayer));
        }
        // Both stamps start hidden and have to be shown explicitly.
        pStamp->SetVisible(false);
    }
    return 0;
}

// Builds one prompt line from a bit mask. The four text arguments are locale ids, and one is used
// only if its bit is set, so the others may hold anything. The order on screen is that of the
// table, not of the arguments: with the validate and cancel bits set, cancel comes first.
void SelectionPage::SetButtonPrompts(int iLine, int iMask, int iValidate, int iSecondary, int iFourth,
                                     int iCancel)
{
    ShadowedLabel& oLine = m_axPromptLines[Index(iLine)];
    // An empty mask hides the line and leaves its old text in place.
    if (iMask == 0)
    {
        oLine.SetVisible(false);
        return;
    }
    const Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
    const struct
    {
        int m_iBit;
        const char16_t* m_szGlyph;
        int m_iText;
    } aPrompts[] = {{s_iPromptCancel, u"%%Cancel%% ", iCancel},
                    {s_iPromptValidate, u"%%Validate%% ", iValidate},
                    {s_iPromptSecondary, u"%%Secondary%% ", iSecondary},
                    {s_iPromptInfo, u"%%Y%% ", iFourth}};
    std::u16string sText;
    for (const auto& oPrompt : aPrompts)
    {
        if ((iMask & oPrompt.m_iBit) != 0)
        {
            sText += oPrompt.m_szGlyph + oTexts.GetString16(oPrompt.m_iText) + u"  ";
        }
    }
    oLine.SetText(sText);
    oLine.SetVisible(true);
}

// The free form of the prompt line: the caller names the buttons and their order. Two entries "A"
// and "B" give "%%A%% text  %%B%% text", with the separator only between entries. An empty list
// clears the text but leaves the line visible, unlike an empty mask in SetButtonPrompts.
void SelectionPage::SetButtonPromptList(int iLine, const std::vector<std::pair<std::string, int>>& vPrompts)
{
    const Core::LocaleManager& oTexts = Core::LocaleManager::GetInstance();
    std::u16string sText;
    for (const auto& [sButton, iText] : vPrompts)
    {
        sText += (sText.empty() ? u"%%" : u"  %%") + Core::Utf8ToUtf16(sButton) + u"%% " +
                 oTexts.GetString16(iText);
    }
    ShadowedLabel& oLine = m_axPromptLines[Index(iLine)];
    oLine.SetText(sText);
    oLine.SetVisible(true);
}

void SelectionPage::ShowLobbyRaceInfo(int iCircuit, int iTrack, const std::u16string& sCircuitName, int iLaps,
                                      int iOpponents)
{
    if (m_pRaceInfoTrackLabel)
    {
        m_pRaceInfoTrackLabel->SetText(TextAfter("TRACKS_NAME_TYPE_1", iTrack));
    }
    // A circuit out of range gives no picture: the track material then keeps its last texture and
    // the circuit frame is left empty, while the texts are still written.
    const ChampionshipMaskPanel* pPicture =
        iCircuit >= 0 && iCircuit < GetRaceCount() ? &m_vCircuitPictures[Index(iCircuit)] : nullptr;
    Graphics::MaterialDefinition* pMaterial =
        m_pLobbyTrackPanel ? m_pLobbyTrackPanel->GetMaterial() : nullptr;
    if (pMaterial != nullptr && pPicture != nullptr && iTrack >= 0 &&
        Index(iTrack) < pPicture->m_vLayers.size())
    {
        // A picture's layers are indexed by track. Texture, channel and index belong together and
        // must be set as a group, or the panel would mix two tracks.
        const MaskLayer& oLayer = pPicture->m_vLayers[Index(iTrack)];
        pMaterial->SetTexture(Core::StringId("DiffuseMap"), oLayer.m_xTexture);
        pMaterial->SetVector(Core::StringId("ChannelSelect"), oLayer.m_vChannel);
        pMaterial->SetFloat(Core::StringId("ChannelTrackIndex"), oLayer.m_fIndex);
    }
    if (m_pRaceInfoCircuit)
    {
        // Unlinking changes the child list: go over a copy.
        const std::vector<Core::StrongPtr<Graphics::HudNode>> vChildren = m_pRaceInfoCircuit->GetChildren();
        for (const Core::StrongPtr<Graphics::HudNode>& pChild : vChildren)
        {
            pChild->Unlink();
        }
        if (pPicture != nullptr && pPicture->m_pPanel)
        {
            // ShowCircuit and ScrollCircuit hide every circuit picture, and this is the same panel
            // they use, so it has to be made visible again.
            pPicture->m_pPanel->SetVisible(true);
            m_pRaceInfoCircuit->AddNode(pPicture->m_pPanel);
        }
    }
    if (m_pRaceInfoCircuitLabel)
    {
        m_pRaceInfoCircuitLabel->SetText(sCircuitName);
    }
    if (m_pRaceInfoLapsLabel)
    {
        m_pRaceInfoLapsLabel->SetText(Core::Utf8ToUtf16(std::to_string(iLaps) + "  ") +
                                      MenuText("INFO_RACE_LAP"));
    }
    if (m_pRaceInfoOpponentsLabel)
    {
        m_pRaceInfoOpponentsLabel->SetText(Core::Utf8ToUtf16(std::to_string(iOpponents) + "  ") +
                                           MenuText("INFO_RACE_OPPONENTS"));
    }
}

// Hangs a circuit's picture in one of the selector's slots. An unknown circuit or a missing slot
// changes nothing.
void SelectionPage::PutPicture(int iCircuit, CircuitSlot eSlot)
{
    Graphics::FlashRenderer* pSlot = m_apCircuitSlots[eSlot];
    if (pSlot != nullptr && Index(iCircuit) < m_vCircuitPictures.size())
    {
        const auto& pPanel = m_vCircuitPictures[Index(iCircuit)].m_pPanel;
        // Both callers hide all the pictures first, so only those placed in a slot afterwards are
        // seen.
        pPanel->SetVisible(true);
        pSlot->AddNode(pPanel);
    }
}

// The step is not checked here; callers must keep it between 0 and s_iProgressionCount - 1.
void SelectionPage::MoveProgression(int iStep, SubStepState eState)
{
    MoveSubStepClip(m_aProgression[Index(iStep)], eState);
}

// Sets the whole selector at once, without a scroll, and is the starting point that ScrollCircuit
// builds on.
void SelectionPage::ShowCircuit(int iCircuit, const std::u16string& sName)
{
    for (ChampionshipMaskPanel& oPicture : m_vCircuitPictures)
    {
        oPicture.m_pPanel->SetVisible(false);
    }
    // Every entry is set, as the previous state is unknown. For circuit 2 of five, dots 0 and 1 go
    // to half, dot 2 to on, dots 3 and 4 to off.
    for (int iStep = 0; iStep < s_iProgressionCount; ++iStep)
    {
        MoveProgression(iStep, iStep < iCircuit   ? E_SUBSTEP_HALF
                               : iStep > iCircuit ? E_SUBSTEP_OFF
                                                  : E_SUBSTEP_ON);
    }
    std::u16string sCaption = sName;
    PutPicture(iCircuit, E_SLOT_CURRENT);
    // The arrows show where a move is possible. The first of several circuits reads "name>", a
    // middle one "<name>", the last "<name", and a single one has no arrow.
    if (iCircuit > 0)
    {
        PutPicture(iCircuit - 1, E_SLOT_PREVIOUS);
        sCaption = u"<" + sCaption;
    }
    if (iCircuit + 1 < GetRaceCount())
    {
        PutPicture(iCircuit + 1, E_SLOT_NEXT);
        sCaption += u">";
    }
    if (m_pCircuitSelection != nullptr)
    {
        m_pCircuitSelection->AutoPlay("idle");
    }
    m_xCircuitLabel.SetVisible(true);
    if (m_pCircuits != nullptr)
    {
        m_pCircuits->SetVisible(true);
    }
    m_xCircuitLabel.SetText(sCaption);
    PlayThenPause(m_pCircuits, "idle", "");
    PlayThenPause(m_pCircuitsPattern, "idle", "");
}

// Animates a move by one circuit; iCircuit is the one just arrived at. Only the dots beside it and
// its own are updated, since a single step cannot affect the others. A larger jump would leave
// dots in the wrong state and needs ShowCircuit.
void SelectionPage::ScrollCircuit(int iCircuit, bool bMovedLeft, const std::u16string& sName)
{
    for (ChampionshipMaskPanel& oPicture : m_vCircuitPictures)
    {
        oPicture.m_pPanel->SetVisible(false);
    }
    PutPicture(iCircuit, E_SLOT_CURRENT);
    MoveProgression(iCircuit, E_SUBSTEP_ON);
    std::u16string sCaption = sName;
    if (iCircuit > 0)
    {
        PutPicture(iCircuit - 1, E_SLOT_PREVIOUS);
        MoveProgression(iCircuit - 1, E_SUBSTEP_HALF);
        sCaption = u"<" + sCaption;
    }
    if (iCircuit + 1 < GetRaceCount())
    {
        PutPicture(iCircuit + 1, E_SLOT_NEXT);
        MoveProgression(iCircuit + 1, E_SUBSTEP_OFF);
        sCaption += u">";
    }
    if (bMovedLeft)
    {
        // The old slot holds the picture that scrolls out of view. Moving left from 3 to 2,
        // circuit 3 becomes the next one and circuit 4, formerly next, is the old one. If the move
        // started from the last circuit there was none, and the slot is not filled.
        if (iCircuit + 2 < GetRaceCount())
        {
            PutPicture(iCircuit + 2, E_SLOT_OLD);
        }
        PlayThenPause(m_pCircuits, "change_right_start", "change_right_end");
        PlayThenPause(m_pCircuitsPattern, "change_right_start", "change_right_end");
    }
    else
    {
        // The mirror case: moving right from 2 to 3 makes circuit 2 the previous one and circuit 1
        // the old one. Arriving at circuit 1 leaves nothing to scroll out.
        if (iCircuit >= 2)
        {
            PutPicture(iCircuit - 2, E_SLOT_OLD);
        }
        PlayThenPause(m_pCircuits, "change_left_start", "change_left_end");
        PlayThenPause(m_pCircuitsPattern, "change_left_start", "change_left_end");
    }
    m_xCircuitLabel.SetText(sCaption);
}

// The boxes have fixed roles on this page: 0 for difficulty, 1 for distance, 2 for laps or best
// time, 3 for opponents. A label that is missing is skipped.
void SelectionPage::SetInfoBox(int iBox, const std::u16string& sDescription, const std::u16string& sInfo)
{
    const InfoBox& oBox = m_aInfoBoxes[Index(iBox)];
    if (Graphics::HudTextLabel* pDescription = Label(oBox.first))
    {
        pDescription->SetText(sDescription);
    }
    if (Graphics::HudTextLabel* pInfo = Label(oBox.second))
    {
        pInfo->SetText(sInfo);
    }
}

// Refreshes the track step. The caption and picture follow the arguments, while difficulty and
// distance follow the controller's own circuit and track indices, so both must already name the
// same track when this is called.
void SelectionPage::ShowTrack(int iTrack, int iCircuit, int iTrackCount)
{
    std::u16string sCaption = TextAfter("TRACKS_NAME_TYPE_1", iTrack);
    if (iTrack > 0)
    {
        sCaption = u"<" + sCaption;
    }
    if (iTrack + 1 < iTrackCount)
    {
        sCaption += u">";
    }
    m_xTrackLabel.SetText(sCaption);
    Graphics::MaterialDefinition* pMaterial = m_pTracksPanel ? m_pTracksPanel->GetMaterial() : nullptr;
    if (pMaterial != nullptr && iCircuit < GetRaceCount())
    {
        const std::vector<MaskLayer>& vLayers = m_vCircuitPictures[Index(iCircuit)].m_vLayers;
        // A track without a layer keeps the picture shown before.
        if (Index(iTrack) < vLayers.size())
        {
            const MaskLayer& oLayer = vLayers[Index(iTrack)];
            pMaterial->SetTexture(Core::StringId("DiffuseMap"), oLayer.m_xTexture);
            pMaterial->SetVector(Core::StringId("ChannelSelect"), oLayer.m_vChannel);
            pMaterial->SetFloat(Core::StringId("ChannelTrackIndex"), oLayer.m_fIndex);
        }
    }
    const GwMain* pController = Controller();
    const RaceData* pRace =
        pController && g_pGwRaceManager ? g_pGwRaceManager->GetRace(pController->m_uCircuitIndex) : nullptr;
    // Without a controller, race or path, boxes 0 and 1 keep their previous texts.
    if (const RacePathData* pPath = pRace ? pRace->GetPath(pController->m_uTrackIndex) : nullptr)
    {
        const int iDifficulty = pPath->m_iDifficulty;
        // The four difficulty names follow each other in the key table, so a value of 2 reads the
        // second key after the easy one; a value outside 0 to 3 shows "-".
        SetInfoBox(0, MenuText("INFO_RACE_DIFFICULTY"),
                   iDifficulty >= 0 && iDifficulty < s_iDifficultyCount
                       ? TextAfter("INFO_DIFFICULTY_EASY", iDifficulty)
                       : u"-");
        // The distance is rounded to whole metres: 1234.6 becomes "1235 " before the unit.
        SetInfoBox(1, MenuText("INFO_RACE_DISTANCE"),
                   Format("%.0f ", static_cast<double>(pPath->m_fDistance)) + MenuText("INFO_RACE_METERS"));
    }
    // Clears what a mode may have left in this box; ShowRaceInfo fills it again once a mode is
    // shown.
    SetInfoBox(2, u"-", u"-");
}

// Indexes the table without a check, so the callers test the range first. The right end depends on
// bExtraMode: mode 4 reads "<name" without the extra mode and "<name>" with it, and mode 5 has no
// right arrow.
void SelectionPage::SetModeCaption(int iMode, bool bExtraMode)
{
    std::u16string sCaption = MenuText(s_aModeLooks[iMode].m_szName);
    if (iMode >= 2)
    {
        sCaption = u"<" + sCaption;
    }
    if (iMode < (bExtraMode ? 5 : 4))
    {
        sCaption += u">";
    }
    m_xModeLabel.SetText(sCaption);
}

// A mode outside the table shows nothing: the mode comes from the controller, which keeps it in range.
void SelectionPage::ShowMode(int iMode, bool bExtraMode)
{
    if (iMode < 0 || iMode >= s_iModeCount)
    {
        return;
    }
    SetModeCaption(iMode, bExtraMode);
    PlayThenPause(m_pCurrentPicto, s_aModeLooks[iMode].m_szPicto, "");
    PlayThenPause(m_pMode, "idle", "");
    ShowRaceInfo(iMode);
}

// The animated counterpart of ShowMode: the old pictogram is loaded into a second clip so that
// both can be seen during the slide. Both modes index the table, so both are checked, and a bad
// one leaves the page untouched.
void SelectionPage::ChangeMode(int iMode, int iPreviousMode, bool bExtraMode)
{
    if (iMode < 0 || iMode >= s_iModeCount || iPreviousMode < 0 || iPreviousMode >= s_iModeCount)
    {
        return;
    }
    SetModeCaption(iMode, bExtraMode);
    PlayThenPause(m_pCurrentPicto, s_aModeLooks[iMode].m_szPicto, "");
    PlayThenPause(m_pPreviousPicto, s_aModeLooks[iPreviousMode].m_szPicto, "");
    // The direction comes from comparing the numbers alone. Going from 3 to 2 plays the right
    // slide and from 2 to 3 the left one; a jump from 5 to 1 counts as downward and plays the
    // right slide too.
    if (iPreviousMode > iMode)
    {
        PlayThenPause(m_pMode, "right_start", "right_end");
    }
    else
    {
        PlayThenPause(m_pMode, "left_start", "left_end");
    }
    ShowRaceInfo(iMode);
}

// The best time is the record of the chosen race and path; a race or path without one shows "-".
void SelectionPage::ShowRaceInfo(int iMode)
{
    const GwMain* pController = Controller();
    // Other modes show laps and opponents in boxes 2 and 3, as the controller gives them for this
    // mode, or 0 without a controller. Time attack reuses the same two boxes, so each branch
    // writes both and no text from the other is left behind.
    if (iMode != GwRaceManager::s_iRaceModeTimeAttack)
    {
        SetInfoBox(2, MenuText("INFO_RACE_LAP"),
                   Format("%d", pController ? pController->GetLapCount(iMode) : 0));
        SetInfoBox(3, MenuText("INFO_RACE_OPPONENTS"),
                   Format("%d", pController ? pController->GetOpponentCount(iMode) : 0));
        return;
    }
    // Zero stands for no record, and it is also what remains when the controller or race manager
    // is absent.
    std::uint32_t uTime = 0;
    if (pController != nullptr && g_pGwRaceManager != nullptr)
    {
        uTime = g_pGwRaceManager->GetTrackRecord(g_pGwRaceManager->GetRace(pController->m_uCircuitIndex),
                                                 pController->m_uTrackIndex);
    }
    // The record is in milliseconds and is cut, not rounded, to hundredths. For 83456: 1 minute,
    // 83 % 60 = 23 seconds and 8345 % 100 = 45 hundredths, shown as " 1'23''45" with the minutes
    // padded to two places.
    const unsigned uMinutes = uTime / 60000u;
    const unsigned uSeconds = (uTime / 1000u) % 60u;
    const unsigned uHundredths = (uTime / 10u) % 100u;
    SetInfoBox(2, MenuText("INFO_RACE_BESTTIME"),
               uTime > 0 ? Format("%2u'%02u''%02u", uMinutes, uSeconds, uHundredths) : u"-");
    SetInfoBox(3, u"-", u"-");
}
