#include "Corvane/Graphics/MaterialDefinition.h"

namespace Corvane::Graphics
{

void MaterialDefinition::SetTexture(Core::StringId oName, const TextureManager::TextureHolder& pTexture)
{
    m_oTextures[oName] = pTexture;
}

TextureManager::TextureHolder MaterialDefinition::GetTexture(Core::StringId oName) const
{
    const auto it = m_oTextures.find(oName);
    return it != m_oTextures.end() ? it->second : nullptr;
}

float MaterialDefinition::GetFloat(Core::StringId oName) const
{
    const auto it = m_oFloats.find(oName);
    return it != m_oFloats.end() ? it->second : 0.0f;
}

Math::Vector4 MaterialDefinition::GetVector(Core::StringId oName) const
{
    const auto it = m_oVectors.find(oName);
    return it != m_oVectors.end() ? it->second : Math::Vector4();
}

} // namespace Corvane::Graphics
