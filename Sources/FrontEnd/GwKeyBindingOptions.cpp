/*
 * Carries the options page's key changes to the race manager, which holds the binding tables. A
 * capture starts with StartCaptureBinding, SetBindingKey then stores the captured key as an edited
 * one, and ApplyBinding or CancelBindingChanges ends the edit. The page itself remembers just the
 * captured action and whether it was used.
 */
#include "Sources/FrontEnd/GwKeyBindingOptions.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Qel/QelInputManager.h"
#include "Sources/Race/GwRaceManager.h"

#include <cstdio>

using namespace Corvane;

namespace
{

// Refuses -1 as well, the value the captured action has before a first capture.
bool IsAction(int iAction)
{
    return iAction >= 0 && iAction < TruckKeyBindings::s_iEntryCount;
}

// The scan codes a binding may take, as inclusive ranges.
struct KeyRange
{
    int m_iFirst;
    int m_iLast;
};
// Codes between the ranges are refused: 0x0E, Backspace, falls between 0x0D and 0x0F, while 0x1E,
// the letter A, lies inside 0x1C to 0x36.
constexpr KeyRange s_aBindableKeys[] = {
    {0x02, 0x0D}, // digits 1 to 0, minus, equals
    {0x0F, 0x19}, // Tab, Q to P
    {0x1C, 0x36}, // Enter, left Ctrl, A to L, the punctuation, left Shift, Z to M, right Shift
    {0x38, 0x39}, // left Alt, Space
    {0x9D, 0x9D}, // right Ctrl
    {0xB8, 0xB8}, // right Alt
    {0xC8, 0xC8}, // up arrow
    {0xCB, 0xCB}, // left arrow
    {0xCD, 0xCD}, // right arrow
    {0xD0, 0xD0}, // down arrow
};

void AppendKeys(std::string& sOut, const char* szName, std::uint32_t (*pGet)(std::uint32_t))
{
    sOut += szName;
    for (std::uint32_t uAction = 0; uAction < TruckKeyBindings::s_iEntryCount; ++uAction)
    {
        char szKey[16];
        // Two digits at least, a comma before each key but the first: 0x1E then 0x02 gives
        // "1E,02".
        std::snprintf(szKey, sizeof(szKey), "%s%02X", uAction == 0 ? "" : ",", pGet(uAction));
        sOut += szKey;
    }
}

// A plain function, so that AppendKeys can take its address; it needs the race manager, which
// AppendGuiDump tests first.
std::uint32_t EditedKey(std::uint32_t uAction)
{
    return g_pGwRaceManager->GetKeyBinding(uAction);
}

std::uint32_t ActiveKey(std::uint32_t uAction)
{
    return g_pGwRaceManager->GetActiveKeyBinding(uAction);
}

} // namespace

void GwKeyBindingOptions::StartCaptureBinding(int iAction)
{
    // Set before the check, so even a refused action makes the page appear in the dump.
    m_bUsed = true;
    if (!CV_TEST(IsAction(iAction)))
    {
        return;
    }
    m_iCapturedBinding = iAction;
    QelInputManager::GetInstance().StartCapture();
}

bool GwKeyBindingOptions::SetBindingKey()
{
    m_bUsed = true;
    const int iKey = QelInputManager::GetInstance().GetCapturedKey();
    // A key code of 0 fails here too, since the first range starts at 0x02.
    if (!IsAction(m_iCapturedBinding) || !IsBindableKey(iKey) || g_pGwRaceManager == nullptr)
    {
        return false;
    }
    return g_pGwRaceManager->SetKeyBinding(static_cast<std::uint32_t>(m_iCapturedBinding),
                                           static_cast<std::uint32_t>(iKey));
}

int GwKeyBindingOptions::GetBindingKey(int iAction)
{
    m_bUsed = true;
    if (!IsAction(iAction) || g_pGwRaceManager == nullptr)
    {
        return 0;
    }
    return static_cast<int>(g_pGwRaceManager->GetKeyBinding(static_cast<std::uint32_t>(iAction)));
}

void GwKeyBindingOptions::ApplyBinding()
{
    m_bUsed = true;
    if (g_pGwRaceManager != nullptr)
    {
        g_pGwRaceManager->ApplyKeyBindings();
    }
}

void GwKeyBindingOptions::CancelBindingChanges()
{
    m_bUsed = true;
    if (g_pGwRaceManager != nullptr)
    {
        // Passed without a check on purpose: -1, no capture yet, has its own meaning for the race
        // manager.
        g_pGwRaceManager->RevertKeyBinding(m_iCapturedBinding);
    }
}

void GwKeyBindingOptions::ResetBinding()
{
    m_bUsed = true;
    if (g_pGwRaceManager != nullptr)
    {
        g_pGwRaceManager->ResetKeyBindings();
    }
}

bool GwKeyBindingOptions::IsBindableKey(int iScanCode)
{
    for (const KeyRange& oRange : s_aBindableKeys)
    {
        if (iScanCode >= oRange.m_iFirst && iScanCode <= oRange.m_iLast)
        {
            return true;
        }
    }
    return false;
}

void GwKeyBindingOptions::AppendGuiDump(std::string& sOut) const
{
    // The page adds no line to the dump until one of its functions has run.
    if (!m_bUsed || g_pGwRaceManager == nullptr)
    {
        return;
    }
    sOut += "keys captured=" + std::to_string(m_iCapturedBinding);
    AppendKeys(sOut, " edited=", &EditedKey);
    AppendKeys(sOut, " active=", &ActiveKey);
    sOut += "\n";
}
