#pragma once
// The transforms of one render: by type, 0 the view (world into the camera's frame), 1 the camera facing
// (the camera's own axes in the world, without its place: what turns a card to face the camera), 2 the
// projection. A plain value kept by the render context.

#include "Corvane/Math/Matrix44.h"

#include <array>
#include <cstdint>

namespace Corvane::Graphics
{

class TransformMatrix
{
public:
    enum Type : std::uint32_t
    {
        E_TYPE_VIEW,
        E_TYPE_CAMERA_FACING,
        E_TYPE_PROJECTION,
        E_TYPE_COUNT
    };

    // A type out of range reads the view.
    const Math::Matrix44& Get(std::uint32_t uType) const
    {
        return m_aMatrices[uType < E_TYPE_COUNT ? uType : 0];
    }
    void Set(Type eType, const Math::Matrix44& oMatrix) { m_aMatrices[eType] = oMatrix; }

private:
    std::array<Math::Matrix44, E_TYPE_COUNT> m_aMatrices;
};

} // namespace Corvane::Graphics
