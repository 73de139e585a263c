#pragma once
// One fault found in authored content, traced to its file and the object path inside it.

#include <string>
#include <vector>

namespace Engine {

// A content fault: which file, which object (path from the root, then the component and field), and what.
struct ContentError {
    std::string File;
    std::string ObjectPath;
    std::string Message;

    // "file: path: message", the form every report uses.
    std::string ToString() const;
};

// Joins the faults one per line.
std::string FormatContentErrors(const std::vector<ContentError>& errors);

}  // namespace Engine
