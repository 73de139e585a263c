/*
 * Fills names into message texts and cuts packed table texts into pieces. The one-argument
 * ReplaceSynonym gathers the names from the current run and the profile, then hands over to the
 * other overload, which needs no game state and does its work through ReplaceAll.
 */
#include "game/data/Extensions.h"

#include "engine/TextMarkup.h"
#include "game/data/CharacterData.h"
#include "game/data/PlayerManager.h"
#include "game/run/GameManager.h"

namespace Vexalo {

std::string Extensions::ReplaceSynonym(const std::string& content) {
    const Manager::GameManager* manager = Manager::GameManager::Existing();
    const Data::PlayerData* player = Manager::PlayerManager::Instance().Player();
    // Without a run or a profile there are no names to put in, so the placeholders stay in the
    // returned text.
    if (manager == nullptr || manager->CurrentGame() == nullptr || player == nullptr) return content;
    // Message bodies are markup and the channel's name is what the player typed: it goes in as plain text.
    return ReplaceSynonym(content, Engine::TextMarkup::Escape(player->ChannelName), manager->CurrentCharacter());
}

std::string Extensions::ReplaceSynonym(const std::string& content, const std::string& channelName,
                                       const Data::CharacterData* character) {
    std::string replaced = ReplaceAll(content, "%channel%", channelName);
    if (character != nullptr) {
        replaced = ReplaceAll(replaced, "%char%", character->Name);
    }
    return replaced;
}

std::string Extensions::ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty search text is found at every position without moving the search on, so the loop
    // below would not end.
    if (from.empty()) {
        return std::string(text);
    }
    std::string result;
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, start)) {
        result.append(text.substr(start, found - start));
        result.append(to);
        // The search goes on behind the match, so matches don't overlap: replacing "aa" in "aaa"
        // by "b" gives "ba".
        start = found + from.size();
    }
    result.append(text.substr(start));
    return result;
}

std::vector<std::string> Extensions::SplitList(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t found = text.find('$'); found != std::string_view::npos; found = text.find('$', start)) {
        pieces.emplace_back(text.substr(start, found - start));
        start = found + 1;
    }
    // The rest after the last '$' is a piece even when empty: "a$" gives "a" and "".
    pieces.emplace_back(text.substr(start));
    return pieces;
}

}  // namespace Vexalo
