#pragma once
// The keyed text table: the player-facing texts the code asks for by key.

#include <string>
#include <string_view>
#include <vector>

#include "core/RecordMembers.h"

namespace Vexalo::Data {

// The texts of the built-in text "Const", read once when the single instance is made.
class Const {
public:
    // The name of the built-in text the table is read from.
    static constexpr const char* RESOURCE_NAME = "Const";

    // One keyed text.
    class ConstData {
    public:
        // The key code asks for.
        std::string Key;
        // The text, some of them formats with numbered placeholders.
        std::string Value;

        // The members of the table's rows.
        static const OstrelGameCore::Static::RecordMembers<ConstData>& Members();
    };

    // The table, read on first use and kept until the process state is torn down.
    static Const& Instance();

    // The text of the first entry whose key is exactly `key`; the empty text, after an error in the log,
    // when there is none.
    std::string GetConstString(std::string_view key) const;

    // Every entry in table order.
    const std::vector<ConstData>& Datas() const { return m_datas; }

    // Reads the table through the resource cache; a missing or unreadable table is logged and left empty.
    Const();

private:
    // The entries in table order.
    std::vector<ConstData> m_datas;
};

}  // namespace Vexalo::Data
