#pragma once
// The options screen's key-binding page: the driving action whose key is being captured, the check of a
// captured key against the keys a binding may take, and the page's doors into the race manager's three
// binding tables (the edited keys the page changes, the active keys the trucks bind, the defaults). The
// page's Lua functions reach it through the front end (GwMain), which owns it for the menu level's life.
// Main thread: Lua calls.

#include <cstdint>
#include <string>

class GwKeyBindingOptions
{
public:
    // The capture of that action's key (0 to 15) starts: the engine keeps the next key pressed. Another
    // action is refused (reported) and changes nothing.
    void StartCaptureBinding(int iAction);
    // The key captured since the capture started becomes the captured action's edited key, when it is a
    // key a binding may take and no action's edited key holds it already. False, nothing changed, without
    // a captured action or key, for a refused key and for a key in use (the action's own one included).
    bool SetBindingKey();
    // The action's edited key; 0 for an action out of 0 to 15.
    int GetBindingKey(int iAction);
    // The edited keys become active; the race's trucks bind them at once.
    void ApplyBinding();
    // The captured action's edited key goes back to its active one; before any capture, every action's.
    void CancelBindingChanges();
    // Active and edited keys back to the defaults.
    void ResetBinding();

    // The keys a binding may take: the digits, letters and punctuation of the main block, Tab, Enter, both
    // Ctrl, Shift and Alt, Space and the four arrows. Escape, Backspace, the function keys, the numeric pad
    // and every other key are kept for the menus and the system.
    static bool IsBindableKey(int iScanCode);

    // The action being captured, -1 before the first capture of this page's life.
    std::int32_t GetCapturedBinding() const { return m_iCapturedBinding; }
    // The page's line of a GUI dump, once one of its functions ran: the captured action and the edited and
    // active keys of the sixteen actions, in hexadecimal.
    void AppendGuiDump(std::string& sOut) const;

private:
    std::int32_t m_iCapturedBinding = -1;
    bool m_bUsed = false; // one of the page's functions ran
};
