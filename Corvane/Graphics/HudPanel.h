#pragma once
// A HUD node showing a picture: a texture, or a material whose parameters (textures, floats, vectors) the
// game sets, tinted by the node's colour; a rectangle of the texture when it draws only part of it (a
// skin of a skin set). Owned like any node. Headless: the texture and the material are
// state, nothing is drawn.

#include "Corvane/Core/ResourcePtrHolder.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Math/Vector4.h"

namespace Corvane::Graphics
{

class HudPanel : public HudNode
{
    CV_CLASS_RECORD(HudPanel, HudNode);

public:
    using HudNode::HudNode;

    // Takes the description's texture, material and texture rectangle besides the node fields; always 0.
    int Create(const HudNodeDesc& oDesc) override;

    void SetTexture(const TextureManager::TextureHolder& xTexture) { m_xTexture = xTexture; }
    const TextureManager::TextureHolder& GetTexture() const { return m_xTexture; }
    // The parameters of the panel's material; null without a material.
    MaterialDefinition* GetMaterial() const
    {
        return m_pMaterial ? &m_pMaterial->GetResource()->GetDefinition() : nullptr;
    }
    // The panel draws with the material from now on.
    void SetMaterial(const Core::StrongPtr<Core::ResourcePtrHolder<Material>>& pMaterial)
    {
        m_pMaterial = pMaterial;
    }
    // The panel's material; null without one.
    const Material* GetMaterialResource() const { return m_pMaterial ? m_pMaterial->GetResource() : nullptr; }
    // Texels: the origin x and y, then the width and the height; a size of 0 takes the whole texture.
    const Math::Vector4& GetTextureRect() const { return m_vTextureRect; }
    void SetTextureRect(const Math::Vector4& vRect) { m_vTextureRect = vRect; }

protected:
    void AppendDumpState(std::string& sLine) const override;

private:
    TextureManager::TextureHolder m_xTexture;
    Core::StrongPtr<Core::ResourcePtrHolder<Material>> m_pMaterial;
    Math::Vector4 m_vTextureRect;
};

} // namespace Corvane::Graphics
