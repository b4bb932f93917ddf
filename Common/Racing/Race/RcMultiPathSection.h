#pragma once
// One section of the race's progress path: a path whose children are its points, the sections that lead
// into its first point and those that continue from its last, and, while its progress path runs, its
// snapshot and its tail (the longest way from its last point to the end of the lap). On a child of the
// progress path's actor, owned by it; no frame slot. The progress path builds and deletes the snapshot.

#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/ComponentRef.h"

#include <memory>

class FastPath;
class FastValuePath;
class RcMultiPath;
struct PathCursor;

class RcMultiPathSection : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcMultiPathSection, Corvane::GameServices::Component);

public:
    using SectionList = Corvane::GameServices::ComponentRefVector<RcMultiPathSection>;

    RcMultiPathSection(Corvane::GameServices::Actor& oOwner,
                       const Corvane::GameServices::CreationDesc& oDesc);
    ~RcMultiPathSection() override;

    // The snapshot of the section's points (a value path when bValuePath), with no tail yet; the section
    // then belongs to oMultiPath.
    void BuildPath(RcMultiPath& oMultiPath, bool bValuePath);
    void DeletePath();
    // Null until built.
    const FastPath* GetPath() const { return m_pPath.get(); }
    // Null unless built as a value path.
    const FastValuePath* GetValuePath() const { return m_pValuePath; }
    int GetPointCount() const;
    RcMultiPath* GetMultiPath() const { return m_pMultiPath; }

    // m from the section's last point to the end of the lap.
    float GetTailLength() const { return m_fTailLength; }
    void SetTailLength(float fLength) { m_fTailLength = fLength; }
    // m from the cursor (on this section) to the end of the lap.
    float GetDistanceToLapEnd(const PathCursor& oCursor) const;
    // Minus that distance: higher is further ahead.
    float GetProgress(const PathCursor& oCursor) const { return -GetDistanceToLapEnd(oCursor); }

    const SectionList& GetSectionsBefore() const { return m_oSectionsBefore; }
    const SectionList& GetSectionsAfter() const { return m_oSectionsAfter; }

private:
    SectionList m_oSectionsBefore; // sections whose last point leads into the first one
    SectionList m_oSectionsAfter;  // sections that continue from the last point
    std::unique_ptr<FastPath> m_pPath;
    const FastValuePath* m_pValuePath = nullptr; // m_pPath, when it is a value path
    RcMultiPath* m_pMultiPath = nullptr;
    float m_fTailLength = 0.0f;
};
