#pragma once
// The engine's immediate-mode debug lines: a primitive is opened with Begin, gets its vertices one by one
// and is closed with End. Headless: every primitive is kept as a record that tests read; the frame loop
// clears the records when a frame begins, so they hold what the current frame drew. Main thread only.

#include "Corvane/Graphics/Color32.h"
#include "Corvane/Math/Vector3.h"

#include <vector>

namespace Corvane::Graphics
{

class RenderUtilsInterface
{
public:
    // The primitive kinds, by the engine's numbers.
    enum PrimitiveType
    {
        E_PRIMITIVE_LINES = 1,     // vertices 2k and 2k + 1 make one line
        E_PRIMITIVE_LINE_STRIP = 2 // each vertex is joined to the one before it
    };

    struct Vertex
    {
        Math::Vector3 m_vPosition; // world space, metres
        Color32 m_oColor;
    };

    struct Primitive
    {
        int m_iType = E_PRIMITIVE_LINES;
        std::vector<Vertex> m_vVertices;
        bool m_bClosed = false; // End was called
    };

    // Opens a primitive of that kind; one still open is kept as it stands.
    static void Begin(int iPrimitiveType);
    // Adds a vertex to the open primitive; without one the vertex is dropped.
    static void AddVertex(const Math::Vector3& vPosition, const Color32& oColor);
    static void End();

    static const std::vector<Primitive>& GetPrimitives();
    // Called by the frame loop when a frame begins.
    static void ClearFrame();
};

} // namespace Corvane::Graphics
