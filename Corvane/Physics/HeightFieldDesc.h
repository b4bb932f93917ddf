#pragma once
// The data of a height-field shape: a regular grid of heights over the shape's X-Y plane, its corner point
// (column 0, row 0) at the shape's origin. Level geometry only (a height field never moves). Made once when
// a level file is read and shared, never changed, by the shapes and physics actors that use it; main thread.

#include <vector>

namespace Corvane::Physics
{

struct HeightFieldDesc
{
    // At least 2 x 2 points, spacings above 0, one finite height per point.
    bool IsUsable() const;

    int m_iColumns = 0;            // grid points along X, at least 2
    int m_iRows = 0;               // grid points along Y, at least 2
    float m_fSpacingX = 1.0f;      // m between columns
    float m_fSpacingY = 1.0f;      // m between rows
    std::vector<float> m_vHeights; // m along Z, row by row: point (column i, row j) is entry j * columns + i
};

} // namespace Corvane::Physics
