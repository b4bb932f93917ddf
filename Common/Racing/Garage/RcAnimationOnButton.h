#pragma once
// Plays the animations of its actor's tree on a button press (optionally back and forth) in a garage or
// showroom scene, and keeps the garage's item HUDs hidden and its item select off while they play. The
// showroom starts it directly. Owned by its actor; runs in Manage.

#include "Corvane/GameServices/Component.h"

class RcAnimationOnButton : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcAnimationOnButton, Corvane::GameServices::Component);

public:
    // The pad event that starts the animations, read from every local pad.
    static constexpr int s_iButtonEvent = 15;

    RcAnimationOnButton(Corvane::GameServices::Actor& oOwner,
                        const Corvane::GameServices::CreationDesc& oDesc);

    // Asks for Manage and stops every animation of the actor's tree.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Not in editor mode: the button starts the tree's animations while idle; while playing, the clock runs
    // and its end gives the garage its HUDs back. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;

    // Starts the tree's animations from their start, or from their end backwards when bReverse.
    void Play(bool bReverse);
    // Starts the tree's animations forwards, with the clock at 99 % of the actor's own animation, so that
    // the component is idle again once the longest animation of the tree is past that point.
    void StartForward();
    // Puts every animation of the tree at its start (Speed not negative) or its end and plays it at Speed;
    // the duration grows to the longest animation met.
    void StartAnimations(Corvane::GameServices::Actor& oActor);

    // The clock has passed the longest animation of the last start.
    bool IsFinished() const { return m_fElapsed > m_fDuration; }
    bool IsIdle() const { return m_fElapsed >= m_fDuration; }
    float GetDuration() const { return m_fDuration; }
    float GetElapsed() const { return m_fElapsed; }
    float GetSpeed() const { return m_fSpeed; }
    bool IsReverse() const { return m_bReverse; }

private:
    // Idle: the button press, when the garage lets it, starts the tree.
    void ManageButton();

    float m_fDuration = 0.0f; // seconds: the longest animation found at the last start
    float m_fSpeed = 1.0f;    // playback rate; its sign is the direction of the next start
    float m_fElapsed = 0.0f;  // seconds played since the last start, times the rate
    bool m_bReverse = false;  // each start flips the direction
    bool m_bUseButton = true; // the button starts the animations
};
