#pragma once
// A deferred call for tests of whatever keeps and calls callbacks (timed events, clips, message boxes): it
// records an entry in a log the test owns when it is called, then runs an optional action (adding or
// removing other callbacks, popping a box, ...).

#include "Corvane/Core/CallbackBase.h"

#include <functional>
#include <string>
#include <vector>

namespace Corvane::Core::Testing
{

class RecordingCallback : public CallbackBase
{
public:
    // Appends the entry to a text log, the entries of several calls running together ("AB").
    RecordingCallback(std::string& sLog, std::string sEntry, std::function<void()> oAction = {});
    // Adds the entry to a list of entries.
    RecordingCallback(std::vector<std::string>& vLog, std::string sEntry, std::function<void()> oAction = {});

    int Call() override;

private:
    std::function<void(const std::string&)> m_oRecord;
    std::string m_sEntry;
    std::function<void()> m_oAction;
};

} // namespace Corvane::Core::Testing
