#pragma once
// A HUD node that draws a rectangle of a texture (a minimap, its markers) or a material, owned like any
// node. Headless: the texture, the material and the rectangle are kept, and the dump shows them.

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
    using MaterialHolder = Core::StrongPtr<Core::ResourcePtrHolder<Material>>;

    using HudNode::HudNode;

    // Takes the description's texture, material and texture rectangle besides the node fields; always 0.
    int Create(const HudNodeDesc& oDesc) override;

    // The panel draws this texture from now on (null: none); the rectangle stays.
    void SetTexture(const TextureManager::TextureHolder& pTexture) { m_pTexture = pTexture; }
    const TextureManager::TextureHolder& GetTexture() const { return m_pTexture; }
    const MaterialHolder& GetMaterial() const { return m_pMaterial; }
    // Texels: the origin x and y, then the width and the height; a size of 0 takes the whole texture.
    const Math::Vector4& GetTextureRect() const { return m_vTextureRect; }

protected:
    // " texture=<path>", " material=<path>", " rect=(x,y,w,h)" for what is set.
    void AppendDumpState(std::string& sLine) const override;

private:
    TextureManager::TextureHolder m_pTexture;
    MaterialHolder m_pMaterial;
    Math::Vector4 m_vTextureRect;
};

} // namespace Corvane::Graphics
