#pragma once
// The parameters one view gives a material: named textures, floats and vectors that its effect reads.
// Owned by the material it belongs to (a post-process material has one per view). Headless: the values
// are kept for tests; nothing is drawn.

#include "Corvane/Core/StringId.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Math/Vector4.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvane::Graphics
{

class MaterialDefinition
{
public:
    // Vectors worked out when they are read rather than each time their inputs change: a truck's reflection
    // scroll changes every frame and is read only where its materials are drawn or inspected.
    class VectorSource
    {
    public:
        // Sets the source's vectors, as they stand for the inputs it kept, on oDefinition.
        virtual void WriteVectors(MaterialDefinition& oDefinition) = 0;

    protected:
        ~VectorSource() = default;
    };

    void SetTexture(Core::StringId oName, const TextureManager::TextureHolder& pTexture);
    // The texture of that name; null when none was set.
    TextureManager::TextureHolder GetTexture(Core::StringId oName) const;
    void SetFloat(Core::StringId oName, float fValue) { m_oFloats[oName] = fValue; }
    bool HasFloat(Core::StringId oName) const { return m_oFloats.count(oName) != 0; }
    // The float of that name; 0 when none was set.
    float GetFloat(Core::StringId oName) const;
    void SetVector(Core::StringId oName, const Math::Vector4& vValue);
    // oSource writes its vectors before the next read or write of this definition's vectors; null: nothing
    // pending. The source must outlive the mark (it clears it when it goes), and a definition with a mark
    // is not copied: the truck's scroll lives behind its shared pointer.
    void SetPendingVectors(VectorSource* pSource) { m_pPendingVectors = pSource; }
    // Lets the pending source write now (its owner does so before it goes).
    void WritePendingVectors() const;
    // Set here or in the shared definition.
    bool HasVector(Core::StringId oName) const;
    // The vector of that name, the shared definition's first; zero when none was set.
    Math::Vector4 GetVector(Core::StringId oName) const;
    // Takes every float and vector oSource has (its own, not its shared ones), by name; what oSource lacks
    // stays as it is. Two materials of one effect have the same parameters, so this copies one onto the
    // other.
    void TakeParametersFrom(const MaterialDefinition& oSource);
    // Vectors that many materials take from one owner, which sets them once for all (a truck's paint
    // materials read the truck's reflection scroll): the shared definition's vectors shadow this one's
    // of the same name. Copies of this definition share it too. Null: none.
    // This definition's own floats and vectors (the shared ones not included), for a walk over them.
    const std::unordered_map<Core::StringId, float>& GetFloats() const { return m_oFloats; }
    const std::vector<std::pair<Core::StringId, Math::Vector4>>& GetVectors() const
    {
        WritePendingVectors();
        return m_vVectors;
    }
    void ShareVectors(std::shared_ptr<const MaterialDefinition> pShared)
    {
        m_pSharedVectors = std::move(pShared);
    }

private:
    // The place of that name's vector; the count of vectors when none was set.
    std::uint32_t IndexOfVector(Core::StringId oName) const;

    std::unordered_map<Core::StringId, TextureManager::TextureHolder> m_oTextures;
    std::unordered_map<Core::StringId, float> m_oFloats;
    // A handful per material, in the order they were first set: a short scan beats a hash.
    std::vector<std::pair<Core::StringId, Math::Vector4>> m_vVectors;
    std::shared_ptr<const MaterialDefinition> m_pSharedVectors;
    // Written on read, as a cache is: the definition's vectors are the source's whenever anyone looks.
    mutable VectorSource* m_pPendingVectors = nullptr;
};

} // namespace Corvane::Graphics
