#pragma once
// The engine's debug drawing over the frame. Headless: each call is kept as a record that tests read;
// the frame loop clears the records when a frame begins, so they hold what the current frame drew.
// Main thread only.

#include "Corvane/Math/Color.h"

#include <string>
#include <vector>

namespace Corvane::Graphics
{

class RenderUtils
{
public:
    // One text drawn on the screen: the formatted text at (x, y) in screen pixels from the top left.
    struct Text2D
    {
        float m_fX = 0.0f;
        float m_fY = 0.0f;
        Math::Color m_oColor;
        std::string m_sText;
    };

    // Formats the text as printf does and keeps it for this frame.
    static void Printf2D(float fX, float fY, const Math::Color& oColor, const char* szFormat, ...)
        __attribute__((format(printf, 4, 5)));

    static const std::vector<Text2D>& GetTexts2D();
    // Called by the frame loop when a frame begins.
    static void ClearFrame();
};

} // namespace Corvane::Graphics
