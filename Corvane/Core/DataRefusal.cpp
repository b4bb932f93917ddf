/*
 * Holds one text in a static made on first use; each Note replaces the one before, and Clear
 * empties it.
 */
#include "Corvane/Core/DataRefusal.h"

namespace Corvane::Core
{

namespace
{

std::string& Last()
{
    static std::string s_sLast;
    return s_sLast;
}

} // namespace

void DataRefusal::Note(const std::string& sFile, const std::string& sWhat)
{
    Last() = sFile + ": " + sWhat;
}

const std::string& DataRefusal::GetLast()
{
    return Last();
}

void DataRefusal::Clear()
{
    Last().clear();
}

} // namespace Corvane::Core
