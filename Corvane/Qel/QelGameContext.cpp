#include "Corvane/Qel/QelGameContext.h"

namespace Corvane
{

QelGameContext& QelGameContext::GetInstance()
{
    static QelGameContext s_oContext;
    return s_oContext;
}

} // namespace Corvane
