#pragma once
// The driver's `export [FILE]` and `import [FILE]`: the settings page's save transfer, for tests and scripts.

#include <string>

#include "app/Driver.h"

namespace App {

// Runs the save-transfer commands of the driver; all static.
class SaveCommands {
public:
    // `export [FILE]`: the saves to FILE, or to a new dated file in the exports folder. `import [FILE]`: FILE,
    // or the newest file in the imports folder, in place of the saves. The line names the file, where the
    // replaced saves were kept and, for a refused import, why (the player's message and the reason); a refused
    // import or a failed export is a failed command.
    static Driver::Result Run(const std::string& command, const std::string& file);
};

}  // namespace App
