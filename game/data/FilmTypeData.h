#pragma once
// A film type of the tuning asset: its name and its icon.

#include <memory>
#include <string>

#include "core/RecordMembers.h"
#include "engine/Sprite.h"

namespace Vexalo::Data {

// One film type. Its place in the tuning asset's list orders the filming page's tabs and, counted from 1, is
// the type's number in scripted content. Read-only once loaded.
class FilmTypeData {
public:
    // An unnamed type with no icon, as the reader starts from.
    FilmTypeData() = default;
    // A type with its name and the resource path of its icon.
    FilmTypeData(std::string type, std::string iconName) : m_type(std::move(type)), m_icon(std::move(iconName)) {}

    // The film type name, unique among the types; the key of the title and news tables.
    const std::string& Type() const { return m_type; }
    // The resource path of the type's icon picture.
    const std::string& IconName() const { return m_icon; }
    // The type's icon picture, through the resource cache; null (after a warning) when there is none.
    std::shared_ptr<Engine::Sprite> Icon() const;

    // The members read from the tuning asset: "Type", then "Icon" (the icon's resource path).
    static const OstrelGameCore::Static::RecordMembers<FilmTypeData>& Members();

private:
    // The film type name.
    std::string m_type;
    // The icon's resource path.
    std::string m_icon;
};

}  // namespace Vexalo::Data
