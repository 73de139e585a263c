#pragma once
// A profile as a short text a player copies from one phone and pastes on another: its talents, favorability,
// gallery and room, without a run.
//
// The code is "VX1-" and then, in base64url without padding, the CRC-32 of the profile's text (4 bytes, most
// significant first) followed by the text squeezed as a raw deflate stream. Spaces and line breaks a messenger
// puts into a long text are left out when it is read.

#include <string>
#include <string_view>

#include "game/run/PortableSave.h"

namespace Vexalo {

// All static, main thread only. Pasting goes the way of an import: the current saves are kept aside first.
class ProfileCode {
public:
    // What every code of this form starts with; the digit is the form's version.
    static constexpr const char* PREFIX = "VX1-";
    // The longest code offered: past it a profile goes by an export file.
    static constexpr std::size_t MAX_CODE = 8000;
    // The most a code's profile may come to once read back.
    static constexpr std::size_t MAX_PROFILE_BYTES = 256 * 1024;

    // The code of the saved profile (waiting saves are written first). Refused while the profile keeps a run,
    // which the code would leave behind, and for a profile too big for a code.
    static PortableSave::Outcome Make(std::string& code);
    // The profile's text a code holds, when it is a whole code of this game holding a profile the game reads.
    static PortableSave::Outcome Read(std::string_view code, std::string& profile);
    // Puts the code's profile in place of the saves, as an import does; refused during a run, and for anything
    // that is not a whole code, with nothing changed.
    static PortableSave::Outcome Paste(std::string_view code);

    // Copying the profile's code to the clipboard, and pasting one from it: the settings page's two buttons.
    static PortableSave::Outcome CopyToClipboard();
    static PortableSave::Outcome PasteFromClipboard();
    // The player's message for an outcome of copying (whose detail is then the code's length) or pasting.
    static std::string Message(const PortableSave::Outcome& outcome, bool copying);
};

}  // namespace Vexalo
