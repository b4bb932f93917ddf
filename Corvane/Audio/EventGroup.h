#pragma once
// A named group of sound events inside a loaded sound project; its events can be played once the group is
// loaded. Owned by the audio driver with its project. Headless: loading only marks it loaded.

#include <string>
#include <utility>

namespace Corvane::Audio
{

class EventGroup
{
public:
    explicit EventGroup(std::string sName) : m_sName(std::move(sName)) {}

    const std::string& GetName() const { return m_sName; }
    // 0; loading a loaded group again changes nothing.
    int Load();
    bool IsLoaded() const { return m_bLoaded; }

private:
    std::string m_sName;
    bool m_bLoaded = false;
};

} // namespace Corvane::Audio
