#pragma once
// A file name in the engine's virtual file system: "ROOT:/folder/file.ext" with a root such as
// "DATA:" or "Tuning:". Roots and names are matched without regard to case; "/" and "\" both separate.

#include <string>
#include <string_view>

namespace Corvane::Core
{

class VirtualPath
{
public:
    VirtualPath() = default;
    VirtualPath(std::string_view sPath) : m_sPath(sPath) {}
    VirtualPath(const char* szPath) : m_sPath(szPath ? szPath : "") {}

    const std::string& GetString() const { return m_sPath; }
    const char* c_str() const { return m_sPath.c_str(); }
    bool IsEmpty() const { return m_sPath.empty(); }

    // Root name without the colon, upper-cased ("DATA", "TUNING"); empty when the path has no root.
    std::string GetRoot() const;
    // The part after "ROOT:", with "\" turned into "/" and leading separators removed.
    std::string GetRelative() const;

private:
    std::string m_sPath;
};

} // namespace Corvane::Core
