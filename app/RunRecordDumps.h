#pragma once
// What the driver's "dump journal" and "dump history" print: the run's story and the ended runs, as read back
// from their files.

namespace App {

// Registers the journal and history dumps with the driver; all static.
class RunRecordDumps {
public:
    // Registers "journal" ({"file", "lines"}: the whole lines of the journal file) and "history" (the history
    // file's document, empty when there is none).
    static void Register();
};

}  // namespace App
