#include "Corvane/Graphics/RenderUtils.h"

#include <cstdarg>
#include <cstdio>

namespace Corvane::Graphics
{

namespace
{

std::vector<RenderUtils::Text2D>& Texts2D()
{
    static std::vector<RenderUtils::Text2D> s_vTexts;
    return s_vTexts;
}

std::string FormatText(const char* szFormat, std::va_list pArguments)
{
    std::va_list pMeasure;
    va_copy(pMeasure, pArguments);
    const int iLength = std::vsnprintf(nullptr, 0, szFormat, pMeasure);
    va_end(pMeasure);
    if (iLength <= 0)
    {
        return std::string();
    }
    std::string sText(static_cast<std::size_t>(iLength) + 1, '\0');
    std::vsnprintf(sText.data(), sText.size(), szFormat, pArguments);
    sText.resize(static_cast<std::size_t>(iLength));
    return sText;
}

} // namespace

void RenderUtils::Printf2D(float fX, float fY, const Math::Color& oColor, const char* szFormat, ...)
{
    if (!szFormat)
    {
        return;
    }
    std::va_list pArguments;
    va_start(pArguments, szFormat);
    std::string sText = FormatText(szFormat, pArguments);
    va_end(pArguments);
    Texts2D().push_back(Text2D{fX, fY, oColor, std::move(sText)});
}

const std::vector<RenderUtils::Text2D>& RenderUtils::GetTexts2D()
{
    return Texts2D();
}

void RenderUtils::ClearFrame()
{
    Texts2D().clear();
}

} // namespace Corvane::Graphics
