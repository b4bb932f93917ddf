#pragma once
// The picture of a circuit on the selection page and the championship screens: a panel showing the race's
// map through an alpha mask ("DATA:/GUI/FLASH/MENUS/CHAMPIONSHIP_MASK.CTX" on the material
// "DATA:/Effects/GUIALPHASPLIT.CMA"), grey stripes when the race has no map, and one layer per track of the
// race (its preview, channel and index) for the track highlight. A value: built into a temporary, copied
// into its owner's list, and released by each holder; the panel is added to a parent by its owner.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/HudPanel.h"
#include "Corvane/Graphics/TextureManager.h"
#include "Corvane/Math/Vector4.h"

#include <vector>

class RaceData;

// One track's layer of a circuit picture.
struct MaskLayer
{
    Corvane::Graphics::TextureManager::TextureHolder m_xTexture;
    Corvane::Math::Vector4 m_vChannel;
    float m_fIndex = 0.0f;
};

class ChampionshipMaskPanel
{
public:
    // Makes the panel ("Map " and the race's key) and its layers from the race record, stopping at the first
    // failure: CV_E_FAILED without a record, or the failing load's code (what was built stays). A track
    // without a preview, or whose preview names no file the data can hold (an absolute path, "..", no
    // root), gets the default texture.
    int Build(const RaceData* pRace);
    // Takes the panel out of the HUD and drops it with the layers.
    void Release();

    Corvane::Core::StrongPtr<Corvane::Graphics::HudPanel> m_pPanel;
    std::vector<MaskLayer> m_vLayers; // in the order of the race's paths
};
