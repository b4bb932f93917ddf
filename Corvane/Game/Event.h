#pragma once
// One engine event on its way to an actor: its definition and its argument values. Built on the sender's
// stack and valid during the sending only. A plain value; main thread.

#include <array>

namespace Corvane::Game
{

class EventDef;

class Event
{
public:
    static constexpr int s_iMaxArguments = 4;

    explicit Event(const EventDef& oDef) : m_pDef(&oDef) {}

    const EventDef& GetDef() const { return *m_pDef; }
    // An argument the definition's format does not have is reported and left alone (read as 0).
    void SetInt(int iIndex, int iValue);
    int GetInt(int iIndex) const;

private:
    bool HasArgument(int iIndex) const;

    const EventDef* m_pDef;
    std::array<int, s_iMaxArguments> m_aiArguments{};
};

} // namespace Corvane::Game
