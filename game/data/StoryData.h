#pragma once
// One story of a character, table "StoryData".

#include <string>

#include "core/IGameData.h"
#include "core/RecordMembers.h"

namespace Vexalo::Data {

// One story of a character; the members are the keys of the table file.
class StoryData : public OstrelGameCore::Interface::IGameData {
public:
    // Names the table file when it is read from the data folder.
    static constexpr const char* TYPE_NAME = "Vexalo.Data.StoryData";

    // Identifier named in a character's story list.
    int ID = 0;
    // Caption of the story's button on the character page.
    std::string ButtonText;
    // The story's text, shown once the story is open.
    std::string Content;

    // The row's identifier, for look-ups by id.
    int GetID() const override { return ID; }
    // The members read from the table, in table order.
    static const OstrelGameCore::Static::RecordMembers<StoryData>& Members();
};

}  // namespace Vexalo::Data
