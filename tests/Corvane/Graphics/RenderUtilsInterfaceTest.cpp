/*
 * Tests a static recorder of coloured line primitives. Begin opens a primitive of a given kind,
 * AddVertex appends to the open one, End closes it, and GetPrimitives returns them in the order
 * they were begun. The recorded frame is shared by the tests, so the fixture clears it before and
 * after each one.
 */
#include "Corvane/Graphics/RenderUtilsInterface.h"

#include <gtest/gtest.h>

using Corvane::Graphics::Color32;
using Corvane::Graphics::RenderUtilsInterface;
using Corvane::Math::Vector3;

namespace
{

class RenderUtilsInterfaceTest : public testing::Test
{
protected:
    void SetUp() override { RenderUtilsInterface::ClearFrame(); }
    void TearDown() override { RenderUtilsInterface::ClearFrame(); }
};

} // namespace

TEST_F(RenderUtilsInterfaceTest, PrimitivesKeepTheirKindAndVerticesInOrder)
{
    const Color32 oYellow(255, 255, 0, 192);
    RenderUtilsInterface::Begin(RenderUtilsInterface::E_PRIMITIVE_LINE_STRIP);
    RenderUtilsInterface::AddVertex(Vector3(1, 2, 3), oYellow);
    RenderUtilsInterface::AddVertex(Vector3(4, 5, 6), Color32());
    RenderUtilsInterface::End();
    // A primitive that gets no vertex is recorded all the same, which makes the size below 2.
    RenderUtilsInterface::Begin(RenderUtilsInterface::E_PRIMITIVE_LINES);
    RenderUtilsInterface::End();

    const auto& vPrimitives = RenderUtilsInterface::GetPrimitives();
    ASSERT_EQ(vPrimitives.size(), 2u);
    // The kinds are compared as plain numbers, 2 for a line strip and 1 for lines, so renumbering
    // the enum would fail here.
    EXPECT_EQ(vPrimitives[0].m_iType, 2);
    EXPECT_TRUE(vPrimitives[0].m_bClosed);
    ASSERT_EQ(vPrimitives[0].m_vVertices.size(), 2u);
    EXPECT_EQ(vPrimitives[0].m_vVertices[0].m_vPosition, Vector3(1, 2, 3));
    EXPECT_EQ(vPrimitives[0].m_vVertices[0].m_oColor, oYellow);
    // A default colour is opaque black: its alpha is 255, not 0.
    EXPECT_EQ(vPrimitives[0].m_vVertices[1].m_oColor, Color32(0, 0, 0, 255));
    EXPECT_EQ(vPrimitives[1].m_iType, 1);
    EXPECT_TRUE(vPrimitives[1].m_vVertices.empty());
}

TEST_F(RenderUtilsInterfaceTest, VerticesOutsideAPrimitiveAreDroppedAndClearingEmptiesTheFrame)
{
    // No primitive is open yet, so the vertex is lost and does not open one by itself.
    RenderUtilsInterface::AddVertex(Vector3(1, 1, 1), Color32());
    EXPECT_TRUE(RenderUtilsInterface::GetPrimitives().empty());
    RenderUtilsInterface::Begin(RenderUtilsInterface::E_PRIMITIVE_LINES);
    RenderUtilsInterface::AddVertex(Vector3(1, 1, 1), Color32());
    RenderUtilsInterface::End();
    RenderUtilsInterface::AddVertex(Vector3(2, 2, 2), Color32());
    ASSERT_EQ(RenderUtilsInterface::GetPrimitives().size(), 1u);
    EXPECT_EQ(RenderUtilsInterface::GetPrimitives()[0].m_vVertices.size(), 1u);

    // A primitive left open when the frame ends takes nothing from the next frame.
    RenderUtilsInterface::Begin(RenderUtilsInterface::E_PRIMITIVE_LINES);
    EXPECT_FALSE(RenderUtilsInterface::GetPrimitives().back().m_bClosed);
    // Clearing also forgets which primitive was open, so the vertex added next has nowhere to go
    // until another Begin.
    RenderUtilsInterface::ClearFrame();
    RenderUtilsInterface::AddVertex(Vector3(3, 3, 3), Color32());
    EXPECT_TRUE(RenderUtilsInterface::GetPrimitives().empty());
}
