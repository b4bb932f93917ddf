// The truck's key bindings: the three tables, key capture and its refusals, and the options part of the
// save record.

#include "Sources/Save/TruckKeyBindings.h"

#include "Sources/Save/GwSaveData.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace
{

// The tests need one key that no entry has by default and one that is taken: the up arrow is free,
// and the left arrow is the default of entry 2.
constexpr std::uint32_t s_uUpArrow = 0xC8;
constexpr std::uint32_t s_uLeftArrow = 0xCB;

TEST(TruckKeyBindingsTest, ACapturedKeyWaitsForApplyAndAKeyAlreadyBoundIsRefused)
{
    TruckKeyBindings oKeys;
    for (int iEntry = 0; iEntry < TruckKeyBindings::s_iEntryCount; ++iEntry)
    {
        EXPECT_EQ(oKeys.Get(iEntry), TruckKeyBindings::s_aDefaultKeys[iEntry]) << iEntry;
        EXPECT_EQ(oKeys.GetActive(iEntry), TruckKeyBindings::s_aDefaultKeys[iEntry]) << iEntry;
    }
    // Left arrow is entry 2's own key; the up arrow is bound nowhere.
    EXPECT_FALSE(oKeys.IsKeyFree(s_uLeftArrow));
    // Even the key an entry already holds is refused for that same entry.
    EXPECT_FALSE(oKeys.Set(2, s_uLeftArrow));
    EXPECT_FALSE(oKeys.Set(5, s_uLeftArrow)) << "bound to another entry";
    EXPECT_TRUE(oKeys.IsKeyFree(s_uUpArrow));
    EXPECT_TRUE(oKeys.Set(2, s_uUpArrow));
    EXPECT_EQ(oKeys.Get(2), s_uUpArrow);
    EXPECT_EQ(oKeys.GetActive(2), s_uLeftArrow) << "not applied yet";
    // Only the edited table decides whether a key is free; the active table still holds the left
    // arrow here.
    EXPECT_TRUE(oKeys.IsKeyFree(s_uLeftArrow)) << "no edited entry holds it any more";

    oKeys.Apply();
    EXPECT_EQ(oKeys.GetActive(2), s_uUpArrow);
    // Reset restores the edited and the active table together, with no Apply needed.
    oKeys.Reset();
    EXPECT_EQ(oKeys.Get(2), s_uLeftArrow);
    EXPECT_EQ(oKeys.GetActive(2), s_uLeftArrow);
}

TEST(TruckKeyBindingsTest, EntriesOutsideTheSixteenAreIgnored)
{
    TruckKeyBindings oKeys;
    EXPECT_FALSE(oKeys.Set(16, s_uUpArrow));
    // The unsigned form of -1, the value that means all entries to Revert; Set gives it no such
    // meaning.
    EXPECT_FALSE(oKeys.Set(0xFFFFFFFFu, s_uUpArrow));
    EXPECT_TRUE(oKeys.IsKeyFree(s_uUpArrow)) << "nothing was written";
    EXPECT_EQ(oKeys.Get(16), 0u);
    EXPECT_EQ(oKeys.GetActive(16), 0u);

    // An edit that a wrongly accepted Revert would undo; -2 must not act like -1.
    ASSERT_TRUE(oKeys.Set(0, s_uUpArrow));
    for (const int iEntry : {16, -2, 1000})
    {
        oKeys.Revert(iEntry);
        EXPECT_EQ(oKeys.Get(0), s_uUpArrow) << iEntry;
    }
}

TEST(TruckKeyBindingsTest, RevertPutsBackOneEditedKeyOrAllOfThem)
{
    TruckKeyBindings oKeys;
    ASSERT_TRUE(oKeys.Set(0, 0x1E));
    ASSERT_TRUE(oKeys.Set(3, 0x20));
    ASSERT_TRUE(oKeys.Set(15, 0x21));
    // Only entry 3 returns to its active key, here still the default 0xCD; the edit of entry 0
    // stays.
    oKeys.Revert(3);
    EXPECT_EQ(oKeys.Get(3), 0xCDu);
    EXPECT_EQ(oKeys.Get(0), 0x1Eu);
    oKeys.Revert(-1);
    for (int iEntry = 0; iEntry < TruckKeyBindings::s_iEntryCount; ++iEntry)
    {
        EXPECT_EQ(oKeys.Get(iEntry), TruckKeyBindings::s_aDefaultKeys[iEntry]) << iEntry;
    }
}

TEST(TruckKeyBindingsTest, TheOptionsPartKeepsTheActiveKeysAndGivesThemBackAsBothTables)
{
    GwSaveData oRecord;
    // The options block shares the record's bytes, so what Write puts there can be read back
    // through the record at the key codes' own offsets.
    GwByteBlock oOptions =
        oRecord.GetBlock().GetBlock(GwSaveData::s_uOffsetVolumeBus2, GwSaveData::s_uOptionsPartSize);
    TruckKeyBindings oKeys;
    ASSERT_TRUE(oKeys.Set(8, 0x36));
    oKeys.Apply();
    ASSERT_TRUE(oKeys.Set(11, 0x1C)); // edited only: not saved
    oKeys.Write(oOptions);
    std::uint32_t uKey = 0;
    ASSERT_TRUE(oRecord.GetBlock().ReadU32(GwSaveData::s_uOffsetKeyCodes + 4 * 8, uKey));
    EXPECT_EQ(uKey, 0x36u);
    ASSERT_TRUE(oRecord.GetBlock().ReadU32(GwSaveData::s_uOffsetKeyCodes + 4 * 11, uKey));
    // The active key of entry 11, not the edited 0x1C.
    EXPECT_EQ(uKey, 0x39u);

    TruckKeyBindings oRead;
    // Read fills both tables, so loaded keys are in force without Apply and a later Revert returns
    // to them.
    oRead.Read(oOptions);
    EXPECT_EQ(oRead.GetActive(8), 0x36u);
    EXPECT_EQ(oRead.Get(8), 0x36u);
    EXPECT_EQ(oRead.Get(11), 0x39u);
    for (int iEntry = 0; iEntry < TruckKeyBindings::s_iEntryCount; ++iEntry)
    {
        EXPECT_EQ(oRead.Get(iEntry), oKeys.GetActive(iEntry)) << iEntry;
    }
}

TEST(TruckKeyBindingsTest, APartTooShortForAKeyLeavesThatKeyAsItWas)
{
    // Keys start 16 bytes into the part, four bytes each. Entry 0 takes bytes 16 to 19, and entry
    // 1 would need 20 to 23, but the block ends after 21.
    std::array<std::uint8_t, 22> aBytes{};
    aBytes[16] = 0x44; // entry 0, and half of entry 1
    GwByteBlock oShort(aBytes.data(), aBytes.size(), 1404);
    TruckKeyBindings oKeys;
    oKeys.Read(oShort);
    EXPECT_EQ(oKeys.GetActive(0), 0x44u);
    EXPECT_EQ(oKeys.Get(0), 0x44u);
    // Half a key is not taken: the default stays rather than the zeros in bytes 20 and 21.
    EXPECT_EQ(oKeys.GetActive(1), 0x11u);
    EXPECT_EQ(oKeys.Get(15), 0x1Du);
}

} // namespace
