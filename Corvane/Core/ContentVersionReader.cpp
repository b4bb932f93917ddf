/*
 * Reads the version number that opens a chunk and leaves judging it to the caller, through
 * GetVersion.
 */
#include "Corvane/Core/ContentVersionReader.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/VirtualFile.h"

namespace Corvane::Core
{

int ContentVersionReader::Read(VirtualFile& oFile)
{
    const bool bRead = oFile.Read32u(m_uVersion) == CV_OK;
    return CV_TEST(bRead) ? CV_OK : CV_E_FAILED;
}

} // namespace Corvane::Core
