/*
 * Finds, reads and parses JSON files below a content root, and reports faults as values.
 * readJson() runs the whole path: resolve() checks the name, the bytes are read in chunks, and
 * parse() drives a handler that builds the document while noting the first fault. parse() then
 * turns that fault into a line and column, or a JSON pointer when the nesting is too deep. The
 * functions share no state between calls.
 */
#include "platform/scene/ContentFiles.h"

#include "platform/scene/JsonPointer.h"

#include <algorithm>
#include <fstream>

namespace kv {

namespace fs = std::filesystem;

// Checks the name first as text, then on the resolved paths, because a link inside the folder can
// lead out of it without any ".." in the name.
std::optional<fs::path> ContentFiles::resolve(const fs::path& root, std::string_view relative,
                                              std::string& error) {
    fs::path rel(relative);
    // On Windows a name like "C:x" is not absolute but has a root name, and joining it to the root
    // could replace the root.
    if (relative.empty() || rel.is_absolute() || rel.has_root_name()) {
        error = "the file name must be relative to the content folder";
        return std::nullopt;
    }
    // Normalising first folds the inner steps: "a/../b" becomes "b" and passes, while "a/../../b"
    // becomes "../b" and is refused.
    for (const fs::path& part : rel.lexically_normal())
        if (part == "..") {
            error = "the file name leaves the content folder";
            return std::nullopt;
        }
    std::error_code ec;
    // Follows links in the part of the path that exists, so a name whose file is missing still
    // resolves; readJson() reports that when it opens the file.
    fs::path base = fs::weakly_canonical(root, ec);
    fs::path full = fs::weakly_canonical(root / rel, ec);
    if (ec) {
        error = "cannot resolve the file name: " + ec.message();
        return std::nullopt;
    }
    // Compares whole path parts, not characters: with the root /data/content, the path
    // /data/content2/a.json differs at "content2" although the text starts the same.
    auto [b, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (b != base.end()) {
        error = "the file name leaves the content folder";
        return std::nullopt;
    }
    return full;
}

namespace {
// Builds the document like nlohmann's own DOM parser, but keeps every fault (a syntax error,
// a number too large for a double) as a value instead of throwing, and refuses nesting deeper
// than kMaxDepth, which would otherwise overflow the stack of any code that walks it.
class CheckedDomParser {
public:
    using json = nlohmann::json;

    // The false tells the DOM builder not to throw; the parser's faults arrive at parse_error()
    // below.
    explicit CheckedDomParser(json& root) : dom_(root, false) {}

    // A callback that returns false stops the parse. value() returns true and is chained in for
    // its counting.
    bool null() { return value() && dom_.null(); }
    bool boolean(bool v) { return value() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return value() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return value() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return value() && dom_.number_float(v, s);
    }
    bool string(json::string_t& v) { return value() && dom_.string(v); }
    bool binary(json::binary_t& v) { return value() && dom_.binary(v); }
    // open() goes first, so a container over the depth limit is not added to the document.
    bool start_object(std::size_t n) { return open(false) && dom_.start_object(n); }
    bool key(json::string_t& k) {
        // Keys come only inside an object, so there is a level to store them in.
        path_.back().key = k;
        return dom_.key(k);
    }
    bool end_object() {
        path_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return open(true) && dom_.start_array(n); }
    bool end_array() {
        path_.pop_back();
        return dom_.end_array();
    }
    // A template, because nlohmann passes different exception types for syntax faults and for
    // numbers out of range.
    template <class Exception>
    bool parse_error(std::size_t byte, const std::string&, const Exception& e) {
        fail(byte, e.what());
        return false;
    }

    bool failed() const { return failed_; }
    std::size_t errorByte() const { return errorByte_; }
    const std::string& error() const { return error_; }
    // Set when the fault is the nesting: the pointer of the value that went too deep.
    const std::string& tooDeepAt() const { return tooDeepAt_; }

private:
    struct Level {
        bool array;
        std::size_t next = 0; // index of the next element of an array
        std::string key;      // latest key of an object
    };

    // Counts the element a value or container takes in the array it sits in.
    bool value() {
        // `next` ends up one past the element being read, which is why where() subtracts 1.
        if (!path_.empty() && path_.back().array)
            ++path_.back().next;
        return true;
    }
    bool open(bool array) {
        // The container is itself an element of its parent, so it is counted before its own level
        // is pushed.
        value();
        // With 1000 levels open, the 1001st is refused.
        if (path_.size() >= ContentFiles::kMaxDepth) {
            fail(0,
                 "values nest deeper than " + std::to_string(ContentFiles::kMaxDepth) + " levels");
            // The refused level was not pushed, so the latest index or key of the levels around it
            // points at the refused value.
            tooDeepAt_ = where();
            return false;
        }
        path_.push_back({array});
        return true;
    }
    void fail(std::size_t byte, std::string text) {
        if (failed_)
            return;
        failed_ = true;
        errorByte_ = byte;
        error_ = std::move(text);
    }
    // The JSON pointer of the value being opened, with the middle left out when long.
    std::string where() const {
        constexpr std::size_t kShown = 6;
        std::string out;
        for (std::size_t i = 0; i < path_.size(); ++i) {
            // For 1000 levels the first 6 and last 6 are shown. At i = 6 the text "/...(988
            // levels)..." is added and i becomes 993, so that the loop's ++i goes on at 994.
            if (path_.size() > 2 * kShown && i == kShown) {
                out += "/...(" + std::to_string(path_.size() - 2 * kShown) + " levels)...";
                i = path_.size() - kShown - 1;
                continue;
            }
            const Level& l = path_[i];
            out = l.array ? pointerJoin(out, l.next - 1) : pointerJoin(out, l.key);
        }
        return out;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::vector<Level> path_;
    bool failed_ = false;
    std::size_t errorByte_ = 0;
    std::string error_;
    std::string tooDeepAt_;
};
} // namespace

std::optional<nlohmann::json> ContentFiles::parse(std::string_view text, const std::string& file,
                                                  ContentProblems& problems) {
    nlohmann::json doc;
    CheckedDomParser sax(doc);
    nlohmann::json::sax_parse(text.begin(), text.end(), &sax);
    if (!sax.failed())
        return doc;
    // A depth fault carries no byte position, so it is placed by its pointer.
    if (!sax.tooDeepAt().empty()) {
        problems.push_back({file, sax.tooDeepAt(), sax.error()});
        return std::nullopt;
    }
    // nlohmann counts bytes from 1, so a fault at byte 5 walks over 4 bytes and gives column 5 on
    // the first line. The test for 0 avoids wrapping around below zero. Columns count bytes too: a
    // two-byte UTF-8 character moves the column by 2.
    std::size_t end =
        std::min<std::size_t>(sax.errorByte() > 0 ? sax.errorByte() - 1 : 0, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    // nlohmann's texts start with "[json.exception.parse_error.101] parse error at ...: " or
    // "[json.exception.out_of_range.406] ".
    std::string what = sax.error();
    if (auto at = what.find("parse error"); at != std::string::npos) {
        if (auto colon = what.find(": ", at); colon != std::string::npos)
            what = what.substr(colon + 2);
    } else if (auto bracket = what.find("] "); bracket != std::string::npos) {
        what = what.substr(bracket + 2);
    }
    problems.push_back({file, "line " + std::to_string(line) + ", column " + std::to_string(column),
                        "malformed JSON: " + what});
    return std::nullopt;
}

std::optional<nlohmann::json> ContentFiles::parse(std::string_view text, std::string& error) {
    ContentProblems problems;
    auto doc = parse(text, "", problems);
    // A failed parse adds exactly one problem, so front() exists.
    if (!doc)
        error = problems.front().where + ": " + problems.front().message;
    return doc;
}

std::optional<nlohmann::json> ContentFiles::readJson(const fs::path& root,
                                                     const std::string& relative,
                                                     ContentProblems& problems,
                                                     std::atomic<float>* progress) {
    std::string error;
    auto path = resolve(root, relative, error);
    if (!path) {
        problems.push_back({relative, "", error});
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::error_code ec;
    auto size = fs::file_size(*path, ec);
    // On some systems a directory can be opened like a file, so it is refused by a test of its
    // own.
    if (!in || ec || fs::is_directory(*path)) {
        problems.push_back({relative, "", "cannot read the file (" + path->string() + ")"});
        return std::nullopt;
    }
    std::string text;
    text.resize(size);
    // Reading is the part of a load whose share is known; parsing takes the rest.
    constexpr std::size_t kChunk = 1 << 16;
    std::size_t done = 0;
    // A short read ends the loop; gcount() adds only the bytes that arrived, and the resize below
    // cuts off the unused rest. An empty file skips the loop, and with it the division by size.
    while (done < size && in) {
        std::size_t n = std::min(kChunk, static_cast<std::size_t>(size) - done);
        in.read(text.data() + done, static_cast<std::streamsize>(n));
        done += static_cast<std::size_t>(in.gcount());
        // Reading covers the first half: after 65536 of 262144 bytes the value is 0.125.
        if (progress)
            progress->store(0.5f * static_cast<float>(done) / static_cast<float>(size));
    }
    text.resize(done);
    auto json = parse(text, relative, problems);
    if (progress && json)
        progress->store(0.9f);
    return json;
}

std::vector<std::string> ContentFiles::listJson(const fs::path& root, std::string_view folder) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = root / folder;
    // A missing folder gives an empty list, not an error.
    if (!fs::is_directory(dir, ec))
        return out;
    // The error code overloads keep the walk from throwing; if it cannot step on, the names found
    // so far are returned.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            out.push_back(it->path().lexically_relative(root).generic_string());
    // Directory order is unspecified, so without sorting the list could differ between machines.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace kv
