#pragma once
// The parameters one view gives a material: named textures, floats and vectors that its effect reads.
// Owned by the material it belongs to (a post-process material has one per view). Headless: the values
// are kept for tests; nothing is drawn.

#include "Corvane/Core/StringId.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Math/Vector4.h"

#include <unordered_map>

namespace Corvane::Graphics
{

class MaterialDefinition
{
public:
    void SetTexture(Core::StringId oName, const TextureManager::TextureHolder& pTexture);
    // The texture of that name; null when none was set.
    TextureManager::TextureHolder GetTexture(Core::StringId oName) const;
    void SetFloat(Core::StringId oName, float fValue) { m_oFloats[oName] = fValue; }
    bool HasFloat(Core::StringId oName) const { return m_oFloats.count(oName) != 0; }
    // The float of that name; 0 when none was set.
    float GetFloat(Core::StringId oName) const;
    void SetVector(Core::StringId oName, const Math::Vector4& vValue) { m_oVectors[oName] = vValue; }
    bool HasVector(Core::StringId oName) const { return m_oVectors.count(oName) != 0; }
    // The vector of that name; zero when none was set.
    Math::Vector4 GetVector(Core::StringId oName) const;

private:
    std::unordered_map<Core::StringId, TextureManager::TextureHolder> m_oTextures;
    std::unordered_map<Core::StringId, float> m_oFloats;
    std::unordered_map<Core::StringId, Math::Vector4> m_oVectors;
};

} // namespace Corvane::Graphics
