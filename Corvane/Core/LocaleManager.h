#pragma once
// Localised texts by key index. The game hands over its key table (SetStringIds); a key's index in that
// table is its text id. Texts come from a ".CLOC" file: UTF-8 lines "KEY = text"; '#' starts a comment
// line; "\n" in a text is a line break. Placeholders "%1".."%9" are filled by position from the caller's
// arguments; the arguments themselves are never read as a format.

#include "Corvane/Core/StringId.h"
#include "Corvane/Core/VirtualPath.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Corvane::Core
{

class LocaleManager
{
public:
    // The text id of no text: its text is empty.
    static constexpr int s_iEmptyTextId = -1;

    static LocaleManager& GetInstance();

    // Loads the texts of one language; returns CV_OK, CV_E_MISSING when the file is missing or CV_E_FAILED
    // when it cannot be read (said on stderr; the texts loaded before stay). A line without a key is reported
    // and skipped.
    int LoadText(const VirtualPath& oPath, const char* szLanguage, bool bReplace);
    // The key table, ended by an empty StringId.
    void SetStringIds(const StringId* pKeys);

    // The text of a key index; an empty text for an unknown index or a key without text.
    const std::u16string& GetString16(int iId) const;
    // The index of a key name in the key table, or s_iEmptyTextId.
    int GetLocaId(const StringId& oKey) const;
    // The text of a key index with "%1".."%9" replaced by the given texts.
    std::u16string PrintString16(int iId, const std::vector<std::u16string>& oArguments) const;

    const std::string& GetLanguage() const { return m_sLanguage; }

private:
    LocaleManager() = default;
    // Texts by id follow the key table and the loaded texts; rebuilt when either changes.
    void RebuildTextById();

    std::string m_sLanguage;
    std::vector<StringId> m_oKeys;
    std::unordered_map<StringId, int> m_oKeyIndex;
    std::unordered_map<StringId, std::u16string> m_oTextByKey;
    std::vector<std::u16string> m_oTextById;
};

} // namespace Corvane::Core
