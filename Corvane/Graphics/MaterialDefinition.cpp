/*
 * Stores a material's textures, floats and vectors by name. Textures and floats are plain map
 * lookups, while vectors may also come from a pending source or a shared definition. Each vector
 * access therefore lets the pending source write first, and reads then ask the shared definition
 * before this one's own list.
 */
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

void MaterialDefinition::SetVector(Core::StringId oName, const Math::Vector4& vValue)
{
    // The pending source goes first, so that its values cannot later overwrite the one set here.
    WritePendingVectors();
    const std::uint32_t uIndex = IndexOfVector(oName);
    if (uIndex < m_vVectors.size())
    {
        m_vVectors[uIndex].second = vValue;
        return;
    }
    m_vVectors.emplace_back(oName, vValue);
}

void MaterialDefinition::WritePendingVectors() const
{
    // The mark is cleared before the call because WriteVectors sets vectors on this definition,
    // and SetVector comes back here; with the mark still set, that would recurse without end.
    if (VectorSource* pSource = std::exchange(m_pPendingVectors, nullptr))
    {
        // Only a definition made writable is ever marked (see SetPendingVectors): writing is its cache's
        // fill.
        pSource->WriteVectors(const_cast<MaterialDefinition&>(*this));
    }
}

void MaterialDefinition::TakeParametersFrom(const MaterialDefinition& oSource)
{
    // The loop below reads the source's list directly, so its pending vectors must be in it by
    // now. Textures are not taken.
    oSource.WritePendingVectors();
    for (const auto& [oName, fValue] : oSource.m_oFloats)
    {
        SetFloat(oName, fValue);
    }
    for (const auto& [oName, vValue] : oSource.m_vVectors)
    {
        SetVector(oName, vValue);
    }
}

bool MaterialDefinition::HasVector(Core::StringId oName) const
{
    WritePendingVectors();
    // Asking through HasVector lets the shared definition write its own pending vectors first.
    return (m_pSharedVectors && m_pSharedVectors->HasVector(oName)) ||
           IndexOfVector(oName) < m_vVectors.size();
}

Math::Vector4 MaterialDefinition::GetVector(Core::StringId oName) const
{
    WritePendingVectors();
    if (m_pSharedVectors && m_pSharedVectors->HasVector(oName))
    {
        return m_pSharedVectors->GetVector(oName);
    }
    const std::uint32_t uIndex = IndexOfVector(oName);
    return uIndex < m_vVectors.size() ? m_vVectors[uIndex].second : Math::Vector4();
}

std::uint32_t MaterialDefinition::IndexOfVector(Core::StringId oName) const
{
    // With two vectors stored, an unknown name gives 2, which callers recognise as not below the
    // size.
    std::uint32_t uIndex = 0;
    while (uIndex < m_vVectors.size() && m_vVectors[uIndex].first != oName)
    {
        ++uIndex;
    }
    return uIndex;
}

} // namespace Corvane::Graphics
