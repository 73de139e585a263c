/*
 * Turns marked-up text into runs of one style, and escapes plain text so that it survives the
 * trip. Parse has Tokenize slice the source into literals and tags, then MatchTags link the tags
 * by index, and last walks the tokens with a list of the tags in force. Tokens are views into the
 * source, which must stay alive during the pass; the runs own their strings.
 */
#include "engine/TextMarkup.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/ColorUtility.h"

namespace Engine {

namespace {

// What a piece of the source is.
enum class TokenKind { Literal, Bold, Italic, Color };

// A piece of the source: plain text, or a tag that may turn out to be markup.
struct Token {
    TokenKind Kind = TokenKind::Literal;
    bool Closer = false;
    std::string_view Source;
    // Set only by a colour opener; a closer leaves it unused.
    Engine::Color Value;
    // The index of the tag that pairs with this one, once matched; unmatched tags are shown as text.
    std::size_t Partner = NONE;

    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
};

// Reads the inside of "<...>" as one of the known tags.
bool ReadTag(std::string_view inside, Token& token) {
    const bool closer = !inside.empty() && inside.front() == '/';
    if (closer) inside.remove_prefix(1);
    token.Closer = closer;
    if (inside == "b") {
        token.Kind = TokenKind::Bold;
        return true;
    }
    if (inside == "i") {
        token.Kind = TokenKind::Italic;
        return true;
    }
    if (closer) {
        token.Kind = TokenKind::Color;
        return inside == "color";
    }
    constexpr std::string_view PREFIX = "color=";
    // substr shortens itself at the end of the view, so a tag shorter than the prefix compares
    // unequal and does not throw.
    if (inside.substr(0, PREFIX.size()) != PREFIX) return false;
    std::string_view value = inside.substr(PREFIX.size());
    // Quoted values are accepted too: <color="red">.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    token.Kind = TokenKind::Color;
    return ColorUtility::TryParseHtmlString(value, token.Value);
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t literalStart = 0;
    auto flushLiteral = [&](std::size_t end) {
        // Nothing lies between two adjoining tags, so no empty literal is made.
        if (end <= literalStart) return;
        Token literal;
        literal.Source = text.substr(literalStart, end - literalStart);
        tokens.push_back(literal);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        const std::size_t close = text.find('>', i + 1);
        // With no '>' ahead no later tag can close either, so the rest goes out as one literal.
        if (close == std::string_view::npos) break;
        Token tag;
        // A failed read moves on by one character only, so in "<<b>" the first '<' stays text and
        // the <b> after it is still found.
        if (!ReadTag(text.substr(i + 1, close - i - 1), tag)) continue;
        flushLiteral(i);
        tag.Source = text.substr(i, close - i + 1);
        tokens.push_back(tag);
        literalStart = close + 1;
        // Leaves i on the '>', which the loop's own step then passes.
        i = close;
    }
    flushLiteral(text.size());
    return tokens;
}

// Pairs each closer with the most recent unpaired opener of its kind.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& token = tokens[i];
        if (token.Kind == TokenKind::Literal) continue;
        if (!token.Closer) {
            open.push_back(i);
            continue;
        }
        // Searching from the back finds the innermost opener of that kind, passing over others: in
        // "<b><i></b></i>" the </b> skips the open <i>, which stays for </i>.
        auto it = std::find_if(open.rbegin(), open.rend(), [&](std::size_t o) { return tokens[o].Kind == token.Kind; });
        if (it == open.rend()) continue;
        token.Partner = *it;
        tokens[*it].Partner = i;
        // The base of a reverse iterator is one place past its element, hence the step before
        // converting.
        open.erase(std::next(it).base());
    }
}

// The literal text with its entities read.
std::string Unescape(std::string_view text) {
    // The text is read once and what comes out is not read again, so "&amp;lt;" gives "&lt;" and
    // not '<'.
    static constexpr std::pair<std::string_view, char> ENTITIES[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool read = false;
        if (text[i] == '&') {
            for (const auto& [entity, character] : ENTITIES) {
                if (text.substr(i, entity.size()) != entity) continue;
                plain += character;
                i += entity.size() - 1;
                read = true;
                break;
            }
        }
        if (!read) plain += text[i];
    }
    return plain;
}

}  // namespace

std::string TextMarkup::Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // Without this a typed "&lt;" would come back as '<'. A '>' needs no escape, since a tag
        // can only begin at '<'.
        if (c == '&') {
            escaped += "&amp;";
        } else if (c == '<') {
            escaped += "&lt;";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::vector<TextRun> TextMarkup::Parse(std::string_view text, bool richText, bool baseBold, bool baseItalic) {
    std::vector<TextRun> runs;
    auto append = [&](std::string_view piece, bool bold, bool italic, std::optional<Engine::Color> color) {
        if (piece.empty()) return;
        // Joins neighbours of one style, so a tag shown as text does not split its surroundings:
        // "a<b>c" is one run.
        if (!runs.empty() && runs.back().Bold == bold && runs.back().Italic == italic && runs.back().Color == color) {
            runs.back().Text += piece;
            return;
        }
        runs.push_back({std::string(piece), bold, italic, color});
    };
    // Entities are left as written here too.
    if (!richText) {
        append(text, baseBold, baseItalic, std::nullopt);
        return runs;
    }

    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);
    // The tags in force, outermost first.
    std::vector<std::size_t> active;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        // A tag without a partner falls through and is drawn like a literal.
        if (token.Kind != TokenKind::Literal && token.Partner != Token::NONE) {
            if (token.Closer) {
                // The find cannot miss: a partner has a lower index, so it was pushed earlier, and
                // only its own closer removes it. It may sit mid-list when tags overlap.
                active.erase(std::find(active.begin(), active.end(), token.Partner));
            } else {
                active.push_back(i);
            }
            continue;
        }
        bool bold = baseBold;
        bool italic = baseItalic;
        std::optional<Engine::Color> color;
        for (std::size_t a : active) {
            bold = bold || tokens[a].Kind == TokenKind::Bold;
            italic = italic || tokens[a].Kind == TokenKind::Italic;
            // Later entries are further in, so the innermost colour wins, and the outer one
            // returns once the inner tag closes.
            if (tokens[a].Kind == TokenKind::Color) color = tokens[a].Value;
        }
        // Entities are read only after the tags are split off, so "&lt;b>" shows as "<b>" and
        // cannot become a tag.
        append(Unescape(token.Source), bold, italic, color);
    }
    return runs;
}

}  // namespace Engine
