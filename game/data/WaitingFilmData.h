#pragma once
// A film that has been made and waits, in the run record, until it can be uploaded.

#include <functional>
#include <string>

#include "core/IProcessable.h"
#include "core/RecordMembers.h"

namespace Vexalo::Data {

// A film in production or ready to upload. Its step is the upload, so a chain of steps can upload films.
class WaitingFilmData : public IProcessable {
public:
    // Film title, drawn from the title table for the film's type.
    std::string Title;
    // Film type name, the key of the film types in the tuning asset, the title table and the news table.
    std::string Type;
    // Days until the film may be uploaded; 0 or less means it may be uploaded now.
    int RemainingDays = 0;
    // Base subscriber gain, fixed from the budget when the film is made.
    int OriginalSubCount = 0;
    // Subscriber gain if uploaded now: the base gain with today's news for the film's type.
    int CurrentSubCount = 0;
    // Rising arrows shown on the film, from today's news for its type.
    int GreenArrowNum = 0;
    // Falling arrows shown on the film, from the same news.
    int RedArrowNumber = 0;
    // HTML colour of the film's subscriber text, from the same news.
    std::string SubTextColor = "#6ba0f9";

    // Whether `other` is the same record, member by member: how a copy handed over by a page finds its film
    // again in the run's list, which may have been re-sorted or shortened meanwhile.
    bool SameRecord(const WaitingFilmData& other) const;

    // Uploads the film, then calls `onCompleted`.
    void Process(std::function<void()> onCompleted) override;

    // The saved members, in saved order.
    static const OstrelGameCore::Static::RecordMembers<WaitingFilmData>& Members();
};

}  // namespace Vexalo::Data
