#pragma once
// The renderer's record of the forest in the GUI log: per view, what each tree instance is drawn as, written
// as changes so that a race's log stays small. A view's line "trees view V eye X Y Z clip M00 .. M33" comes
// when its eye or matrices changed (clip: projection times view, row after row, on column vectors), then a
// line "trees view V tree N WHAT" for each instance whose drawing differs from the view's frame before
// (every instance counts as "nothing" before its first line). Owned by the renderer; main thread only.

#include "Corvane/Math/Matrix44.h"
#include "Corvane/Math/Vector3.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Game
{

class ForestViewLog
{
public:
    static constexpr std::uint32_t s_uViewCount = 3;

    // The view's frame: uStamp changes whenever the eye or the matrices do; vDrawn holds one text per
    // instance (the tree manager's).
    void WriteView(std::uint32_t uView, std::uint32_t uStamp, const Math::Vector3& vEye,
                   const Math::Matrix44& oView, const Math::Matrix44& oProjection,
                   const std::vector<std::string>& vDrawn);
    // A new forest: every view starts again from "nothing" and writes its eye.
    void Reset();

private:
    struct View
    {
        bool m_bEyeWritten = false;
        std::uint32_t m_uStamp = 0;
        std::vector<std::string> m_vDrawn;
    };

    std::array<View, s_uViewCount> m_aViews;
};

} // namespace Corvane::Game
