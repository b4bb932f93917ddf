#pragma once
// The play position on one Flash timeline and where it is heading: moving to a target frame, then
// pausing, stopping or looping over a range. A value kept by its renderer and advanced from the renderer's
// frame step; it counts frames (fractional) and knows nothing of labels or callbacks.

namespace Corvane::Graphics
{

class FlashPlayhead
{
public:
    enum E_STATE
    {
        E_STATE_STOPPED,
        E_STATE_MOVING,
        E_STATE_PAUSED,
        E_STATE_LOOPING,
    };

    enum E_END
    {
        E_END_PAUSE,
        E_END_STOP,
        E_END_LOOP,
    };

    // Heads from the current frame to the target, forwards or backwards, then ends as told. A smooth move
    // is a transition between two rest positions rather than a clip being played.
    void MoveTo(double dTarget, E_END eEnd, bool bSmooth);
    void JumpTo(double dFrame) { m_dFrame = dFrame; }
    // The range an E_END_LOOP move loops over once it arrives; a range of no length holds at its start.
    void SetLoop(double dStart, double dEnd);
    void PauseAt(double dFrame);
    void Stop();

    // Moves on by dFrames (not negative). True when this step reached the move's target: a move of no
    // length arrives at the first step, whatever its size.
    bool Advance(double dFrames);

    double GetFrame() const { return m_dFrame; }
    E_STATE GetState() const { return m_eState; }
    bool IsSmooth() const { return m_eState == E_STATE_MOVING && m_bSmooth; }

private:
    void Loop(double dFrames);

    double m_dFrame = 0.0;
    double m_dTarget = 0.0;
    double m_dLoopStart = 0.0;
    double m_dLoopEnd = 0.0;
    E_STATE m_eState = E_STATE_PAUSED;
    E_END m_eEnd = E_END_PAUSE;
    bool m_bSmooth = false;
};

} // namespace Corvane::Graphics
