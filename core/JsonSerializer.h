#pragma once
// The entry points for turning records into the game's JSON text and back. A save file holds one record as
// one object, or an array when several were saved together; a data table is an array of row objects.
// Writing goes through JsonWriter (the exact written form); reading accepts any standard JSON and keeps object
// order, so saved maps come back in the order they were written.
//
// Failures are reported, never thrown: the text functions return nothing or false and put the reason in
// *error when error is given. Text too large or nested deeper than any written form is refused as malformed. A failed
// read may leave `out` partly read; callers treat the whole file as unreadable.

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonWriter.h"
#include "core/RecordMembers.h"
#include "core/SavedValue.h"

namespace OstrelGameCore::Static {

// Converts records to and from JSON documents and text; all static.
class JsonSerializer {
public:
    // The document of any saved value (a record becomes an object, a list an array).
    template <class T>
    static nlohmann::ordered_json ToJson(const T& value) {
        return SavedValue::ToJson(value);
    }

    // Reads a document into any saved value; for a record, keys missing from the document keep out's values.
    // Keys that name no member are skipped, and listed in *unknownKeys when it is given.
    template <class T>
    static bool FromJson(const nlohmann::ordered_json& document, T& out, std::string* error = nullptr,
                         std::vector<std::string>* unknownKeys = nullptr) {
        SavedValue::ReadState state;
        state.UnknownKeys = unknownKeys;
        try {
            if (!SavedValue::FromJson(document, out, state)) {
                SetError(error, state.Error);
                return false;
            }
        } catch (const std::exception& exception) {
            // A setter that refuses its value fails the read like a value of the wrong type.
            SetError(error, (state.Path.empty() ? std::string() : state.Path + ": ") + exception.what());
            return false;
        }
        return true;
    }

    // One record as one JSON object in the written form.
    template <SavedRecord T>
    static std::optional<std::string> ToText(const T& record, std::string* error = nullptr) {
        std::string text;
        if (SavedValue::AppendText(text, record, 0)) return text;
        // Written through the document, which names where and why it cannot be.
        return JsonWriter::Write(ToJson(record), error);
    }

    // Several records as one JSON array in the written form.
    template <SavedRecord T>
    static std::optional<std::string> ToText(const std::vector<T>& records, std::string* error = nullptr) {
        std::string text;
        if (SavedValue::AppendText(text, records, 0)) return text;
        return JsonWriter::Write(ToJson(records), error);
    }

    // Parses text holding one JSON object and reads it into the record.
    template <SavedRecord T>
    static bool FromText(std::string_view text, T& out, std::string* error = nullptr,
                         std::vector<std::string>* unknownKeys = nullptr) {
        const std::optional<nlohmann::ordered_json> document = Parse(text, error);
        return document.has_value() && FromJson(*document, out, error, unknownKeys);
    }

    // Parses text holding a JSON array of objects (a data table) into records; out is replaced only on success.
    template <SavedRecord T>
    static bool FromText(std::string_view text, std::vector<T>& out, std::string* error = nullptr,
                         std::vector<std::string>* unknownKeys = nullptr) {
        const std::optional<nlohmann::ordered_json> document = Parse(text, error);
        if (!document.has_value()) {
            return false;
        }
        if (!document->is_array()) {
            SetError(error, std::string("expected an array, found ") + document->type_name());
            return false;
        }
        return FromJson(*document, out, error, unknownKeys);
    }

    // What reading a built-in table or the tuning found: why it could not be read (empty when it could) and
    // every key that names no member ("[3].EffectTox"). The game's loaders and the content checker both
    // read built-in content through this, so the checker reports exactly what the game will meet.
    struct ContentReport {
        std::string Error;
        std::vector<std::string> UnknownKeys;
        bool Ok() const { return Error.empty() && UnknownKeys.empty(); }
    };
    template <class T>
    static ContentReport ReadContent(std::string_view text, T& out) {
        ContentReport report;
        if (!FromText(text, out, &report.Error, &report.UnknownKeys) && report.Error.empty()) {
            report.Error = "cannot be read";
        }
        return report;
    }
    // Reads built-in content as ReadContent does, logging each key that names no member as an error of
    // `source` (the rest is still read); false, with the reason in *error, when the text cannot be read.
    template <class T>
    static bool LoadContent(std::string_view text, T& out, const std::string& source, std::string* error = nullptr) {
        ContentReport report = ReadContent(text, out);
        LogUnknownKeys(source, report.UnknownKeys);
        if (!report.Error.empty()) {
            SetError(error, report.Error);
            return false;
        }
        return true;
    }

    // Containers nested deeper than this are refused: a save nests four deep, a table or the tuning three.
    static constexpr int MAX_DEPTH = 16;

    // Parses standard JSON keeping object order; nothing, with the parser's message in *error, when malformed,
    // larger than any file of the game, nested deeper than MAX_DEPTH or holding a number beyond a double's range.
    static std::optional<nlohmann::ordered_json> Parse(std::string_view text, std::string* error = nullptr);

private:
    // Logs each key of built-in content that names no member.
    static void LogUnknownKeys(const std::string& source, const std::vector<std::string>& keys);
    // Stores a failure reason when the caller asked for one.
    static void SetError(std::string* error, const std::string& reason);
};

}  // namespace OstrelGameCore::Static
