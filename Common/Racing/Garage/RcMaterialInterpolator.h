#pragma once
// Blends the parameters of one material towards one of a list of materials (a showroom colour choice, a
// scene ambiance): each frame the float and 4-vector parameters move by the frame time over the
// transition time of what remains, and the button steps to the next target. The showroom sets the target
// itself. Owned by its actor; runs in Manage.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Graphics/MaterialManager.h"
#include "Corvane/Graphics/ResourceProperties.h"
#include "Corvane/vector.h"

#include <cstdint>
#include <vector>

class RcMaterialInterpolator : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcMaterialInterpolator, Corvane::GameServices::Component);

public:
    // The pad event that steps to the next target, read from every local pad.
    static constexpr int s_iButtonEvent = 13;

    RcMaterialInterpolator(Corvane::GameServices::Actor& oOwner,
                           const Corvane::GameServices::CreationDesc& oDesc);

    // Asks for Manage, reads the material to change and loads the targets in order, up to the first one that
    // fails to load: the later ones stay unloaded and are never blended to.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Not in editor mode, with the target and the material to change loaded: one step of the blend, then
    // the button. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // Makes the entry the target and, when both materials are loaded, gives the material to change the
    // target's values at once; an index past the list changes nothing.
    virtual void SetMaterialIndex(std::uint32_t uIndex);

    // The target's index in "Materials"; writing it makes the blend head there.
    std::uint32_t GetMaterialIndex() const { return m_uCurrentIndex; }
    void SetCurrentIndex(std::uint32_t uIndex) { m_uCurrentIndex = uIndex; }
    std::uint32_t GetMaterialCount() const { return static_cast<std::uint32_t>(m_vMaterials.size()); }
    // The material whose parameters are blended, null until it is loaded.
    Corvane::Graphics::Material* GetMaterialToChange() const;

    // The loaded target of that entry, or null.
    const Corvane::Graphics::Material* GetTarget(std::uint32_t uIndex) const;

private:
    Corvane::vector<Corvane::Graphics::MaterialResource> m_vMaterials; // the targets, chosen by index
    Corvane::Graphics::MaterialResource m_oMaterialToChange; // the material whose parameters are blended
    float m_fTransitionTime = 2.0f;                          // seconds: time constant of the blend
    std::uint32_t m_uCurrentIndex = 0;                       // the target's entry in m_vMaterials
    bool m_bUseButton = true;                                // the button steps to the next target
    // What PostObjectInit loaded: the targets in entry order (fewer when a load failed) and the material to
    // change (the property's own holder; null when its file could not be read).
    std::vector<Corvane::Graphics::MaterialManager::MaterialHolder> m_vLoaded;
    Corvane::Graphics::MaterialManager::MaterialHolder m_pChanged;
};
