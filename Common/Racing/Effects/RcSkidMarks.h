#pragma once
// The skid marks of one wheel: while the wheel touches the ground and the vehicle drifts, brakes hard, or
// brakes on a rear wheel, it lays a strip of fading quads from a fixed ring (Manage slot) and submits the
// ring to the one RcSkidMarksRenderer all skid marks share. On a wheel actor, beside its physic wheel,
// under the vehicle actor. Tunable under "<vehicle>.<wheel>.RcSkidMarks".

#include "Common/Racing/Effects/RcSkidMarksRenderer.h"
#include "Common/Racing/Effects/SkidMarkQuad.h"
#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>

class RcPhysicWheel;
class RcVehicle;

class RcSkidMarks : public Corvane::GameServices::Component, public SettingListener
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcSkidMarks, Corvane::GameServices::Component);

public:
    RcSkidMarks(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // The last skid marks to go release the shared renderer.
    ~RcSkidMarks() override;

    // Asks for the frame slot, finds the wheel and the parent's vehicle, declares the five settings with
    // the current values unless the actor takes no settings, and makes the shared renderer when none exists.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // With declared settings: listens to them and loads them. Allocates the ring of Pool size quads.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Takes the ring out of the renderer and frees it; stops listening.
    int Stop(Corvane::Game::GameContext& oContext) override;
    // Outside the editor: fades the quads, works out the frame's intensity, lays the strip and submits the
    // ring. Returns 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // Reloads width, length and offset from the declared settings; a change made in the tuning menu
    // outside the editor also tells the editor the actor changed.
    void OnSettingChanged(std::uint32_t uId) override;

    // The most quads a ring may hold: the ring is allocated whole when the marks start.
    static constexpr int s_iMaxPoolSize = 4096;

    int GetPoolSize() const { return m_iPoolSize; }
    // The ring holds at least one quad: smaller sizes are raised to 1. A size past s_iMaxPoolSize is
    // refused (reported) and the ring keeps its size.
    void SetPoolSize(const int& iSize);

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_xSettings.IsDeclared(); }
    // The group of these marks' settings, what replaces "%s" in their keys: "<vehicle actor>.<wheel
    // actor>.RcSkidMarks".
    std::string GetSettingsOwner() const;

    // The renderer every skid mark shares; null while no skid marks live or none made it yet.
    static RcSkidMarksRenderer* GetRenderer() { return s_pRenderer.Get(); }

    RcPhysicWheel* m_pWheel = nullptr; // the own actor's wheel; not owned
    RcVehicle* m_pVehicle = nullptr;   // the parent actor's vehicle; not owned
    float m_fBrakeLockTime = 0.0f;     // s of full reverse throttle while rolling forward
    float m_fIntensity = 0.0f;         // 0 to 1, this frame's
    int m_iPoolSize = 0;               // quads in the ring
    float m_fQuadsWidth = 0.0f;        // m: half the strip's width
    float m_fQuadsLength = 0.0f;       // m: length after which the next quad starts
    float m_fFadeOutTime = 5.0f;       // s: fade time of a full-intensity mark
    Corvane::Math::Vector3
        m_vOffset; // from the contact point: x sideways, y along the travel, z along the normal
    std::unique_ptr<SkidMarkQuad[]> m_pQuads; // the ring; from Start to Stop
    int m_nQuadCount = 0;
    int m_nActiveEnd = 0;      // one past the ring's last active quad
    int m_nActiveCount = 0;    // the ring's active quads
    int m_nCurrentQuad = 0;    // the quad being drawn
    double m_dFadeClock = 0.0; // s: frame time summed since Start; quads fade by it
    double m_dNextFade = 0.0;  // s on the fade clock: no active quad fades out before it
    bool m_bMarking = false;
    Corvane::Math::Vector3 m_vStripEnd;     // world: the closed end of the current quad
    Corvane::Math::Vector3 m_vStripEndSide; // world: the side axis there
    RcSettingBinding m_xSettings;
    RcSkidMarksRenderer::SubmitSlot m_oSubmitSlot; // the ring's place among the renderer's submissions

private:
    void FadeQuads(float fStep);
    void RemoveFadedQuads();
    void UpdateIntensity(float fStep);
    void LayStrip();
    void WriteCurrentQuad(const Corvane::Math::Vector3& vEnd, const Corvane::Math::Vector3& vSide,
                          bool bReversed, float fSurface);
    static void CreateRenderer(Corvane::GameServices::Actor& oOwner);

    static Corvane::Core::StrongPtr<RcSkidMarksRenderer> s_pRenderer;
    static int s_iLivingCount;
};
