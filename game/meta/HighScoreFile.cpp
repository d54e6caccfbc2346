/*
 * Translates between a high-score table and its JSON text with jansson. Encoding builds a tree of
 * values below one root and prints it; decoding parses, checks the version, then the list, then
 * each row, and stops at the first thing wrong with the reason in error. Nothing here touches the
 * disk.
 */
#include "game/meta/HighScoreFile.h"

#include <jansson.h>

#include <memory>

namespace bricks {

namespace {

// Drops the root's reference. The values below it were given to their parents by the _new calls,
// so they go with it and need no release of their own.
struct JsonRelease {
    void operator()(json_t* json) const { json_decref(json); }
};
using Json = std::unique_ptr<json_t, JsonRelease>;

// A missing key gives null, which fails the type checks just as a wrong type does. The values are
// borrowed from the item, so none is released here, and row is written only after every check has
// passed.
bool readRow(json_t* item, HighScore& row) {
    json_t* name = json_object_get(item, "name");
    json_t* score = json_object_get(item, "score");
    json_t* level = json_object_get(item, "level");
    json_t* date = json_object_get(item, "date");
    if (!json_is_string(name) || !json_is_integer(score) || !json_is_integer(level) ||
        !json_is_string(date)) {
        return false;
    }
    // The level is narrowed to 32 bits below: 2147483647 is accepted, 2147483648 is refused
    // instead of being changed by the cast.
    if (json_integer_value(score) < 0 || json_integer_value(level) < 0 ||
        json_integer_value(level) > INT32_MAX) {
        return false;
    }
    row.name = json_string_value(name);
    row.score = json_integer_value(score);
    row.level = static_cast<int32_t>(json_integer_value(level));
    row.date = json_string_value(date);
    return true;
}

}  // namespace

std::string encodeHighScores(const HighScoreTable& table) {
    Json root(json_object());
    json_object_set_new(root.get(), "version", json_integer(HighScoreFileVersion));
    json_t* scores = json_array();
    for (const HighScore& row : table.rows()) {
        json_t* item = json_object();
        json_object_set_new(item, "name", json_stringn(row.name.data(), row.name.size()));
        json_object_set_new(item, "score", json_integer(row.score));
        json_object_set_new(item, "level", json_integer(row.level));
        json_object_set_new(item, "date", json_string(row.date.c_str()));
        json_array_append_new(scores, item);
    }
    json_object_set_new(root.get(), "scores", scores);
    char* text = json_dumps(root.get(), JSON_INDENT(2) | JSON_PRESERVE_ORDER);
    std::string out = text ? text : "";
    free(text);
    return out + "\n";
}

bool decodeHighScores(const std::string& text, HighScoreTable& table, std::string& error) {
    // Emptied before anything can fail, so each return of false leaves the table empty.
    table = HighScoreTable();
    json_error_t parseError;
    // By default jansson lets the last of two equal keys win; with this flag a repeated key is an
    // error.
    Json root(json_loadb(text.data(), text.size(), JSON_REJECT_DUPLICATES, &parseError));
    if (!root) {
        error = "line " + std::to_string(parseError.line) + ": " + parseError.text;
        return false;
    }
    json_t* version = json_object_get(root.get(), "version");
    if (!json_is_integer(version) || json_integer_value(version) != HighScoreFileVersion) {
        error = "not a version 1 high-score file";
        return false;
    }
    json_t* scores = json_object_get(root.get(), "scores");
    if (!json_is_array(scores)) {
        error = "no list of scores";
        return false;
    }
    // Rows gather here first: when the third of five is bad, the caller's table stays empty
    // instead of holding two. The error then says "score 3", counted from 1.
    HighScoreTable read;
    for (size_t i = 0; i < json_array_size(scores); ++i) {
        HighScore row;
        if (!readRow(json_array_get(scores, i), row)) {
            error = "score " + std::to_string(i + 1) + " is not a name, score, level and date";
            return false;
        }
        read.insert(row);
    }
    table = read;
    return true;
}

}  // namespace bricks
