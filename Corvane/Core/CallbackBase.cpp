/*
 * Gives the callback base's virtual destructor its single out-of-line definition.
 */
#include "Corvane/Core/CallbackBase.h"

namespace Corvane::Core
{

CallbackBase::~CallbackBase() = default;

} // namespace Corvane::Core
