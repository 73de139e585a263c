#pragma once
// Saves written together, such as the profile and the run at the day's change, sharing one sync of their folder.

namespace OstrelGameCore::Static {

// While one lives, the saves made through GameDataManager are each replaced whole in turn and their folder
// synced once when it goes. Nested batches join the outermost. Main thread only.
class SaveBatch {
public:
    // Opens the batch, or joins the one open.
    SaveBatch();
    // Ends it unless End already has.
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    // Ends the batch now; false when the folder could not be synced (logged, and told to the save observer).
    bool End();

private:
    // Whether End has run.
    bool m_ended = false;
};

}  // namespace OstrelGameCore::Static
