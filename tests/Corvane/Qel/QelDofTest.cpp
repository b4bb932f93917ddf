/*
 * Drives the depth-of-field slots through one use, from activation through a new focus to release,
 * reading the shared static slots back after each call.
 */
#include "Corvane/Qel/QelDof.h"

#include "Corvane/Core/DataCheck.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

using namespace Corvane;
using Math::Vector3;

TEST(QelDofTest, ASlotHoldsItsPresetAndFocusUntilReleased)
{
    QelDof::Activate("CSVeryCloseUp", 3, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(QelDof::GetSlot(3).m_bActive);
    EXPECT_EQ(QelDof::GetSlot(3).m_sPreset, "CSVeryCloseUp");
    QelDof::SetFocus(3, Vector3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(QelDof::GetSlot(3).m_vFocus, Vector3(4.0f, 5.0f, 6.0f));
    QelDof::SetFocus(2, Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(QelDof::GetSlot(2).m_bActive) << "a focus does not activate a slot";

    QelDof::Desactivate(3);
    EXPECT_FALSE(QelDof::GetSlot(3).m_bActive);
    EXPECT_TRUE(QelDof::GetSlot(3).m_sPreset.empty());

    const Core::Testing::QuietDataChecks oQuiet;
    // Slot 4 and slot -1 are both out of range: each call adds one assert, hence 2, and no slot
    // changes.
    QelDof::Activate("CSVeryCloseUp", 4, Vector3());
    QelDof::Desactivate(-1);
    EXPECT_EQ(Core::DataCheck::GetAssertCount(), 2);
    EXPECT_FALSE(QelDof::GetSlot(4).m_bActive);
}
