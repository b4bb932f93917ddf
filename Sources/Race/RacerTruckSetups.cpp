/*
 * Turns truck set-ups from their different sources (bytes of a peer, a player's stored set-up, a
 * computer driver's record) into the race manager's per-racer tables of upgrades, paint and body,
 * and reads them back out as bytes. The functions that fill a whole set-up share an order: equip
 * the ranks, then overwrite characteristics where the source carries them, and bring the body up
 * to date last, because it is derived from the upgrades. A model's custom paint is the last entry
 * of its presets, and a paint refers to its three colours by pointer, so the colours have to live
 * in the manager's tables. Pack reads the first player's stored tables, while GetValue reads a
 * racer's current set-up.
 */
#include "Sources/Race/RacerTruckSetups.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Network/RakNetNetworkManager.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Truck/GwVehicle.h"

#include <algorithm>
#include <cmath>

namespace
{

using Manager = GwRaceManager;

// Three colours of 8 bytes from byte 28 end just before the mask: 28 + 3 x 8 = 52. Changing one of
// these numbers moves the others, and both Pack and SetFromPacked rely on them.
constexpr std::uint32_t s_uColorOffset = 28;
constexpr std::uint32_t s_uColorStride = 8;
constexpr std::uint32_t s_uMaskOffset = 52;
// Equal to the colour offset, but in the other layout: the set-up values carry characteristics
// where a packed custom set-up carries colours. Bytes written for one reader must not be given to
// the other.
constexpr std::uint32_t s_uCharacteristicOffset = 28;
constexpr int s_iExchangedCharacteristics = 5; // Suspension is not exchanged
// The ceiling for characteristics that come from outside, whether from a peer's bytes or from a
// driver's record.
constexpr int s_iCharacteristicLimit = 20;
constexpr float s_fByteScale = 255.0f;
// The mean of (2 x Speed + Acceleration) / 3 from which each harder difficulty is called for.
constexpr int s_iNormalFrom = 5;
constexpr int s_iHardFrom = 10;
constexpr int s_iExpertFrom = 15;

// The rank of the upgrade in the element; an empty element (never one of a complete set-up) gives 0.
std::uint8_t GetRank(const TruckUpgradeConfig& oSetup, std::uint32_t uElement)
{
    const TruckUpgradeData* pUpgrade = oSetup.GetUpgrade(static_cast<int>(uElement));
    return pUpgrade != nullptr ? static_cast<std::uint8_t>(pUpgrade->m_uRank) : 0;
}

// The component x 255 cut toward zero, its low byte; a value no integer holds packs to 0.
std::uint8_t PackComponent(float fValue)
{
    // 2 to the power 31: a float at or beyond it has no defined conversion to a 32-bit integer.
    // The test is written as "less than" so that NaN fails it too and packs to 0. For example 0.5
    // gives 127.5 and packs to 127, while 1.5 gives 382, whose low byte is 126: components above 1
    // wrap instead of saturating.
    constexpr float s_fIntLimit = 2147483648.0f;
    const float fScaled = std::trunc(fValue * s_fByteScale);
    return std::fabs(fScaled) < s_fIntLimit
               ? static_cast<std::uint8_t>(static_cast<std::int32_t>(fScaled) & 0xFF)
               : 0;
}

// Writes exactly 8 bytes, Start before End. SetFromPacked reads Start at the colour's first byte
// and End 4 bytes later, so the order of the array is part of the exchanged format.
void PackColor(const TruckColorData& oColor, std::uint8_t* pOut)
{
    const float afValues[] = {oColor.m_vStart.x, oColor.m_vStart.y, oColor.m_vStart.z, oColor.m_vStart.w,
                              oColor.m_vEnd.x,   oColor.m_vEnd.y,   oColor.m_vEnd.z,   oColor.m_vEnd.w};
    std::transform(std::begin(afValues), std::end(afValues), pOut, PackComponent);
}

// The reverse of PackComponent, less the fraction that was cut: 0.5 travels as 127 and comes back
// as about 0.498.
Corvane::Math::Vector4 UnpackVector(const std::uint8_t* pIn)
{
    return {pIn[0] / s_fByteScale, pIn[1] / s_fByteScale, pIn[2] / s_fByteScale, pIn[3] / s_fByteScale};
}

// A set-up from a peer is taken only when every table index it carries exists.
bool IsSetupInRange(const Manager& oManager, std::uint32_t uRacer, std::uint32_t uModel,
                    std::uint32_t uPreset, const std::uint8_t* pBytes)
{
    // The model is tested before the preset because it is the index the preset count is looked up
    // with. The callers write nothing until all four tests have passed, so a refused set-up leaves
    // no half-filled racer.
    return CV_TEST(pBytes != nullptr) && CV_TEST(uRacer < Manager::s_uMaxRacers) &&
           CV_TEST(uModel < Manager::s_uModelCount) &&
           CV_TEST(uPreset <
                   static_cast<std::uint32_t>(oManager.GetColorPresetCount(static_cast<int>(uModel))));
}

// Every element takes the upgrade of the rank the bytes give it, where the model's slot offers that rank.
void EquipRanks(const Manager& oManager, TruckUpgradeConfig& oSetup, std::uint32_t uModel,
                const std::uint8_t* pRanks)
{
    for (std::uint32_t uElement = 0; uElement < Manager::s_uElementCount; ++uElement)
    {
        oSetup.Equip(oManager.GetUpgradeSlot(uModel, uElement).GetUpgrade(pRanks[uElement]));
    }
}

} // namespace

void RacerTruckSetups::SetFromPacked(GwRaceManager& oManager, std::uint32_t uRacer, std::uint32_t uModel,
                                     std::uint32_t uPreset, const std::uint8_t* pPacked)
{
    if (!IsSetupInRange(oManager, uRacer, uModel, uPreset, pPacked))
    {
        return;
    }
    oManager.m_aRacerBody[uRacer].Init(TruckTypeEnum(static_cast<int>(uModel)), TruckBodyConfig::s_iCodeA);
    EquipRanks(oManager, oManager.m_aRacerUpgrades[uRacer], uModel, pPacked);
    const std::uint32_t uCustom = oManager.m_auColorPresetCount[uModel] - 1;
    TruckPaint& oPaint = oManager.m_aRacerPaint[uRacer];
    if (uPreset == uCustom)
    {
        // The racer's own colour row, not the local custom colours: a peer's custom paint thus
        // leaves the presets and colours of the players on this machine as they are.
        TruckColorData(&aColors)[3] = oManager.m_aRacerColors[uRacer];
        for (std::uint32_t k = 0; k < 3; ++k)
        {
            aColors[k].m_vStart = UnpackVector(pPacked + s_uColorOffset + s_uColorStride * k);
            aColors[k].m_vEnd = UnpackVector(pPacked + s_uColorOffset + s_uColorStride * k + 4);
        }
        const std::uint32_t uMask = pPacked[s_uMaskOffset];
        oPaint.LinkColors(oManager.m_aDefaultMasks[uModel][uMask < Manager::s_uMasksPerModel ? uMask : 0],
                          aColors);
    }
    else
    {
        oPaint = oManager.m_aColorPresets[0][uModel][uPreset];
    }
    // Last, since the body has to see the ranks equipped above.
    oManager.m_aRacerBody[uRacer].ApplyUpgrades(oManager.m_aRacerUpgrades[uRacer]);
}

void RacerTruckSetups::SetFromValues(GwRaceManager& oManager, std::uint32_t uRacer, std::uint32_t uModel,
                                     std::uint32_t uPreset, const std::uint8_t* pValues)
{
    // The same refusal as in SetFromPacked, before the first write.
    if (!IsSetupInRange(oManager, uRacer, uModel, uPreset, pValues))
    {
        return;
    }
    oManager.m_aRacerBody[uRacer].Init(TruckTypeEnum(static_cast<int>(uModel)), TruckBodyConfig::s_iCodeA);
    TruckUpgradeConfig& oSetup = oManager.m_aRacerUpgrades[uRacer];
    EquipRanks(oManager, oSetup, uModel, pValues);
    // After the equips, so that the values replace the sums; Suspension keeps its sum.
    for (int k = 0; k < s_iExchangedCharacteristics; ++k)
    {
        oSetup.SetCharacteristic(k,
                                 std::min<int>(pValues[s_uCharacteristicOffset + k], s_iCharacteristicLimit));
    }
    oManager.m_aRacerPaint[uRacer] = oManager.m_aColorPresets[0][uModel][uPreset];
    oManager.m_aRacerBody[uRacer].ApplyUpgrades(oSetup);
}

// Gives one value at a time in the layout SetFromValues reads. Index 3 is the rank of element 3;
// index 30 is characteristic 30 - 28 = 2. An index or racer out of range also gives 0, which a
// caller cannot tell from a real rank 0.
std::uint8_t RacerTruckSetups::GetValue(const GwRaceManager& oManager, std::uint32_t uRacer,
                                        std::uint32_t uIndex)
{
    if (uRacer >= Manager::s_uMaxRacers || uIndex >= Manager::s_uRacerTruckValues)
    {
        return 0;
    }
    const TruckUpgradeConfig& oSetup = oManager.m_aRacerUpgrades[uRacer];
    if (uIndex < Manager::s_uElementCount)
    {
        return GetRank(oSetup, uIndex);
    }
    return static_cast<std::uint8_t>(
        oSetup.GetCharacteristic(static_cast<int>(uIndex - s_uCharacteristicOffset)) & 0xFF);
}

// Returns the number of bytes that count, 0 when refused. The ranks come from the first player's
// stored set-up of the model, so changes made only to a racer's set-up have to go through Store
// before they show here.
std::uint32_t RacerTruckSetups::Pack(const GwRaceManager& oManager, std::uint8_t* pOut, std::uint32_t uPreset,
                                     std::uint32_t uModel)
{
    if (!CV_TEST(pOut != nullptr) || !CV_TEST(uModel < Manager::s_uModelCount))
    {
        return 0;
    }
    const TruckUpgradeConfig& oSetup = oManager.m_aStoredUpgrades[0][uModel];
    for (std::uint32_t uElement = 0; uElement < Manager::s_uElementCount; ++uElement)
    {
        pOut[uElement] = GetRank(oSetup, uElement);
    }
    // Only the last preset, the custom one, carries colours: with 6 presets that is number 5. For
    // any other preset the bytes after the ranks are left unwritten, and the shorter length says
    // so.
    if (uPreset + 1 != oManager.m_auColorPresetCount[uModel])
    {
        return Manager::s_uPackedSetupLength;
    }
    for (std::uint32_t k = 0; k < 3; ++k)
    {
        PackColor(oManager.m_aCustomColors[0][uModel][k], pOut + s_uColorOffset + s_uColorStride * k);
    }
    pOut[s_uMaskOffset] = static_cast<std::uint8_t>(oManager.m_auCustomMaskIndex[uModel]);
    return Manager::s_uPackedCustomLength;
}

// Only the upgrades are replaced. The racer's body still shows the earlier set-up until
// RebuildBody runs, as it does for each racer before its truck is spawned.
void RacerTruckSetups::Restore(GwRaceManager& oManager, std::uint32_t uPlayer, std::uint32_t uRacer,
                               std::uint32_t uModel)
{
    if (uPlayer < Manager::s_uLocalPlayers && uRacer < Manager::s_uMaxRacers &&
        uModel < Manager::s_uModelCount)
    {
        oManager.m_aRacerUpgrades[uRacer].CopyIfValid(oManager.m_aStoredUpgrades[uPlayer][uModel]);
    }
}

// The set-up itself names the model it is stored under, so a player keeps one set-up per model and
// storing one leaves those of the other models alone.
void RacerTruckSetups::Store(GwRaceManager& oManager, std::uint32_t uPlayer, std::uint32_t uRacer)
{
    if (uPlayer >= Manager::s_uLocalPlayers || uRacer >= Manager::s_uMaxRacers ||
        !oManager.m_aRacerUpgrades[uRacer].IsValid())
    {
        return;
    }
    const std::uint32_t uModel = oManager.m_aRacerUpgrades[uRacer].GetModel();
    if (CV_TEST(uModel < Manager::s_uModelCount))
    {
        oManager.m_aStoredUpgrades[uPlayer][uModel] = oManager.m_aRacerUpgrades[uRacer];
    }
}

void RacerTruckSetups::ShareWithSecondPlayer(GwRaceManager& oManager)
{
    for (std::uint32_t uModel = 0; uModel < Manager::s_uModelCount; ++uModel)
    {
        oManager.m_aStoredUpgrades[1][uModel].CopyIfValid(oManager.m_aStoredUpgrades[0][uModel]);
        // A model without presets has no custom one: count - 1 would wrap around and index far
        // outside the table.
        if (const std::uint32_t uCount = oManager.m_auColorPresetCount[uModel])
        {
            oManager.m_aColorPresets[1][uModel][uCount - 1] = oManager.m_aColorPresets[0][uModel][uCount - 1];
        }
    }
}

// The paint waits for the truck's paint materials.
void RacerTruckSetups::ApplyToTruck(GwRaceManager& oManager, RcVehicle* pVehicle, std::uint32_t uRacer,
                                    const Corvane::Graphics::TextureManager::TextureHolder& xReflectionMap)
{
    // Looked up on the vehicle's owner because the race vehicles can also be cars that have no
    // truck component; those are left unchanged.
    GwVehicle* pTruck = pVehicle != nullptr ? pVehicle->GetOwner().GetComponent<GwVehicle>() : nullptr;
    if (pTruck != nullptr && uRacer < Manager::s_uMaxRacers)
    {
        // The paint is handed over as the address of the racer's table entry, not as a copy.
        pTruck->ApplyPaint(&oManager.m_aRacerPaint[uRacer], xReflectionMap);
        oManager.ApplyUpgradesToTruck(static_cast<int>(uRacer), *pTruck);
    }
}

// The set-up decides the model and the body follows. A body already of that model skips Init and
// only has the upgrades applied again.
void RacerTruckSetups::RebuildBody(GwRaceManager& oManager, std::uint32_t uRacer)
{
    TruckBodyConfig& oBody = oManager.m_aRacerBody[uRacer];
    const int iModel = static_cast<int>(oManager.m_aRacerUpgrades[uRacer].GetModel());
    if (oBody.m_iModel != iModel)
    {
        oBody.Init(TruckTypeEnum(iModel), TruckBodyConfig::s_iCodeA);
    }
    oBody.ApplyUpgrades(oManager.m_aRacerUpgrades[uRacer]);
}

// Returns true only when a stored custom colour really changed; a preview gives false even though
// the paint shown changes.
bool RacerTruckSetups::SetCustomColor(GwRaceManager& oManager, std::uint32_t uModel, std::uint32_t uColor,
                                      const Corvane::Math::Vector4& vValue, bool bIsStart, bool bPreview)
{
    if (!CV_TEST(uModel < Manager::s_uModelCount) || !CV_TEST(uColor < 3) ||
        oManager.m_auColorPresetCount[uModel] == 0)
    {
        return false;
    }
    // The preview row is shared by the models: the model only chooses which custom preset shows it.
    TruckColorData& oColor = oManager.m_aCustomColors[0][bPreview ? Manager::s_uModelCount : uModel][uColor];
    Corvane::Math::Vector4& vStored = bIsStart ? oColor.m_vStart : oColor.m_vEnd;
    // Compared before the assignment below, which would otherwise make the two equal every time.
    const bool bChanged = !(vStored == vValue);
    vStored = vValue;
    TruckPaint& oCustom = oManager.m_aColorPresets[0][uModel][oManager.m_auColorPresetCount[uModel] - 1];
    // These are the addresses of the paint's own three pointers, so writing through the chosen one
    // redirects the paint. A preview points it at the shared row; the next call without preview
    // points that colour back at the model's own row.
    const TruckColorData** apColors[] = {&oCustom.m_pColor1, &oCustom.m_pColor2, &oCustom.m_pColor3};
    *apColors[uColor] = &oColor;
    return bChanged && !bPreview;
}

void RacerTruckSetups::SetCustomMaskMap(GwRaceManager& oManager, std::uint32_t uModel,
                                        std::uint32_t uMaskIndex, bool bPreview)
{
    if (!CV_TEST(uModel < Manager::s_uModelCount) || !CV_TEST(uMaskIndex < Manager::s_uMasksPerModel) ||
        oManager.m_auColorPresetCount[uModel] == 0)
    {
        return;
    }
    // A preview changes only the map shown. The index stays, so Pack goes on sending the mask that
    // was last really chosen.
    if (!bPreview)
    {
        oManager.m_auCustomMaskIndex[uModel] = uMaskIndex;
    }
    oManager.m_aColorPresets[0][uModel][oManager.m_auColorPresetCount[uModel] - 1].m_xMaskMap =
        oManager.m_aDefaultMasks[uModel][uMaskIndex];
}

// Returns the model whose template the racer's truck is to be cloned from, so it has to agree with
// the set-up filled here.
std::uint32_t RacerTruckSetups::AssignAiDriverTruck(GwRaceManager& oManager, std::uint32_t uRacer)
{
    std::uint32_t uSlot = uRacer;
    // Racer 0 stands for the local player, whose slot in a network session may be another one; the
    // other racers use their number as the slot.
    if (uRacer == 0)
    {
        const RakNetNetworkManager* pSession = RakNetNetworkManager::GetSession();
        uSlot = pSession != nullptr ? pSession->GetLocalPlayerSlot() : 0;
    }
    const GwChampionshipManager* pChampionship = g_pGwChampionshipManager;
    const ChampionshipContender* pDriver = pChampionship != nullptr
                                               ? pChampionship->GetContender(static_cast<int>(
                                                     oManager.GetAiDriverId(oManager.m_eAiDifficulty, uSlot)))
                                               : nullptr;
    if (uSlot >= Manager::s_uMaxRacers || !CV_TEST(pDriver != nullptr) ||
        !CV_TEST(pDriver->m_iTruck >= 0 &&
                 static_cast<std::uint32_t>(pDriver->m_iTruck) < Manager::s_uModelCount))
    {
        // Without a usable driver record the slot's present set-up stays, and its model is
        // returned to match it.
        return uSlot < Manager::s_uMaxRacers ? oManager.GetRacerTruckModel(uSlot) : 0;
    }
    const std::uint32_t uModel = static_cast<std::uint32_t>(pDriver->m_iTruck);
    TruckUpgradeConfig& oSetup = oManager.m_aRacerUpgrades[uSlot];
    // The driver's record holds no rank for element 0: its bodywork list starts at element 1,
    // hence the index uElement - 1 below. Element 0 gets rank 0.
    oSetup.Equip(oManager.GetUpgradeSlot(uModel, 0).GetUpgrade(0));
    for (std::uint32_t uElement = 1; uElement <= ChampionshipContender::s_iBodywork; ++uElement)
    {
        // A rank below 0 is none the slot offers: the element keeps its upgrade.
        if (const int iRank = pDriver->m_aiBodywork[uElement - 1]; iRank >= 0)
        {
            oSetup.Equip(oManager.GetUpgradeSlot(uModel, uElement).GetUpgrade(static_cast<unsigned>(iRank)));
        }
    }
    const std::uint32_t uPresets = oManager.m_auColorPresetCount[uModel];
    const bool bPreset = pDriver->m_iColor >= 0 && static_cast<std::uint32_t>(pDriver->m_iColor) < uPresets;
    // Only reports a colour outside the model's presets; the race goes on with preset 0.
    CV_TEST(bPreset);
    oManager.m_aRacerPaint[uSlot] =
        oManager.m_aColorPresets[0][uModel][bPreset ? static_cast<std::uint32_t>(pDriver->m_iColor) : 0];
    // After the equips, so that the driver's own figures replace what the upgrades add up to.
    for (int k = 0; k < ChampionshipContender::s_iCharacteristics; ++k)
    {
        oSetup.SetCharacteristic(k, std::clamp(pDriver->m_aiCharacteristics[k], 0, s_iCharacteristicLimit));
    }
    // The driver's truck may be another model than the one the body was last built for.
    RebuildBody(oManager, uSlot);
    return uModel;
}

// Each racer's weighted mean and the mean of the field are both cut to whole numbers. Speed 12
// with Acceleration 9 gives 33 / 3 = 11, and Speed 5 with Acceleration 4 gives 14 / 3 = 4;
// together 15 / 2 = 7, which is difficulty 1. A mean of 4 gives 0, and 15 or more gives 3.
std::uint32_t RacerTruckSetups::ComputeAiDifficulty(const GwRaceManager& oManager, std::uint32_t uCount)
{
    // At least 1, so that the division below has no zero divisor, and at most the number of
    // set-ups there are to read.
    const std::uint32_t uRacers = std::clamp<std::uint32_t>(uCount, 1, Manager::s_uMaxRacers);
    int iSum = 0;
    for (std::uint32_t uRacer = 0; uRacer < uRacers; ++uRacer)
    {
        const TruckUpgradeConfig& oSetup = oManager.m_aRacerUpgrades[uRacer];
        iSum += (2 * oSetup.GetCharacteristic(E_CHARACTERISTICS_SPEED) +
                 oSetup.GetCharacteristic(E_CHARACTERISTICS_ACCELERATION)) /
                3;
    }
    const int iAverage = iSum / static_cast<int>(uRacers);
    return iAverage < s_iNormalFrom ? 0 : iAverage < s_iHardFrom ? 1 : iAverage < s_iExpertFrom ? 2 : 3;
}
