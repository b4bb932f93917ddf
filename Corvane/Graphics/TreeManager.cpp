#include "Corvane/Graphics/TreeManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"

namespace Corvane::Graphics
{

int TreeManager::Create(std::uint32_t uForestCount)
{
    return CV_TEST(uForestCount > 0) ? CV_OK : CV_E_FAILED;
}

} // namespace Corvane::Graphics
