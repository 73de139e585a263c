#pragma once
// Whether the run carries a tag that an earlier event or command set.

#include <string>

#include "core/ConditionBase.h"

namespace Vexalo::Condition {

// True when the run's tags holding m_tag is what m_isContains asks. Needs a run in progress.
class Condition_Tag : public OstrelGameCore::Common::ConditionBase {
    VEXALO_COMPONENT(Condition_Tag, OstrelGameCore::Common::ConditionBase)

public:
    // Looks the tag up in the run now.
    bool IsTrue() override;

private:
    // Whether the tag must be there (true) or absent (false).
    bool m_isContains = true;
    // The tag.
    std::string m_tag;
};

}  // namespace Vexalo::Condition
