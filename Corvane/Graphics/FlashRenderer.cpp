/*
 * Plays clips of a movie resource on a HUD node and runs a callback when a play arrives. The play
 * methods turn labels into frames, set the playhead and go through StartPlay, which replaces the
 * waiting callback and updates the shared list of moving renderers. UpdateAll walks only that
 * list, first advancing the playheads, then running the callbacks of the plays that arrived.
 * Create must come before a play, since labels are looked up in the resource it takes; it also
 * builds child nodes for the movie's symbols.
 */
#include "Corvane/Graphics/FlashRenderer.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/HudTextLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace Corvane::Graphics
{

// The callback of one play. The renderer and the frame step share it: a clip that ended hands it to the
// step, and until the step runs it a new play or a Stop can still cancel it.
struct FlashRenderer::ClipEnd : public Core::Intrusive
{
    explicit ClipEnd(Callback pCallback) : m_pCallback(std::move(pCallback)) {}

    // Empties the callback, so that it runs at most once and a callback holding its owner frees it.
    Callback Take() { return std::exchange(m_pCallback, nullptr); }

    Callback m_pCallback;
};

FlashRenderer* FlashRenderer::s_pFirstAlive = nullptr;
FlashRenderer* FlashRenderer::s_pLastAlive = nullptr;
FlashRenderer* FlashRenderer::s_pFirstMoving = nullptr;
FlashRenderer* FlashRenderer::s_pLastMoving = nullptr;
unsigned long long FlashRenderer::s_uNextSerial = 0;

namespace
{

void ReportMissingLabel(const FlashResource* pMovie, std::string_view sLabel)
{
    std::fprintf(stderr, "flash %s: no clip label '%.*s'\n", pMovie ? pMovie->GetName().c_str() : "(none)",
                 static_cast<int>(sLabel.size()), sLabel.data());
}

} // namespace

// Each renderer links itself at the end of the list of renderers alive; the link to patch is the neighbour's,
// or the list's own end when there is no neighbour.
FlashRenderer::FlashRenderer()
{
    m_pPreviousAlive = s_pLastAlive;
    (s_pLastAlive ? s_pLastAlive->m_pNextAlive : s_pFirstAlive) = this;
    s_pLastAlive = this;
}

FlashRenderer::~FlashRenderer()
{
    // The frame step may still hold this ClipEnd, so it is emptied and not just released;
    // otherwise the callback could run after its renderer is gone.
    DropPendingCallback();
    // Left linked, the next UpdateAll would follow a pointer to a dead renderer.
    UnlinkMoving();
    (m_pPreviousAlive ? m_pPreviousAlive->m_pNextAlive : s_pFirstAlive) = m_pNextAlive;
    (m_pNextAlive ? m_pNextAlive->m_pPreviousAlive : s_pLastAlive) = m_pPreviousAlive;
}

int FlashRenderer::Create(const HudNodeDesc& oDesc)
{
    if (!CV_TEST(oDesc.m_pFlashResource))
    {
        return CV_E_FAILED;
    }
    HudNode::Create(oDesc);
    // On a repeated Create, the earlier play's callback and the earlier movie's symbols go before
    // the new resource comes in.
    DropPendingCallback();
    DropSymbols();
    m_pResource = oDesc.m_pFlashResource;
    m_oPlayhead = FlashPlayhead();
    // A fresh playhead is paused, so this takes a renderer that was moving off the list.
    UpdateMoving();
    m_sClip.clear();
    BuildSymbols();
    return 0;
}

HudNode* FlashRenderer::GetSymbol(std::string_view sName) const
{
    for (const auto& pSymbol : m_vSymbols)
    {
        if (pSymbol->GetName().GetString() == sName)
        {
            return pSymbol.Get();
        }
    }
    return nullptr;
}

void FlashRenderer::AutoPlay(std::string_view sLabel, Callback pCallback, bool)
{
    PlayThenPause(sLabel, "", std::move(pCallback));
}

void FlashRenderer::PlayThenPause(std::string_view sFrom, std::string_view sTo, Callback pCallback, bool)
{
    // A label before sFrom is played to backwards, as a button returns from "over" to "idle".
    const double dFrom = FindFrame(sFrom, false);
    // The -1 for an empty sTo keeps the backward case out. With sFrom at frame 30 and sTo at 10
    // the target is 10 and the playhead runs down; with sTo at 50, or a label missing,
    // FindPlayTarget decides.
    const double dBack = sTo.empty() ? -1.0 : FindFrame(sTo, false);
    const double dTarget = dFrom >= 0.0 && dBack >= 0.0 && dBack < dFrom ? dBack : FindPlayTarget(sFrom, sTo);
    // Refused before anything changes, so the clip now playing and its callback go on.
    if (dTarget < 0.0)
    {
        return;
    }
    m_oPlayhead.JumpTo(FindFrame(sFrom, false));
    m_oPlayhead.MoveTo(dTarget, FlashPlayhead::E_END_PAUSE, false);
    StartPlay(sFrom, std::move(pCallback));
    if (sTo.empty())
    {
        LogPlay("play", {sFrom});
    }
    else
    {
        LogPlay("play", {sFrom, sTo});
    }
}

// Forward only, unlike PlayThenPause: FindPlayTarget refuses an sTo that lies before sFrom.
void FlashRenderer::PlayThenStop(std::string_view sFrom, std::string_view sTo, Callback pCallback, bool)
{
    const double dTarget = FindPlayTarget(sFrom, sTo);
    if (dTarget < 0.0)
    {
        return;
    }
    m_oPlayhead.JumpTo(FindFrame(sFrom, false));
    m_oPlayhead.MoveTo(dTarget, FlashPlayhead::E_END_STOP, false);
    StartPlay(sFrom, std::move(pCallback));
    LogPlay("playstop", {sFrom, sTo});
}

void FlashRenderer::PlayThenLoop(std::string_view sFrom, std::string_view sLoop, std::string_view sTo,
                                 Callback pCallback, bool)
{
    // With sFrom at frame 0, sLoop at 20 and sTo at 50, it plays 0 to 20 once, then repeats 20 to
    // 50. The callback belongs to reaching 20, since Advance answers true on arrival and not on
    // each round.
    const double dLoopStart = FindPlayTarget(sFrom, sLoop);
    const double dLoopEnd = dLoopStart < 0.0 ? -1.0 : FindPlayTarget(sLoop, sTo);
    if (dLoopEnd < 0.0)
    {
        return;
    }
    m_oPlayhead.JumpTo(FindFrame(sFrom, false));
    m_oPlayhead.SetLoop(dLoopStart, dLoopEnd);
    m_oPlayhead.MoveTo(dLoopStart, FlashPlayhead::E_END_LOOP, false);
    StartPlay(sFrom, std::move(pCallback));
    LogPlay("playloop", {sFrom, sLoop, sTo});
}

void FlashRenderer::Stop()
{
    // Comes before the state test, so a clip that ended earlier in this frame step loses its
    // callback too, though its playhead has already stopped.
    DropPendingCallback();
    if (m_oPlayhead.GetState() != FlashPlayhead::E_STATE_STOPPED)
    {
        m_oPlayhead.Stop();
        UpdateMoving();
        LogPlay("stop", {});
    }
}

void FlashRenderer::SmoothStop(std::string_view sLabel, Callback pCallback)
{
    const double dTarget = FindFrame(sLabel, false);
    if (!CV_TEST(dTarget >= 0.0))
    {
        ReportMissingLabel(m_pResource.Get(), sLabel);
        return;
    }
    // No JumpTo here: the move starts from whatever frame is current and may run either way.
    m_oPlayhead.MoveTo(dTarget, FlashPlayhead::E_END_STOP, true);
    StartPlay(sLabel, std::move(pCallback));
    LogPlay("smoothstop", {sLabel});
}

void FlashRenderer::SmoothGoto(std::string_view sLabel, Callback pCallback)
{
    const double dTarget = FindFrame(sLabel, false);
    if (!CV_TEST(dTarget >= 0.0))
    {
        ReportMissingLabel(m_pResource.Get(), sLabel);
        return;
    }
    m_oPlayhead.MoveTo(dTarget, FlashPlayhead::E_END_PAUSE, true);
    StartPlay(sLabel, std::move(pCallback));
    LogPlay("smoothgoto", {sLabel});
}

void FlashRenderer::SmoothGoto(int iFrame, Callback pCallback)
{
    if (!CV_TEST(m_pResource && iFrame >= 0 && iFrame <= m_pResource->GetFrameCount()))
    {
        return;
    }
    m_oPlayhead.MoveTo(iFrame, FlashPlayhead::E_END_PAUSE, true);
    std::string sClip = "#";
    sClip += std::to_string(iFrame);
    StartPlay(sClip, std::move(pCallback));
    LogPlay("smoothgoto", {sClip});
}

void FlashRenderer::SetClock(float fClock)
{
    if (!CV_TEST(m_pResource && std::isfinite(fClock)))
    {
        return;
    }
    // Maps 0..1 onto the whole movie: 0.25 of 40 frames pauses at frame 10, and values outside are
    // held to the ends.
    m_oPlayhead.PauseAt(std::clamp(static_cast<double>(fClock), 0.0, 1.0) * m_pResource->GetFrameCount());
    StartPlay("", nullptr);
}

void FlashRenderer::SetPlaySpeed(float fSpeed)
{
    if (!CV_TEST(std::isfinite(fSpeed) && fSpeed >= 0.0f))
    {
        return;
    }
    m_fPlaySpeed = fSpeed;
}

unsigned FlashRenderer::GetStateFlags() const
{
    const FlashPlayhead::E_STATE eState = m_oPlayhead.GetState();
    // The flags overlap: a paused playhead has all three, a clip being played or looping has at
    // rest and playing, a smooth move only playing, a stopped one only at rest.
    unsigned uFlags = m_oPlayhead.IsSmooth() ? 0u : E_FLASH_STATE_AT_REST;
    if (eState != FlashPlayhead::E_STATE_STOPPED)
    {
        uFlags |= E_FLASH_STATE_PLAYING;
    }
    if (eState == FlashPlayhead::E_STATE_PAUSED)
    {
        uFlags |= E_FLASH_STATE_PAUSED;
    }
    return uFlags;
}

void FlashRenderer::UpdateAll(float fElapsedSeconds)
{
    if (!CV_TEST(std::isfinite(fElapsedSeconds) && fElapsedSeconds >= 0.0f))
    {
        return;
    }
    // First every playhead moves, so that no callback runs in the middle of the walk over the renderers.
    std::vector<Core::StrongPtr<ClipEnd>> vEnded;
    FlashRenderer* pNext = nullptr;
    for (FlashRenderer* pRenderer = s_pFirstMoving; pRenderer != nullptr; pRenderer = pNext)
    {
        // Read before UpdateMoving, which clears the link when this renderer comes to rest.
        pNext = pRenderer->m_pNextMoving;
        const double dFrames = fElapsedSeconds * FlashResource::s_dFramesPerSecond * pRenderer->m_fPlaySpeed;
        if (pRenderer->m_oPlayhead.Advance(dFrames) && pRenderer->m_pPendingEnd)
        {
            // Shared, not moved out: through its own pointer the renderer can still cancel the
            // callback when an earlier one of this step stops it or starts a new play.
            vEnded.push_back(pRenderer->m_pPendingEnd);
        }
        pRenderer->UpdateMoving();
    }
    for (const auto& pEnded : vEnded)
    {
        // Taken before the call, so the callback can start a new play on the same renderer and is
        // not run twice. Null when an earlier callback cancelled this one.
        const Callback pCallback = pEnded->Take();
        if (pCallback)
        {
            pCallback->Call();
        }
    }
}

void FlashRenderer::AppendDumpState(std::string& sLine) const
{
    // Indexed by FlashPlayhead::E_STATE, so the order must match that enum.
    static const char* const s_aszStates[] = {"stopped", "playing", "paused", "looping"};
    // A symbol's movie goes by the symbol's name; another movie says what the node shows.
    if (m_pResource && m_pResource->GetName() != GetName().GetString())
    {
        sLine += " movie=";
        Core::GuiLog::AppendQuoted(sLine, m_pResource->GetName());
    }
    if (m_fPlaySpeed != 1.0f)
    {
        AppendNumber(sLine, "speed", m_fPlaySpeed);
    }
    sLine += " clip=";
    Core::GuiLog::AppendQuoted(sLine, m_sClip);
    sLine += " state=";
    sLine += m_oPlayhead.IsSmooth() ? "moving" : s_aszStates[m_oPlayhead.GetState()];
    char szFrame[32];
    std::snprintf(szFrame, sizeof(szFrame), " frame=%.2f", m_oPlayhead.GetFrame());
    sLine += szFrame;
    if (!m_bOwnAnimation)
    {
        sLine += " anim=0";
    }
}

const FlashResource::Clip* FlashRenderer::FindClip(std::string_view sLabel) const
{
    return m_pResource ? m_pResource->FindClip(sLabel) : nullptr;
}

// A clip that starts at frame 20 with 10 frames gives 20, or 30 for its end. -1 stands for a
// missing label or no movie, and callers test for it.
double FlashRenderer::FindFrame(std::string_view sLabel, bool bEndOfClip) const
{
    const FlashResource::Clip* pClip = FindClip(sLabel);
    if (pClip == nullptr)
    {
        return -1.0;
    }
    return pClip->m_iFirstFrame + (bEndOfClip ? pClip->m_iFrameCount : 0);
}

// Where a play from sFrom to sTo ends: the first frame of sTo, or the end of the sFrom clip for an empty sTo.
// -1 (reported) when a label is missing or sTo lies before sFrom.
double FlashRenderer::FindPlayTarget(std::string_view sFrom, std::string_view sTo) const
{
    const double dFrom = FindFrame(sFrom, false);
    const double dTarget = sTo.empty() ? FindFrame(sFrom, true) : FindFrame(sTo, false);
    if (!CV_TEST(dFrom >= 0.0 && dTarget >= dFrom))
    {
        ReportMissingLabel(m_pResource.Get(), dFrom < 0.0 ? sFrom : sTo);
        return -1.0;
    }
    return dTarget;
}

// Called once the playhead has its new state, because UpdateMoving reads it. The earlier play's
// callback is dropped without being run, and a hidden renderer is shown.
void FlashRenderer::StartPlay(std::string_view sClip, Callback pCallback)
{
    DropPendingCallback();
    if (pCallback)
    {
        m_pPendingEnd.Reset(new ClipEnd(std::move(pCallback)));
    }
    m_sClip = sClip;
    UpdateMoving();
    SetVisible(true);
}

void FlashRenderer::LogPlay(std::string_view sKind, std::initializer_list<std::string_view> oLabels) const
{
    if (!Core::GuiLog::IsOn())
    {
        return;
    }
    std::string sFields = Core::GuiLog::Quoted(GetPath());
    for (const std::string_view sLabel : oLabels)
    {
        sFields += ' ';
        Core::GuiLog::AppendQuoted(sFields, sLabel);
    }
    Core::GuiLog::GetInstance().Add(sKind, sFields);
}

void FlashRenderer::DropPendingCallback()
{
    if (m_pPendingEnd)
    {
        // Emptying it also reaches the reference UpdateAll may hold for this step; a Reset alone
        // would leave that callback able to run.
        m_pPendingEnd->Take();
        m_pPendingEnd.Reset();
    }
}

// Must follow a change of the playhead's state, or UpdateAll would skip a playing renderer or keep
// visiting a resting one.
void FlashRenderer::UpdateMoving()
{
    const FlashPlayhead::E_STATE eState = m_oPlayhead.GetState();
    const bool bMoving = eState == FlashPlayhead::E_STATE_MOVING || eState == FlashPlayhead::E_STATE_LOOPING;
    if (bMoving && !m_bMoving)
    {
        LinkMoving();
    }
    else if (!bMoving)
    {
        UnlinkMoving();
    }
}

// A renderer joins after the last moving one made before it; plays start seldom and few renderers move at
// once, so the walk back is short.
void FlashRenderer::LinkMoving()
{
    FlashRenderer* pBefore = s_pLastMoving;
    // With serials 2, 5 and 9 moving, 7 passes 9, stops at 5 and goes between them.
    while (pBefore != nullptr && pBefore->m_uSerial > m_uSerial)
    {
        pBefore = pBefore->m_pPreviousMoving;
    }
    FlashRenderer*& pAfterLink = pBefore ? pBefore->m_pNextMoving : s_pFirstMoving;
    m_pPreviousMoving = pBefore;
    m_pNextMoving = pAfterLink;
    (m_pNextMoving ? m_pNextMoving->m_pPreviousMoving : s_pLastMoving) = this;
    pAfterLink = this;
    m_bMoving = true;
}

void FlashRenderer::UnlinkMoving()
{
    // For a renderer not on the list both neighbours are null, and patching the list's ends with
    // them would empty it for the others.
    if (!m_bMoving)
    {
        return;
    }
    (m_pPreviousMoving ? m_pPreviousMoving->m_pNextMoving : s_pFirstMoving) = m_pNextMoving;
    (m_pNextMoving ? m_pNextMoving->m_pPreviousMoving : s_pLastMoving) = m_pPreviousMoving;
    m_pPreviousMoving = m_pNextMoving = nullptr;
    m_bMoving = false;
}

void FlashRenderer::BuildSymbols()
{
    for (const FlashResource::Symbol& oSymbol : m_pResource->GetSymbols())
    {
        HudNodeDesc oDesc;
        oDesc.m_oName = oSymbol.m_oName;
        oDesc.m_bVisible = oSymbol.m_bVisible;
        oDesc.m_pFlashResource = oSymbol.m_pMovie;
        oDesc.m_sText = oSymbol.m_sText;
        oDesc.m_pFont = oSymbol.m_pFont;
        oDesc.m_fTextScale = oSymbol.m_fFontSize;
        if (oSymbol.m_bHasRect)
        {
            oDesc.m_vPosition = Math::Vector2(oSymbol.m_vRect.x, oSymbol.m_vRect.y);
            oDesc.m_vSize = Math::Vector2(oSymbol.m_vRect.z, oSymbol.m_vRect.w);
            oDesc.m_iPositionSpace = oDesc.m_iSizeSpace = 1;
            oDesc.m_iPivot = oDesc.m_iParentPivot = 0;
        }
        Core::StrongPtr<HudNode> pNode;
        if (oSymbol.m_eKind == FlashResource::E_SYMBOL_MOVIE)
        {
            pNode.Reset(new FlashRenderer());
        }
        else
        {
            pNode.Reset(new HudTextLabel());
        }
        // For a movie symbol this builds its own symbols in turn, so nested movies become a tree
        // of nodes.
        pNode->Create(oDesc);
        AddNode(pNode.Get());
        m_vSymbols.push_back(pNode);
    }
}

void FlashRenderer::DropSymbols()
{
    for (const auto& pSymbol : m_vSymbols)
    {
        // A symbol moved under another parent since then stays there; only this renderer's
        // reference to it goes.
        if (pSymbol->GetParent() == this)
        {
            pSymbol->Unlink();
        }
    }
    m_vSymbols.clear();
}

} // namespace Corvane::Graphics
