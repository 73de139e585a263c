#pragma once
// A film already uploaded in the run, kept for the run's history and for scripted content.

#include <string>

#include "core/RecordMembers.h"

namespace Vexalo::Data {

// One uploaded film.
class UploadedFilmData {
public:
    // Title of the uploaded film.
    std::string Title;
    // Film type name.
    std::string Type;
    // Subscribers the upload gained, after skills.
    int SubCount = 0;

    // The saved members, in saved order.
    static const OstrelGameCore::Static::RecordMembers<UploadedFilmData>& Members();
};

}  // namespace Vexalo::Data
