/*
 * Reads the settings text from disk, parses it and hands the engine's part to the renderer.
 * ReadIntoRenderer finishes reading and parsing before the first renderer call, so a refused text
 * changes nothing. The table pointers passed down may be null: ReadNumber and ReadFlag treat null,
 * a missing entry and a wrong kind alike, returning false with their output untouched, so the
 * functions that apply the values need no null checks of their own.
 */
#include "Corvane/Qel/QelUserSettings.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/Renderer.h"
#include "Corvane/Qel/QelLuaArray.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace Corvane
{

namespace
{

// The number of that entry, or false when it is missing or no number.
bool ReadNumber(const QelLuaArray* pTable, const char* szName, double& dOut)
{
    const QelLuaArray* pValue = pTable ? pTable->Find(szName) : nullptr;
    if (!pValue || pValue->GetKind() != QelLuaArray::E_KIND_NUMBER)
    {
        return false;
    }
    dOut = pValue->GetNumber();
    return true;
}

bool ReadFlag(const QelLuaArray* pTable, const char* szName, bool& bOut)
{
    const QelLuaArray* pValue = pTable ? pTable->Find(szName) : nullptr;
    if (!pValue || pValue->GetKind() != QelLuaArray::E_KIND_BOOLEAN)
    {
        return false;
    }
    bOut = pValue->GetBoolean();
    return true;
}

bool IsPixelCount(double dValue)
{
    // The range is tested first, since casting a double that does not fit an int is undefined; NaN
    // fails here as well. The round trip through int then refuses fractions: 1080.5 comes back as
    // 1080.
    return dValue >= 1.0 && dValue <= 16384.0 && static_cast<double>(static_cast<int>(dValue)) == dValue;
}

void ApplyDevice(const QelLuaArray* pDevice, Game::Renderer& oRenderer)
{
    double dWidth = 0.0;
    double dHeight = 0.0;
    double dRefresh = 0.0;
    bool bFullscreen = false;
    const bool bMode = ReadNumber(pDevice, "Width", dWidth) && ReadNumber(pDevice, "Height", dHeight) &&
                       ReadNumber(pDevice, "RefreshRate", dRefresh);
    const bool bFlag = ReadFlag(pDevice, "Fullscreen", bFullscreen);
    // With neither a complete mode nor a flag there is nothing to set, so the display is not
    // applied again.
    if (!bMode && !bFlag)
    {
        return;
    }
    // One bad value drops all three, so a width from the file is not paired with the renderer's
    // present height. A fullscreen flag still goes through, with the present size and rate.
    if (!bMode || !IsPixelCount(dWidth) || !IsPixelCount(dHeight) || !IsPixelCount(dRefresh))
    {
        dWidth = oRenderer.GetWidth();
        dHeight = oRenderer.GetHeight();
        dRefresh = oRenderer.GetRefreshRate();
    }
    oRenderer.SetDisplayMode(static_cast<int>(dWidth), static_cast<int>(dHeight), oRenderer.GetFormat(),
                             static_cast<int>(dRefresh), bFlag ? bFullscreen : false);
    oRenderer.Apply();
}

void ApplyRenderer(const QelLuaArray* pSettings, Game::Renderer& oRenderer)
{
    bool bSSAO = true;
    if (ReadFlag(pSettings, "ActivateSSAO", bSSAO))
    {
        oRenderer.GetSSAORenderer()->SetEnabled(bSSAO);
    }
    double dChoice = 0.0;
    // Zero marks an unknown choice, so a stored 4 or 2.5 leaves the quality alone, while 2 sets
    // quality 3.
    if (ReadNumber(pSettings, "ShadowQuality", dChoice) &&
        QelUserSettings::ShadowQualityOfChoice(dChoice) != 0)
    {
        oRenderer.GetDeferredRenderer()->SetShadowQuality(QelUserSettings::ShadowQualityOfChoice(dChoice));
    }
}

} // namespace

std::filesystem::path QelUserSettings::GetPath()
{
    return std::filesystem::path(Game::GameEngine::GetUserSettingsPath()) / s_szFileName;
}

int QelUserSettings::ShadowQualityOfChoice(double dChoice)
{
    return dChoice == 1.0 ? 1 : dChoice == 2.0 ? 3 : dChoice == 3.0 ? 6 : 0;
}

bool QelUserSettings::ReadIntoRenderer(Game::Renderer& oRenderer)
{
    const std::filesystem::path oPath = GetPath();
    std::error_code oError;
    if (!std::filesystem::exists(oPath, oError))
    {
        return true;
    }
    std::ifstream oFile(oPath, std::ios::binary);
    const std::string sText((std::istreambuf_iterator<char>(oFile)), std::istreambuf_iterator<char>());
    QelLuaArray oSettings;
    // A file that did not open has its fail bit set without eof, so the test stops before Build,
    // which would accept the empty text as an empty table.
    if (!CV_TEST(oFile.good() || oFile.eof()) || !oSettings.Build(sText))
    {
        return false;
    }
    const QelLuaArray* pEngine = oSettings.Find("Engine");
    ApplyDevice(pEngine ? pEngine->Find("Device") : nullptr, oRenderer);
    ApplyRenderer(pEngine ? pEngine->Find("Renderer") : nullptr, oRenderer);
    return true;
}

} // namespace Corvane
