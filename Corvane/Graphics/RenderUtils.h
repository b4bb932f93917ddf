#pragma once
// The engine's debug drawing over the frame. Headless: each call is kept as a record that tests read;
// the frame loop clears the records when a frame begins, so they hold what the current frame drew.
// Main thread only.

#include "Corvane/Graphics/Color32.h"
#include "Corvane/Math/Color.h"
#include "Corvane/Math/Vector3.h"

#include <cstdint>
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

    // One text drawn in the scene at a world position (metres).
    struct Text3D
    {
        Math::Vector3 m_vPosition;
        Math::Color m_oColor;
        std::string m_sText;
    };

    // One wire sphere drawn in the scene: centre in world space, radius in metres.
    struct WireSphere
    {
        Math::Vector3 m_vCenter;
        float m_fRadius = 0.0f;
        Math::Color m_oColor;
    };

    // One filled rectangle over the view, in screen units (x right, y up, -1 to 1 across the view): its
    // corner nearest the view's top left, its size, and an engine colour value (alpha in the top byte).
    struct ColorQuad
    {
        float m_fX = 0.0f;
        float m_fY = 0.0f;
        float m_fWidth = 0.0f;
        float m_fHeight = 0.0f;
        std::uint32_t m_uColor = 0;
    };

    // One straight line over the view, in screen units as the colour quads, from (x0, y0) to (x1, y1).
    struct Line2D
    {
        float m_fX0 = 0.0f;
        float m_fY0 = 0.0f;
        float m_fX1 = 0.0f;
        float m_fY1 = 0.0f;
        Color32 m_oColor;
    };

    // The engine's colour for debug prints.
    static constexpr Math::Color s_oPrintColor = Math::Color(1.0f, 1.0f, 1.0f, 1.0f);

    // One line of the debug text column, below the frame's lines before it.
    struct ScreenLine
    {
        Math::Color m_oColor;
        std::string m_sText;
    };

    // Each formats its text as printf does and keeps it for this frame.
    static void Printf2D(float fX, float fY, const Math::Color& oColor, const char* szFormat, ...)
        __attribute__((format(printf, 4, 5)));
    static void Printf3D(const Math::Vector3& vPosition, const Math::Color& oColor, const char* szFormat, ...)
        __attribute__((format(printf, 3, 4)));
    static void PrintfLine(const Math::Color& oColor, const char* szFormat, ...)
        __attribute__((format(printf, 2, 3)));
    // The text at (x, y) in screen units, as the colour quads place theirs.
    static void Printf(float fX, float fY, const Math::Color& oColor, const char* szFormat, ...)
        __attribute__((format(printf, 4, 5)));
    static void DrawWireSphere(const Math::Vector3& vCenter, float fRadius, const Math::Color& oColor);
    static void AddColorQuad(float fX, float fY, float fWidth, float fHeight, std::uint32_t uColor);
    static void Add2DLine(float fX0, float fY0, float fX1, float fY1, const Color32& oColor);

    static const std::vector<Text2D>& GetTexts2D();
    static const std::vector<Text3D>& GetTexts3D();
    static const std::vector<ScreenLine>& GetScreenLines();
    static const std::vector<WireSphere>& GetWireSpheres();
    // The texts of Printf, in screen units.
    static const std::vector<Text2D>& GetScreenTexts();
    static const std::vector<ColorQuad>& GetColorQuads();
    static const std::vector<Line2D>& GetLines2D();
    // Called by the frame loop when a frame begins.
    static void ClearFrame();
};

} // namespace Corvane::Graphics
