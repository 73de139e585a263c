#pragma once
// The game's helpers shared by every part: where saves go and the only ways records reach them, the network
// check, and the game's numeric formulas: film days and worth, the subscribers' pay, the closing texts of a run,
// and a displayed number counting up over time.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SavePaths.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "game/data/BreakingNewsData.h"
#include "game/data/EndInfoData.h"
#include "game/data/GameData.h"
#include "game/data/PlayerData.h"
#include "game/script/GameEventBase.h"

namespace Vexalo {

// Saving, loading saves, the connection check and the formulas; all static, main thread only.
class GameUtility {
public:
    // The folder the run and the profile are saved in: the default data path followed by "NEW/".
    static std::string GetNewSavePath() { return OstrelGameCore::Static::SavePaths::GetNewSavePath(); }
    // The file T is saved in, under the new save path ("…/Resources/Datas/NEW/GameData.txt").
    template <OstrelGameCore::Static::SavedFileType T>
    static std::string GetNewSaveFilePath() {
        return OstrelGameCore::Static::SavePaths::GetNewSaveFilePath<T>();
    }
    // The file of the older layout, directly in the default data path; only ever deleted.
    template <OstrelGameCore::Static::SavedFileType T>
    static std::string GetOldSaveFilePath() {
        return OstrelGameCore::Static::SavePaths::GetOldSaveFilePath<T>();
    }

    // Writes the current run to its save file, replacing it; does nothing while no run is current.
    static void SaveGame();
    // Writes `game` to the run's save file as SaveGame does with the current run; false (logged) on failure.
    // The first write of a new run also writes the profile again when it was saved as not playing meanwhile.
    static bool SaveGame(const Data::GameData& game);
    // Writes the profile to its save file, replacing it; does nothing while no profile is held. Until a new run
    // has been written once, the profile is saved as not playing: the run file still holds an older run then,
    // and a crash must not leave a profile that continues it.
    static void SavePlayer();
    // A new run has become current and its file still holds the run before it (called when a run is made).
    static void NewRunMade();
    // SaveGame, then SavePlayer.
    static void SaveAll();

    // The saved run; null when nothing was saved. A file that cannot be read as a run is kept aside under a
    // new name, logged, and also gives null, so the game goes on as if nothing had been saved. Null too while
    // the file is known to hold an older run than the last one made (its first write failed).
    static std::unique_ptr<Data::GameData> LoadSavedGame();
    // The saved profile, with the same treatment of a file that cannot be read.
    static std::unique_ptr<Data::PlayerData> LoadSavedPlayer();
    // Why the last LoadSavedGame or LoadSavedPlayer gave null (None after a record). A file the disk would not
    // give even after trying again (CannotRead) is left where it is: the progress in it may be whole.
    static OstrelGameCore::Static::SaveReadProblem LastLoadProblem();
    // Readies the save folder at start-up: removes the temporary files of saves a kill or power cut
    // interrupted, and from then on tells the player once, in a message window, when saves cannot be written,
    // writing a file that failed again with the next save of either file.
    static void PrepareSaveFolder();
    // The save files were replaced from outside (an import of saves): the run file holds the run the profile
    // means, and what failed to be written before is forgotten, since those records are gone.
    static void SavesReplaced();

    // Logs the platform's reachability and calls `onChecked` (when given) at once with false when the internet
    // is not reachable, true otherwise; no server is contacted.
    static void CheckConnection(std::function<void(bool)> onChecked);

    // The name of the built-in text the closing texts of a run are read from.
    static constexpr const char* END_INFO_RESOURCE = "EndInfoData";

    // Days a film of `budget` takes: the tuning's fewest days, one more for each of 3,000, 6,000, 12,000,
    // 24,000, 48,000 and 96,000 the budget is above, less the "DecreaseFilmDay" skills; never below 0.
    static int GetFilmingCostDays(int budget);
    // A film's base subscriber worth: the budget over the tuning's money per subscriber, truncated; 0, after an
    // error in the log, when the tuning gives no positive money per subscriber.
    static int GetFilmOriginalSubscribe(int budget);
    // A waiting film's worth under a piece of news: its base worth times a real drawn between the news's
    // lowest and highest multipliers, in single precision, truncated.
    static int GetCurrentSubCount(const Data::WaitingFilmData& waitingFilmData,
                                  const Data::BreakingNewsData& breakingNewsData);
    // Money the current run's subscribers pay for one day; 0 outside a run.
    static int GetSubPayMoney();
    // Money `subs` subscribers pay for one day: half each up to 10,000, a fifth each up to 100,000 and 0.15
    // each above, in single precision, rounded half to even.
    static int GetSubPayMoney(int subs);
    // The closing text of a run with `subs` subscribers, for the current run's character; "" when none fits.
    static std::string GetEndInfo(int subs);
    // The closing text for the character: that of its row with the highest requirement strictly below `subs`,
    // the last such row on a tie; "" when no row fits.
    static std::string GetEndInfo(int subs, int characterID);
    // Draws one of an event's weighted outcomes: r from 0 to the weights' sum, both ends possible, and the
    // first outcome whose running sum reaches r (so a draw of 0 picks the first). Null when there are none.
    static const std::vector<Engine::Ref<GameCommand::GameCommandBase>>* RollGameEventResult(
        const std::vector<GameEvent::GameEventBase::ResultData>& results);
    // Counts a displayed number from `from` to `to` over `time` seconds, one step a frame sized by the current
    // frame, calling `onAdd` with each value and `onDone` at the end; either may be empty. The count never goes
    // past `to` and arrives there exactly while the frames keep their pace; slower frames stop it short.
    static void RunNunber(float from, float to, float time, std::function<void(float)> onAdd,
                          std::function<void()> onDone);
    // The wait routine behind RunNunber, run on the shared routine runner: one step at once, then one per
    // frame until `time` seconds of frames have passed.
    static Engine::Routine IENumberRunner(float current, float target, float each, float time,
                                          std::function<void(float)> onAdd, std::function<void()> onDone);
    // The colour an HTML colour text names ("#RGB", "#RRGGBB", with alpha, or a colour name); opaque black when
    // it names none.
    static Engine::Color GetColor(const std::string& colorString);
    // Whether the character selection leaves a character out: when there is no profile yet, or when the tuning
    // asset lists it as neither unlocked nor locked.
    static bool IsHide(const Data::CharacterData& characterData);

private:
    // The closing texts, read on first use and kept for the process.
    static const std::vector<Data::EndInfoData>& EndInfoDatas();

    // The record saved in the new save file of T; an unreadable file is kept aside.
    template <class T>
    static std::unique_ptr<T> LoadSaved();
    // Sets aside a save file that exists but could not be read, and logs what became of it.
    static void KeepUnreadableAside(const std::string& path);
    // Told of each save written (empty `error`) or failed: tells the player of the first failure and writes
    // again the files whose last write failed once another is written.
    static void OnSaveWritten(const std::string& file, const std::string& error);
};

}  // namespace Vexalo
