/*
 * Ties a log entry and an optional action to one call. Both constructors capture the log by
 * reference, so it must outlive the callback.
 */
#include "tests/Support/RecordingCallback.h"

#include <utility>

namespace Corvane::Core::Testing
{

RecordingCallback::RecordingCallback(std::string& sLog, std::string sEntry, std::function<void()> oAction)
    : m_oRecord([&sLog](const std::string& sText) { sLog += sText; }), m_sEntry(std::move(sEntry)),
      m_oAction(std::move(oAction))
{
}

RecordingCallback::RecordingCallback(std::vector<std::string>& vLog, std::string sEntry,
                                     std::function<void()> oAction)
    : m_oRecord([&vLog](const std::string& sText) { vLog.push_back(sText); }), m_sEntry(std::move(sEntry)),
      m_oAction(std::move(oAction))
{
}

int RecordingCallback::Call()
{
    // Recorded before the action runs, so entries from callbacks the action sets off follow this
    // one.
    m_oRecord(m_sEntry);
    if (m_oAction)
    {
        m_oAction();
    }
    return 0;
}

} // namespace Corvane::Core::Testing
