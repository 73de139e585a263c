#pragma once
// What a message window shows a player, read through the driver: "title: text", or "hidden".

#include <string>

#include <nlohmann/json.hpp>

#include "app/Driver.h"

namespace VexaloTest {

// The shown title and text of the message window of class `windowClass`.
inline std::string MessageWindowText(App::Driver& driver, const std::string& windowClass) {
    auto result = driver.Execute("dump page " + windowClass);
    if (!result.Ok) return "no " + windowClass;
    auto page = nlohmann::json::parse(result.Output.dump())["page"];
    if (page["shown"] != true) return "hidden";
    std::string title;
    std::string text;
    for (const auto& t : page["texts"]) {
        const std::string path = t["path"];
        if (path.ends_with("/TitleBar/Title")) title = t["text"];
        if (path.ends_with("/Panel/Text")) text = t["text"];
    }
    return title + ": " + text;
}

}  // namespace VexaloTest
