#pragma once
// A HUD node showing a Flash movie: its symbols become child nodes (text labels, and renderers of their own
// movies), owned by the renderer, and its clips play by frame label. Every renderer advances from the
// engine's frame step (UpdateAll, first thing in a frame); a play's callback runs once, from that step,
// when the clip ends, and a new play or a Stop on the same renderer replaces a callback still pending.

#include "Corvane/Core/CallbackBase.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashPlayhead.h"
#include "Corvane/Graphics/FlashResource.h"
#include "Corvane/Graphics/HudNode.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Graphics
{

class FlashRenderer : public HudNode
{
    CV_CLASS_RECORD(FlashRenderer, HudNode);

public:
    // Bits of GetStateFlags().
    enum E_FLASH_STATE : unsigned
    {
        E_FLASH_STATE_PLAYING = 1, // started and not stopped: moving, paused or looping
        E_FLASH_STATE_PAUSED = 2,  // the playhead stands still
        E_FLASH_STATE_AT_REST = 4, // not in a smooth transition (SmoothStop, SmoothGoto)
    };

    using Callback = Core::StrongPtr<Core::CallbackBase>;

    FlashRenderer();
    ~FlashRenderer() override;

    // Builds the node and the symbols of the description's movie; 0, or CV_E_FAILED without a movie. A
    // renderer created again drops its former symbols. It starts paused on frame 0.
    int Create(const HudNodeDesc& oDesc) override;
    // The movie shown; a symbol's movie can be given to a new renderer of its own.
    const Core::StrongPtr<FlashResource>& GetResource() const { return m_pResource; }

    // The symbol of that name placed by this renderer's movie (not a symbol inside a symbol), or null. Cast
    // with HudNodeCast<FlashRenderer> or HudNodeCast<HudTextLabel>.
    HudNode* GetSymbol(std::string_view sName) const;
    int GetSymbolCount() const { return static_cast<int>(m_vSymbols.size()); }

    // Plays. Each one shows the renderer, starts from the label's first frame (the smooth ones from where
    // the playhead is) and replaces the pending callback. A label the movie lacks is reported and the play
    // refused: the renderer and its pending callback stay as they were. The plays taken and a Stop of a
    // renderer not stopped yet go to the GUI log (Core/GuiLog.h); SetClock does not.
    //
    // Plays the clip to its end and pauses there.
    void AutoPlay(std::string_view sLabel, Callback pCallback = nullptr, bool bFlag = false);
    // Plays from sFrom and pauses at the first frame of sTo, backwards when sTo lies before sFrom; an empty
    // sTo pauses at the end of the sFrom clip.
    void PlayThenPause(std::string_view sFrom, std::string_view sTo, Callback pCallback = nullptr,
                       bool bFlag = false);
    // As PlayThenPause, but stops at the end.
    void PlayThenStop(std::string_view sFrom, std::string_view sTo, Callback pCallback = nullptr,
                      bool bFlag = false);
    // Plays from sFrom to sLoop, then loops from sLoop up to sTo (an empty sTo: over the sLoop clip). The
    // callback runs when the loop is first reached.
    void PlayThenLoop(std::string_view sFrom, std::string_view sLoop, std::string_view sTo,
                      Callback pCallback = nullptr, bool bFlag = false);
    // Stops where it is and drops the pending callback.
    void Stop();
    // Moves from where it is to the label's first frame, forwards or backwards, and stops there.
    void SmoothStop(std::string_view sLabel, Callback pCallback = nullptr);
    // Moves from where it is to the label's first frame (or to a frame of the timeline) and pauses there.
    void SmoothGoto(std::string_view sLabel, Callback pCallback = nullptr);
    void SmoothGoto(int iFrame, Callback pCallback = nullptr);
    // Pauses at a share of the whole timeline, 0 (first frame) to 1 (its end); values outside are clamped.
    void SetClock(float fClock);
    // Frames advance at 30 a second times the speed (not negative; 1 by default), smooth moves included.
    void SetPlaySpeed(float fSpeed);
    float GetPlaySpeed() const { return m_fPlaySpeed; }

    // The movie's own animation, which runs by itself unless stopped (false); the plays above run either
    // way. The dump shows a stopped one as anim=0.
    void SetPlayStateAnim(bool bPlay) { m_bOwnAnimation = bPlay; }
    bool IsOwnAnimationPlaying() const { return m_bOwnAnimation; }

    unsigned GetStateFlags() const;
    bool IsPlaying() const { return (GetStateFlags() & E_FLASH_STATE_PLAYING) != 0; }
    // The label the last play started from (smooth moves: the label moved to; "#n" for a frame; empty
    // after SetClock).
    const std::string& GetClip() const { return m_sClip; }
    double GetFrame() const { return m_oPlayhead.GetFrame(); }

    // The frame step of every renderer alive, in the order they were made: advances them by the elapsed
    // seconds, then runs the callbacks of the clips that ended. A callback may play, stop, make or destroy
    // renderers; what it starts runs from the next step on.
    static void UpdateAll(float fElapsedSeconds);

protected:
    void AppendDumpState(std::string& sLine) const override;

private:
    struct ClipEnd;

    const FlashResource::Clip* FindClip(std::string_view sLabel) const;
    // The first frame of the label, or with bEndOfClip the frame after its last; -1 when the label is
    // missing.
    double FindFrame(std::string_view sLabel, bool bEndOfClip) const;
    double FindPlayTarget(std::string_view sFrom, std::string_view sTo) const;
    void StartPlay(std::string_view sClip, Callback pCallback);
    // The GUI log's line of a play the renderer took.
    void LogPlay(std::string_view sKind, std::initializer_list<std::string_view> oLabels) const;
    void DropPendingCallback();
    // Keeps the renderer in the list of moving ones exactly while its playhead moves or loops: the frame
    // step walks only those, as a paused or stopped playhead has nothing to advance.
    void UpdateMoving();
    void LinkMoving();
    void UnlinkMoving();
    void BuildSymbols();
    void DropSymbols();

    Core::StrongPtr<FlashResource> m_pResource;
    std::vector<Core::StrongPtr<HudNode>> m_vSymbols; // kept even when the game unlinks one
    FlashPlayhead m_oPlayhead;
    float m_fPlaySpeed = 1.0f;
    bool m_bOwnAnimation = true;
    std::string m_sClip;
    Core::StrongPtr<ClipEnd> m_pPendingEnd;

    // Every renderer alive, in the order they were made (an intrusive list: no allocation, no static
    // destructor to outlive).
    static FlashRenderer* s_pFirstAlive;
    static FlashRenderer* s_pLastAlive;
    FlashRenderer* m_pPreviousAlive = nullptr;
    FlashRenderer* m_pNextAlive = nullptr;

    // The renderers whose playhead moves or loops, also in the order they were made (by their serial), so
    // that the clips ending in one step call back in that order.
    static FlashRenderer* s_pFirstMoving;
    static FlashRenderer* s_pLastMoving;
    static unsigned long long s_uNextSerial;
    unsigned long long m_uSerial = s_uNextSerial++;
    bool m_bMoving = false;
    FlashRenderer* m_pPreviousMoving = nullptr;
    FlashRenderer* m_pNextMoving = nullptr;
};

} // namespace Corvane::Graphics
