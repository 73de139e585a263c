/*
 * Turns the saved profile into text a player can paste elsewhere, and such text back into a
 * profile. Going out, the file's text is checksummed, deflated, spelled in letters and prefixed.
 * Coming in, the same steps run backwards and each refuses what it cannot accept, so only a
 * profile that passes them reaches PortableSave::Replace. No state is kept between calls: the
 * result travels in an Outcome, which Message turns into the player's words.
 */
#include "game/run/ProfileCode.h"

#include <array>
#include <cstdint>

#include <fmt/format.h>

#include "core/GameDataManager.h"
#include "core/JsonSerializer.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Clipboard.h"
#include "engine/Crc32.h"
#include "engine/Deflate.h"
#include "engine/Log.h"
#include "game/data/Const.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "game/run/GameManager.h"
#include "game/run/SavePacer.h"

namespace Vexalo {

namespace {

using Problem = PortableSave::Problem;

// A letter's position is its six-bit value, and both directions read this one table, so reordering
// it would break every code already copied.
constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Base64Url(std::string_view bytes) {
    std::string text;
    // Three bytes make four letters, so this rounds up: 5 bytes reserve 8 letters and use 7.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::uint32_t bits = 0;
    int held = 0;
    for (const char c : bytes) {
        // Older bits fall off the top of the 32; only the lowest `held` bits still count, never
        // more than 12 here.
        bits = (bits << 8) | static_cast<unsigned char>(c);
        held += 8;
        while (held >= 6) {
            held -= 6;
            text.push_back(ALPHABET[(bits >> held) & 63u]);
        }
    }
    // One or two bytes left over leave 2 or 4 bits, filled up with zeros on the right. A lone byte
    // 0xFF gives 63 and then 48, written "_w".
    if (held > 0) text.push_back(ALPHABET[(bits << (6 - held)) & 63u]);
    return text;
}

// The bytes of base64url text without padding; nothing for a letter outside the alphabet, a length no bytes
// encode to, or spare bits that are not zero (a changed last letter).
std::optional<std::string> FromBase64Url(std::string_view text) {
    std::array<int, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < ALPHABET.size(); ++i)
        values[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int>(i);
    // A single letter past a group of four carries 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string bytes;
    std::uint32_t bits = 0;
    int held = 0;
    for (const char c : text) {
        // The cast keeps a byte above 127 from becoming a negative index where char is signed.
        const int value = values[static_cast<unsigned char>(c)];
        if (value < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<char>((bits >> held) & 0xffu));
        }
    }
    // At most 4 bits remain, and the encoder left them zero. "_w" reads back as 0xFF, while "_x"
    // gives the same byte with a spare bit set and is refused.
    if ((bits & ((1u << held) - 1u)) != 0) return std::nullopt;
    return bytes;
}

// Logs the reason as well as returning it, so callers pass the outcome on without logging again.
PortableSave::Outcome Fail(Problem problem, std::string detail) {
    PortableSave::Outcome outcome;
    outcome.problem = problem;
    outcome.detail = std::move(detail);
    Engine::Log::Warning("[ProfileCode] " + outcome.detail);
    return outcome;
}

// The profile's path within the data folder, which is also its key in PortableSave::Files, so Make
// and Paste mean the same file.
std::string ProfileName() {
    return PortableSave::SavesPrefix() + OstrelGameCore::Static::GameDataManager::GetFileName<Data::PlayerData>();
}

bool RunBeingPlayed() {
    const Manager::GameManager* game = Manager::GameManager::Existing();
    return game != nullptr && game->CurrentGame() != nullptr;
}

}  // namespace

// The code is made from the file's text, not from the record in memory, which is consulted just
// for the run check. `code` stays empty on failure.
PortableSave::Outcome ProfileCode::Make(std::string& code) {
    code.clear();
    // Must come before the file is read, or the code could hold an older profile than the one in
    // memory.
    SavePacer::Flush();
    const Data::PlayerData* player = Manager::PlayerManager::Instance().Player();
    // A run can be live in the game or merely marked in the profile, to be continued later; either
    // one refuses the code.
    if (RunBeingPlayed() || (player != nullptr && player->IsPlaying)) {
        return Fail(Problem::RunKept, "the profile keeps a run, which a code cannot carry");
    }
    const std::filesystem::path file = Engine::Application::PersistentDataPath() / ProfileName();
    const std::optional<std::string> text = Engine::AtomicFile::Read(file);
    if (!text.has_value()) return Fail(Problem::NoFile, "no profile at " + file.string());
    const std::uint32_t crc = Engine::Crc32::Finish(Engine::Crc32::Update(Engine::Crc32::Start(), *text));
    // Most significant byte first, the order Read puts them together in.
    std::string payload{static_cast<char>(crc >> 24), static_cast<char>(crc >> 16), static_cast<char>(crc >> 8),
                        static_cast<char>(crc)};
    payload += Engine::Deflate::Compress(*text);
    std::string made = PREFIX + Base64Url(payload);
    // The limit counts the prefix too: 5997 payload bytes make 7996 letters and exactly 8000 with
    // "VX1-", which still passes; one byte more makes 8002.
    if (made.size() > MAX_CODE) {
        return Fail(Problem::TooLong,
                    fmt::format("the code would be {0} letters, more than {1}", made.size(), MAX_CODE));
    }
    code = std::move(made);
    PortableSave::Outcome outcome;
    outcome.file = file;
    return outcome;
}

// Checks from the outside in: prefix, letters, deflate stream, checksum, then the game's own
// reader. `profile` is filled after the last check, so it is empty on failure.
PortableSave::Outcome ProfileCode::Read(std::string_view pasted, std::string& profile) {
    profile.clear();
    std::string code;
    for (const char c : pasted) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') code.push_back(c);
    }
    if (code.empty()) return Fail(Problem::NoFile, "no code was given");
    // "VX<version>-": a code of a later form is told apart from text that is no code at all.
    std::size_t digits = 2;
    while (digits < code.size() && digits < 6 && code[digits] >= '0' && code[digits] <= '9') ++digits;
    // The scan takes at most four digits, which keeps std::stoi below within range; "VX12345-"
    // therefore fails here for want of a dash after the fourth.
    if (!code.starts_with("VX") || digits == 2 || digits >= code.size() || code[digits] != '-') {
        return Fail(Problem::NotASave, "the text is not a profile code");
    }
    if (code.substr(0, digits + 1) != PREFIX) {
        // "VX2-" counts as a newer form, while "VX0-" and "VX01-" were never written by any form
        // and are no code.
        return Fail(std::stoi(code.substr(2, digits - 2)) > 1 ? Problem::NewerVersion : Problem::NotASave,
                    "a code of form " + code.substr(2, digits - 2));
    }
    const std::optional<std::string> payload = FromBase64Url(std::string_view(code).substr(digits + 1));
    // Four bytes of checksum and at least one of the stream are needed before the indexing below.
    if (!payload.has_value() || payload->size() < 5) return Fail(Problem::Damaged, "the code's letters are damaged");
    const std::optional<std::string> text =
        Engine::Deflate::Expand(std::string_view(*payload).substr(4), MAX_PROFILE_BYTES);
    if (!text.has_value()) return Fail(Problem::Damaged, "the code's profile does not unpack");
    // Without the unsigned step a byte such as 0x80 could widen to 0xFFFFFF80 and overwrite the
    // higher bytes.
    const std::uint32_t crc = (static_cast<std::uint32_t>(static_cast<unsigned char>((*payload)[0])) << 24) |
                              (static_cast<std::uint32_t>(static_cast<unsigned char>((*payload)[1])) << 16) |
                              (static_cast<std::uint32_t>(static_cast<unsigned char>((*payload)[2])) << 8) |
                              static_cast<std::uint32_t>(static_cast<unsigned char>((*payload)[3]));
    if (Engine::Crc32::Finish(Engine::Crc32::Update(Engine::Crc32::Start(), *text)) != crc) {
        return Fail(Problem::Damaged, "the code's check fails");
    }
    // A trial reading only: the record is dropped and the text itself is handed on unchanged.
    Data::PlayerData record;
    std::string error;
    if (!OstrelGameCore::Static::JsonSerializer::FromText(*text, record, &error)) {
        return Fail(Problem::Damaged, "the code holds no profile the game reads: " + error);
    }
    // Such a profile would point to a run that the code does not bring along.
    if (record.IsPlaying) return Fail(Problem::Damaged, "the code's profile keeps a run it does not carry");
    profile = *text;
    return {};
}

// Unlike Make, this refuses only a live run, not one merely marked in this device's profile.
// Replace gets the profile as its sole file, so a run saved here is kept aside and then removed
// with the other files the import lacks.
PortableSave::Outcome ProfileCode::Paste(std::string_view code) {
    if (RunBeingPlayed()) return Fail(Problem::RunInProgress, "a run is being played");
    std::string profile;
    PortableSave::Outcome read = Read(code, profile);
    if (read.problem != Problem::None) return read;
    PortableSave::Outcome outcome;
    // A label in place of a path, as no file was read.
    outcome.file = "profile code";
    return PortableSave::Replace({{ProfileName(), profile}}, std::move(outcome));
}

PortableSave::Outcome ProfileCode::CopyToClipboard() {
    std::string code;
    PortableSave::Outcome outcome = Make(code);
    if (outcome.problem != Problem::None) return outcome;
    if (!Engine::Clipboard::SetText(code)) return Fail(Problem::CannotWrite, "the clipboard would not take the code");
    // Message puts this length into the text shown after copying.
    outcome.detail = std::to_string(code.size());
    return outcome;
}

PortableSave::Outcome ProfileCode::PasteFromClipboard() { return Paste(Engine::Clipboard::GetText()); }

// Words the outcomes that read differently for a code and leaves the others, a successful paste
// included, to PortableSave::Message, where copying counts as exporting.
std::string ProfileCode::Message(const PortableSave::Outcome& outcome, bool copying) {
    const Data::Const& texts = Data::Const::Instance();
    switch (outcome.problem) {
        case Problem::None:
            if (copying) return fmt::format(fmt::runtime(texts.GetConstString("CODE_COPIED_MSG")), outcome.detail);
            break;
        case Problem::NoFile: return texts.GetConstString(copying ? "EXPORT_FAILED_MSG" : "CODE_NO_CODE_MSG");
        case Problem::NotASave: return texts.GetConstString("CODE_NOT_A_CODE_MSG");
        case Problem::Damaged: return texts.GetConstString("CODE_DAMAGED_MSG");
        default: break;
    }
    return PortableSave::Message(outcome, copying);
}

}  // namespace Vexalo
