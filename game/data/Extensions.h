#pragma once
// Small text helpers of the game: the names put into message texts and the lists packed into table texts.

#include <string>
#include <string_view>
#include <vector>

namespace Vexalo {

namespace Data {
class CharacterData;
}

// Text helpers; all static.
class Extensions {
public:
    // The body of a message with the current run's names put in: "%channel%" becomes the profile's channel
    // name (escaped, so markup in the name is shown as typed), then "%char%" the run character's name.
    // Outside a run the text is returned as written.
    static std::string ReplaceSynonym(const std::string& content);

    // The substitution itself: every "%channel%" becomes `channelName`, then, when `character` is given,
    // every "%char%" (including those the channel name brought in) becomes its Name.
    static std::string ReplaceSynonym(const std::string& content, const std::string& channelName,
                                      const Data::CharacterData* character);

    // Every occurrence of `from` in `text` replaced by `to`, left to right, without rescanning what was put in.
    static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

    // The pieces of a table text that packs a list with '$' between items, empty pieces included
    // ("a$$b" gives "a", "", "b"; the empty text gives one empty piece).
    static std::vector<std::string> SplitList(std::string_view text);
};

}  // namespace Vexalo
