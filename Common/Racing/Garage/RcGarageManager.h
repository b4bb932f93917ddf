#pragma once
// Runs a garage scene: the orbit camera around the presented truck, the cuts between the garage's
// fixed cameras and the 3D HUD items. One per garage level, owned by its actor; runs in Manage.

#include "Common/Racing/Garage/RcGarageCameraMode.h"
#include "Common/Racing/Garage/RcOrbitCameraMode.h"
#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

class RcHUDShowroom;

class RcGarageManager : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcGarageManager, Corvane::GameServices::Component);

public:
    // The pad events the garage answers: the orbit camera or the level's camera animation, select the
    // highlighted item, stop its animation.
    static constexpr int s_iToggleEvent = 12;
    static constexpr int s_iSelectEvent = 14;
    static constexpr int s_iCancelEvent = 15;

    RcGarageManager(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // The two camera modes leave camera 0, the orbit camera with its bodies.
    ~RcGarageManager() override;

    // The level's garage manager, from its start to its stop; null without one.
    static RcGarageManager* GetInstance() { return s_pInstance; }

    // Makes the orbit camera's bodies, puts the garage and the orbit modes on camera 0 with the orbit mode
    // current, and collects the HUD items. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Destroys the orbit camera's bodies and takes both modes off camera 0. 0.
    int Stop(Corvane::Game::GameContext& oContext) override;
    // The frame's garage work (not in editor mode): cancel of a playing item, camera toggle, nearest item,
    // select. 0, or the failure code of a level-script line.
    int Manage(Corvane::Game::GameContext& oContext) override;

    // Shows or hides the HUD items, the selected one only when bIncludeSelected, and the "Hud" container
    // with them when bWithContainer.
    void ShowHudItems(bool bVisible, bool bIncludeSelected, bool bWithContainer);
    // Appends the HUD items of the actor's subtree, the actor before its children, and links them here.
    void CollectHudItems(Corvane::GameServices::Actor& oActor);
    // The highlighted item's actor, or null.
    Corvane::GameServices::Actor* GetSelectedItem() const;
    void ClearSelectedItem() { m_uSelectedItem = 0; }
    // Raised while a button animation runs: select does nothing meanwhile.
    void SetBusy(bool bBusy) { m_bBusy = bBusy; }
    bool IsBusy() const { return m_bBusy; }
    // Runs one line of the level's script: 0, or the script's failure code.
    static int RunLevelLine(const char* szLine);

    // Null when the mode could not be made.
    RcOrbitCameraMode* GetOrbitMode() const { return m_pOrbitMode.get(); }
    RcGarageCameraMode* GetGarageMode() const { return m_pGarageMode.get(); }

    // The orbit mode's values; without an orbit mode they read 0 and writes are dropped.
    float GetOrbitMaxDistance() const;
    void SetOrbitMaxDistance(const float& fDistance);
    float GetOrbitStartTargetHeight() const;
    void SetOrbitStartTargetHeight(const float& fHeight);
    Corvane::Math::Vector3 GetOrbitStartPosition() const;
    void SetOrbitStartPosition(const Corvane::Math::Vector3& vPosition);

private:
    // The item component of a collected actor that still lives, or null.
    static RcHUDShowroom* GetItem(Corvane::GameServices::Actor* pActor);
    // Event 15 while the selected item's animation plays stops it. True while it plays.
    bool ManagePlayingItem();
    // Event 12: the orbit camera or the level's camera animation. 0 or the script's code.
    int ToggleCamera();
    // Highlights the item nearest to the eye of the renderer's view 0, the earlier one on equal distances.
    void SelectNearestItem(const Corvane::Math::Vector3& vEye);
    // Event 14: plays the highlighted item's animation. 0 or the script's code.
    int SelectItem();

    static RcGarageManager* s_pInstance;

    std::unique_ptr<RcGarageCameraMode> m_pGarageMode; // the fixed-camera cuts, owned
    std::unique_ptr<RcOrbitCameraMode> m_pOrbitMode;   // the orbit camera mode, owned
    Corvane::Core::EntityProperty m_Hud;    // the actor of the HUD container shown and hidden with the items
    std::vector<std::uint32_t> m_vHudItems; // unique ids of the items' actors, in collection order
    std::uint32_t m_uSelectedItem = 0;      // unique id of the highlighted item's actor, 0: none
    bool m_bBusy = false;
};
