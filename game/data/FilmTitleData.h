#pragma once
// A possible film title, table "FilmTitleData".

#include <string>

#include "core/IGameData.h"
#include "core/RecordMembers.h"

namespace Vexalo::Data {

// A possible film title; the members are the keys of the table file.
class FilmTitleData : public OstrelGameCore::Interface::IGameData {
public:
    // Names the table file when it is read from the data folder.
    static constexpr const char* TYPE_NAME = "Vexalo.Data.FilmTitleData";

    // Row identifier.
    int ID = 0;
    // Film type the title belongs to.
    std::string Type;
    // The title given to a new film of that type.
    std::string Title;

    // The row's identifier, for look-ups by id.
    int GetID() const override { return ID; }
    // The members read from the table, in table order.
    static const OstrelGameCore::Static::RecordMembers<FilmTitleData>& Members();
};

}  // namespace Vexalo::Data
