#pragma once
// One moving part of a car model while the car changes generation: the part's animation bound to its
// node, played forwards or backwards at the part's speed and held at either end. Owned by the model's
// animation object, which advances it each frame; the part's HvCarAnimation names the animation.

#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/MultiAnimation.h"

class HvCarAnimation;

class HvPartAnimation
{
public:
    // Binds the part's animation to the node: CV_OK, or the binding's failure. A part whose component names
    // no animation file has nothing to play: CV_OK, and IsBound() stays false (the caller keeps no record).
    int Create(Corvane::Graphics::GraphNode* pNode, const HvCarAnimation& oPart);
    bool IsBound() const { return m_oAnimation.IsBound(); }

    // Starts from the start going forwards, or from the end going backwards; the node jumps there.
    void Play(bool bReverse);
    // While playing: the time moves by dt times the speed in the playing direction; reaching an end holds
    // there and stops. The node follows.
    void Advance(float fFrameTime);
    // The node at the animation's end, without playing.
    void ShowEnd();

    bool IsPlaying() const { return m_bPlaying; }
    float GetTime() const { return m_fTime; }
    float GetDuration() const { return m_fDuration; }
    float GetDirection() const { return m_fDirection; }

private:
    float m_fSpeed = 1.0f;     // the part's "Speed"
    float m_fDirection = 1.0f; // +1 forwards, -1 backwards
    float m_fTime = 0.0f;      // s from the start
    float m_fDuration = 0.0f;  // s: the animation's length
    bool m_bPlaying = false;
    Corvane::Graphics::MultiAnimation m_oAnimation;
};
