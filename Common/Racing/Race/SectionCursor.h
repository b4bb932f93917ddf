#pragma once
// A racer's place on the race's progress path: a cursor on one section's path and the section it lies on.
// A plain value kept in the racer's statistics and written by the progress path; the section is not owned.
// The none cursor has no section.

#include "Common/Racing/Path/PathCursor.h"

class RcMultiPathSection;

struct SectionCursor : PathCursor
{
    RcMultiPathSection* m_pSection = nullptr;
};
