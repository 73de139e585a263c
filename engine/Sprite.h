#pragma once
// A picture resource, or one part of a picture sheet.

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/RectTransform.h"

namespace Engine {

// A picture: the file it is drawn from and the part of it that is used (the whole file when not a sheet).
class Sprite : public Asset {
public:
    Sprite(std::string path, std::string file, Rect part, bool wholeFile)
        : Asset(std::move(path)), m_file(std::move(file)), m_part(part), m_wholeFile(wholeFile) {}
    const std::string& GetFile() const { return m_file; }
    // The part of the file, in the file's pixels, top-left origin; meaningful unless WholeFile().
    Rect GetPart() const { return m_part; }
    bool WholeFile() const { return m_wholeFile; }

    // The picture at `path` (the first part of a sheet), or null.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // Every part of the picture at `path`: a .sheet file ({"image": "...", "parts": [[x, y, w, h], ...]}) gives
    // one per part; a plain picture gives itself. Empty when there is none.
    static std::vector<std::shared_ptr<Sprite>> LoadAll(const std::string& path);

private:
    std::string m_file;
    Rect m_part;
    bool m_wholeFile = true;
};

}  // namespace Engine
