#pragma once
// A font of the HUD's text labels (a ".FNT" file). Headless nothing is drawn, so a font is a named handle:
// it keeps the path it was loaded from. Shared by strong pointers between whoever loaded it and the labels
// created with it.

#include "Corvane/Core/Intrusive.h"

#include <string>
#include <utility>

namespace Corvane::Graphics
{

class Font : public Core::Intrusive
{
public:
    explicit Font(std::string sPath) : m_sPath(std::move(sPath)) {}

    // The path as the load named it.
    const std::string& GetPath() const { return m_sPath; }

private:
    std::string m_sPath;
};

} // namespace Corvane::Graphics
