#pragma once
// The one render entity that draws the skid marks of every wheel: each RcSkidMarks submits its ring every
// frame, and the renderer turns their active quads into one triangle list of at most 60000 vertices when
// the frame is rendered. Shared by all skid-mark components (they hold it and release it with the last
// of them); linked under the scene root. Main thread only.

#include "Common/Racing/Effects/SkidMarkQuad.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/RenderEntity.h"
#include "Corvane/Graphics/RenderableGeometry.h"

#include <cstdint>
#include <vector>

class RcSkidMarksRenderer : public Corvane::Graphics::RenderEntity
{
    CV_CLASS_RECORD(RcSkidMarksRenderer, Corvane::Graphics::RenderEntity);

public:
    static constexpr std::uint32_t VERTEX_CAPACITY = 60000;

    RcSkidMarksRenderer();

    // This ring of iCount quads, iActive of them active, is drawn at the next rendered frame with the alphas
    // they have at dClock on the ring's fade clock; a ring listed already only takes the new counts and
    // clock. The ring keeps its active count, so that a frame is sized without a scan of every ring.
    void Submit(const SkidMarkQuad* pQuads, int iCount, int iActive, double dClock = 0.0);
    // Where a ring's submission stands in the frame's list, kept by the ring's owner: a ring submitted with
    // its slot goes straight to its entry, or straight to the end of a list it cannot be in, instead of
    // searching the list. One slot per ring.
    struct SubmitSlot
    {
        std::uint32_t uList = 0; // the list the index is of (the renderer's count of lists spent)
        std::size_t uIndex = 0;
    };
    void Submit(const SkidMarkQuad* pQuads, int iCount, int iActive, double dClock, SubmitSlot& oSlot);
    // The ring is no longer drawn.
    void Remove(const SkidMarkQuad* pQuads);
    // Once per rendered frame (a new stamp): the vertices are those of the submissions, six per active
    // quad in submission and ring order while they fit, and the submissions are spent; drawn only when
    // there are some. The vertex buffer writes them when first read, from the rings as they are then (a
    // ring removed before is written before it goes).
    void PrepareForRender(std::uint32_t uFrameStamp) override;
    void SetMaterial(Corvane::Graphics::Material* pMaterial) override { m_pMaterial = pMaterial; }

    Corvane::Graphics::Material* GetMaterial() const { return m_pMaterial.Get(); }
    const Corvane::Graphics::RenderableGeometry& GetGeometry() const { return m_oGeometry; }
    std::size_t GetSubmissionCount() const { return m_vSubmissions.size(); }

private:
    struct Submission;
    // The ring's entry, listed at the end when it has none.
    Submission& FindOrAdd(const SkidMarkQuad* pQuads);
    std::uint32_t WriteVertices(Corvane::Graphics::VertexPositionColorUv* pVertices) const;
    std::uint32_t CountDrawnVertices() const;
    template <typename Visit> std::uint32_t ForEachDrawnQuad(Visit fnVisit) const;

    Corvane::Core::StrongPtr<Corvane::Graphics::Material> m_pMaterial;
    Corvane::Graphics::RenderableGeometry m_oGeometry;
    struct Submission
    {
        const SkidMarkQuad* pQuads;
        int iCount;    // quads of the ring drawn from
        int iActive;   // the active ones among them
        double dClock; // s: the ring's fade clock the alphas are read at
    };

    std::vector<Submission> m_vSubmissions; // in order
    std::vector<Submission> m_vDrawn;       // the last prepared frame's
    std::uint32_t m_uFrameStamp = 0;
    bool m_bPrepared = false; // a frame was prepared: m_uFrameStamp is its stamp
    // The submissions are a new list each time they are spent; a slot of another list is of no use.
    std::uint32_t m_uList = 1;
    // The list may hold a ring submitted without its slot: a slot's Submit searches.
    bool m_bUnplaced = false;
};
