#pragma once
// A named table of configuration records of one type T, read from one Lua configuration file: each table
// entry of the file's table becomes a record filed under the entry's key. The owning manager or component
// holds the factory and loads it when it is created; the records live as long as the factory.

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataCheckScope.h"
#include "Corvane/Core/DynamicStringEnum.h"
#include "Corvane/Core/LuaDataFile.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/StringIdAlphaLess.h"
#include "Platform/LuaPlus/LuaTableIterator.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

// T needs a default constructor giving every field its default, and
// bool Build(const LuaPlus::LuaObject& oValue, const Corvane::Core::StringId& oKey), which fills the record
// from its table and names it after the key. Build must keep no LuaObject: the file's Lua state is closed
// once the load returns.
template <class T> class QelFactory
{
public:
    QelFactory() : m_oEnum(m_vEntries) {}
    QelFactory(const QelFactory&) = delete;
    QelFactory& operator=(const QelFactory&) = delete;
    virtual ~QelFactory() { Clear(); }

    virtual bool Load(const std::string& sPath, const std::string& sTable, bool bWithNone)
    {
        return MorphLoadFromFile(sPath, sTable, bWithNone);
    }
    // Adds the records of the table sTable of the file at sPath (names already held keep their records) and
    // renumbers the enumeration. False when the file is missing, fails to run or has no such table.
    bool MorphLoadFromFile(const std::string& sPath, const std::string& sTable, bool bWithNone);
    void Clear();

    // The record of that name, or null.
    T* Find(const Corvane::Core::StringId& oName) const;
    // The record at that position in name order, or null past the last one.
    T* GetAt(std::size_t uIndex) const;
    std::size_t GetCount() const;
    // Calls fnVisit(name, record) for every record in name order.
    template <class F> void ForEachRecord(F&& fnVisit) const;

    // Entry n (1-based) is the n-th record in name order; with the "<NONE>" choice, entry 0 comes first.
    const Corvane::Core::DynamicStringEnum& GetEnumeration() const { return m_oEnum; }
    const std::string& GetTableName() const { return m_sTable; }
    const std::string& GetPath() const { return m_sPath; }

private:
    static constexpr const char* s_szNoneName = "<NONE>";

    void AddRecords(const LuaPlus::LuaObject& oTable);
    void RebuildEnumeration(bool bWithNone);

    std::vector<Corvane::Core::StringEnumerator> m_vEntries;
    Corvane::Core::DynamicStringEnum m_oEnum;
    std::string m_sTable;
    std::string m_sPath;
    // The "<NONE>" choice is filed with no record.
    std::map<Corvane::Core::StringId, std::unique_ptr<T>, Corvane::Core::StringIdAlphaLess> m_xRecords;
};

template <class T>
bool QelFactory<T>::MorphLoadFromFile(const std::string& sPath, const std::string& sTable, bool bWithNone)
{
    m_sPath = sPath;
    m_sTable = sTable;
    const auto ReadRecords = [this, &sTable](const LuaPlus::LuaObject& oRoot)
    {
        const LuaPlus::LuaObject obj = oRoot[sTable.c_str()];
        if (!CV_TEST(obj.IsTable()))
        {
            return false;
        }
        AddRecords(obj);
        return true;
    };
    if (Corvane::Core::LuaDataFile::ReadTable(Corvane::Core::VirtualPath(sPath), "tuning table",
                                              ReadRecords) != 0)
    {
        return false;
    }
    RebuildEnumeration(bWithNone);
    return true;
}

template <class T> void QelFactory<T>::AddRecords(const LuaPlus::LuaObject& oTable)
{
    for (LuaPlus::LuaTableIterator it(oTable); it; it.Next())
    {
        if (!it.GetValue().IsTable())
        {
            continue;
        }
        const Corvane::Core::StringId oKey(it.GetKey().GetString());
        const Corvane::Core::DataCheckScope oScope("record", oKey.c_str());
        auto pRecord = std::make_unique<T>();
        // A record whose Build failed is kept: Build has reported what was wrong with it.
        pRecord->Build(it.GetValue(), oKey);
        // A name already held keeps its first record; this one is destroyed with pRecord.
        m_xRecords.try_emplace(oKey, std::move(pRecord));
    }
}

template <class T> void QelFactory<T>::RebuildEnumeration(bool bWithNone)
{
    m_vEntries.clear();
    if (bWithNone)
    {
        const Corvane::Core::StringId oNone(s_szNoneName);
        m_xRecords.try_emplace(oNone);
        m_vEntries.push_back({0, 0, oNone, oNone});
    }
    int iValue = 0;
    ForEachRecord(
        [&](const Corvane::Core::StringId& oName, const T&)
        {
            ++iValue;
            m_vEntries.push_back({iValue, 0, oName, oName});
        });
}

template <class T> void QelFactory<T>::Clear()
{
    m_xRecords.clear();
    m_vEntries.clear();
}

template <class T> T* QelFactory<T>::Find(const Corvane::Core::StringId& oName) const
{
    const auto itRecord = m_xRecords.find(oName);
    return itRecord != m_xRecords.end() ? itRecord->second.get() : nullptr;
}

template <class T> T* QelFactory<T>::GetAt(std::size_t uIndex) const
{
    T* pFound = nullptr;
    std::size_t uPosition = 0;
    ForEachRecord(
        [&](const Corvane::Core::StringId&, T& oRecord)
        {
            if (uPosition++ == uIndex)
            {
                pFound = &oRecord;
            }
        });
    return pFound;
}

template <class T> std::size_t QelFactory<T>::GetCount() const
{
    std::size_t uCount = 0;
    ForEachRecord([&](const Corvane::Core::StringId&, const T&) { ++uCount; });
    return uCount;
}

// The "<NONE>" choice has no record and is never visited.
template <class T> template <class F> void QelFactory<T>::ForEachRecord(F&& fnVisit) const
{
    for (const auto& [oName, pRecord] : m_xRecords)
    {
        if (pRecord != nullptr)
        {
            fnVisit(oName, *pRecord);
        }
    }
}
