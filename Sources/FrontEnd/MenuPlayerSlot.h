#pragma once
// One pad's selection record in the front end: the local player (racer) whose truck set-up the pad edits
// in the menus. The front-end controller holds four, slot i serving pad i. It keeps only whom it is bound
// to: no truck or paint choice.

#include <cstdint>

class MenuPlayerSlot
{
public:
    static constexpr std::uint8_t s_uUnbound = 0xFF;

    // Binds the slot to a racer, or unbinds it with s_uUnbound.
    void Bind(std::uint8_t uPlayer) { m_uBoundPlayer = uPlayer; }
    std::uint8_t GetBoundPlayer() const { return m_uBoundPlayer; }

private:
    std::uint8_t m_uBoundPlayer = s_uUnbound;
};
