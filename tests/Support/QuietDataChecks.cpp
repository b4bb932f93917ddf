/*
 * Keeps failed data checks quiet while an instance lives, with the report list emptied at both
 * ends.
 */
#include "tests/Support/QuietDataChecks.h"

#include "Corvane/Core/DataCheck.h"

namespace Corvane::Core::Testing
{

QuietDataChecks::QuietDataChecks()
{
    DataCheck::SetLogToStderr(false);
    DataCheck::ClearReports();
}

QuietDataChecks::~QuietDataChecks()
{
    DataCheck::ClearReports();
    DataCheck::SetLogToStderr(true);
}

} // namespace Corvane::Core::Testing
