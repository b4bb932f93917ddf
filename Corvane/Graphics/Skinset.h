#pragma once
// A skin set: one texture and the named rectangles ("skins") cut from it, from which the HUD makes its
// textured panels and gauges. Loaded by path through the skin-set manager (SkinsetManager) into counted
// holders; what a panel takes of it (the texture, a rectangle) it keeps of its own.

#include "Corvane/Core/Intrusive.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Math/Vector4.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane::Graphics
{

class Skinset : public Core::Intrusive
{
public:
    Skinset(std::string sPath, TextureManager::TextureHolder pTexture)
        : m_sPath(std::move(sPath)), m_pTexture(std::move(pTexture))
    {
    }

    const std::string& GetPath() const { return m_sPath; }
    const TextureManager::TextureHolder& GetTexture() const { return m_pTexture; }
    // The rectangle of the skin of that name, in texels of the texture: the origin x and y, then the width
    // and the height; null for a name the set lacks.
    const Math::Vector4* GetSkin(std::string_view sName) const;
    // A skin of a name the set has already is refused: false, the set unchanged.
    bool AddSkin(const std::string& sName, const Math::Vector4& vRect);

private:
    std::string m_sPath;
    TextureManager::TextureHolder m_pTexture;
    std::vector<std::pair<std::string, Math::Vector4>> m_vSkins; // in the file's order; a set has few
};

} // namespace Corvane::Graphics
