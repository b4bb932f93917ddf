#pragma once
// The last data file the engine could not take, and why ("DATA:/GUI/FLASH/MENUS/POPUP_WAIT.FLS: not
// found"), kept so that a start-up that stops can say which file stopped it. Readers note every file they
// refuse or miss, also the ones their caller can do without; the engine clears the note before start-up.
// Main thread.

#include <string>

namespace Corvane::Core
{

class DataRefusal
{
public:
    static void Note(const std::string& sFile, const std::string& sWhat);
    // "file: what" of the last note; empty when nothing was noted since the last Clear.
    static const std::string& GetLast();
    static void Clear();
};

} // namespace Corvane::Core
