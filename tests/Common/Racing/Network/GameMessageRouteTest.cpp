/*
 * Holds the routes of the game's messages to a written-out table: each id listed must give the
 * expected priority, reliability, channel and target. A second test asks the route whether it
 * allows a send to all peers or to one. A changed target has to be followed in both tables if both
 * list the id.
 */
#include "Common/Racing/Network/GameMessageRoute.h"

#include "Common/Racing/Network/GameMessageId.h"

#include <gtest/gtest.h>

using namespace RakNet;

namespace
{

// One expected route; s_aRoutes fills the fields by position, so their order matters.
struct RouteCase
{
    std::uint8_t m_uId;
    PacketPriority m_ePriority;
    PacketReliability m_eReliability;
    char m_cChannel;
    GameMessageRoute::Target m_eTarget;
};

constexpr GameMessageRoute::Target ALL = GameMessageRoute::E_TARGET_ALL;
constexpr GameMessageRoute::Target ONE = GameMessageRoute::E_TARGET_ONE;
constexpr GameMessageRoute::Target ALL_OR_ONE = GameMessageRoute::E_TARGET_ALL_OR_ONE;

// RakNet keeps order only among ordered messages of one channel. The trigger and the finished
// vehicle share channel 7, so neither overtakes the other; the engine message is reliable but
// unordered.
const RouteCase s_aRoutes[] = {
    {E_GAME_MESSAGE_EXECUTE_LUA, HIGH_PRIORITY, RELIABLE_ORDERED, 2, ALL},
    {E_GAME_MESSAGE_READY, HIGH_PRIORITY, RELIABLE_ORDERED, 0, ALL},
    {E_GAME_MESSAGE_NETWORK_PLAYER_INDEX, IMMEDIATE_PRIORITY, RELIABLE, 3, ONE},
    {E_GAME_MESSAGE_PEER_CONNECTION, IMMEDIATE_PRIORITY, RELIABLE_ORDERED, 4, ONE},
    {E_GAME_MESSAGE_VEHICLE, HIGH_PRIORITY, RELIABLE_ORDERED, 6, ALL},
    {E_GAME_MESSAGE_TRIGGER, HIGH_PRIORITY, RELIABLE_ORDERED, 7, ALL},
    {E_GAME_MESSAGE_VEHICLE_FINISHED, HIGH_PRIORITY, RELIABLE_ORDERED, 7, ALL},
    {E_GAME_MESSAGE_RACE_CHOICE, HIGH_PRIORITY, RELIABLE_ORDERED, 2, ALL_OR_ONE},
    {E_GAME_MESSAGE_PLAYER_TRUCK, HIGH_PRIORITY, RELIABLE_ORDERED, 2, ALL},
    {E_GAME_MESSAGE_LOBBY_ENTRY, HIGH_PRIORITY, RELIABLE_ORDERED, 2, ALL},
    {E_GAME_MESSAGE_RACE_RESULTS, HIGH_PRIORITY, RELIABLE_ORDERED, 2, ALL},
    {E_GAME_MESSAGE_POINTS_AND_GRID, HIGH_PRIORITY, RELIABLE_ORDERED, 2, ALL_OR_ONE},
    {E_GAME_MESSAGE_CANCEL_RACE_START, IMMEDIATE_PRIORITY, RELIABLE_ORDERED, 2, ALL},
    {E_GAME_MESSAGE_VEHICLE_ENGINE_DOWN, MEDIUM_PRIORITY, RELIABLE, 8, ALL},
};

} // namespace

TEST(GameMessageRouteTest, EveryGameMessageTravelsItsOwnRoute)
{
    for (const RouteCase& oCase : s_aRoutes)
    {
        const GameMessageRoute oRoute = GameMessageRoute::Get(oCase.m_uId);
        // The id is printed as int because a std::uint8_t would go to the stream as a character.
        EXPECT_EQ(oRoute.m_ePriority, oCase.m_ePriority) << int(oCase.m_uId);
        EXPECT_EQ(oRoute.m_eReliability, oCase.m_eReliability) << int(oCase.m_uId);
        EXPECT_EQ(oRoute.m_cChannel, oCase.m_cChannel) << int(oCase.m_uId);
        EXPECT_EQ(oRoute.m_eTarget, oCase.m_eTarget) << int(oCase.m_uId);
    }
}

TEST(GameMessageRouteTest, AMessageGoesOnlyToTheTargetsItsRouteAllows)
{
    // Covers the three kinds of target: the vehicle goes to all, the player index to one, the race
    // choice to either.
    struct
    {
        std::uint8_t m_uId;
        bool m_bToAll;
        bool m_bToOne;
    } const aCases[] = {
        {E_GAME_MESSAGE_VEHICLE, true, false},         {E_GAME_MESSAGE_NETWORK_PLAYER_INDEX, false, true},
        {E_GAME_MESSAGE_PEER_CONNECTION, false, true}, {E_GAME_MESSAGE_RACE_CHOICE, true, true},
        {E_GAME_MESSAGE_POINTS_AND_GRID, true, true},
    };
    for (const auto& oCase : aCases)
    {
        const GameMessageRoute oRoute = GameMessageRoute::Get(oCase.m_uId);
        // Allows takes true for a send to all and false for a send to one.
        EXPECT_EQ(oRoute.Allows(true), oCase.m_bToAll) << int(oCase.m_uId);
        EXPECT_EQ(oRoute.Allows(false), oCase.m_bToOne) << int(oCase.m_uId);
    }
}
