/*
 * Writes and reads the session file, a text whose lines hold a key word, a space and the rest. The
 * write functions can be called one by one as a session goes on, or together by write. read goes
 * through the lines once and fills the fields by key word: a frame line opens a new frame, and the
 * event and digest lines after it belong to that latest frame, so their order in the file matters.
 * Save and settings contents pass through toHex and fromHex, so that arbitrary bytes fit on one
 * line.
 */
#include "app/SessionRecording.h"

#include <fstream>
#include <sstream>

namespace {

// A file's bytes, or "none" for a file that was not there.
std::string fileField(bool present, const std::string& bytes)
{
    // The word cannot be mistaken for contents, as n and o are not hex digits, and an empty file
    // gives `-` instead.
    return present ? SessionRecording::toHex(bytes) : "none";
}

bool readFileField(const std::string& field, bool& present, std::string& bytes)
{
    present = field != "none";
    bytes.clear();
    return !present || SessionRecording::fromHex(field, bytes);
}

} // namespace

std::string SessionRecording::toHex(const std::string& bytes)
{
    static const char DIGITS[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        // Made unsigned first, as a plain char may be negative and would index before DIGITS. Byte
        // 233 gives 14 and 9, so `e9`.
        const auto byte = static_cast<unsigned char>(c);
        hex += DIGITS[byte >> 4];
        hex += DIGITS[byte & 15];
    }
    // An empty file still needs a field that reads back.
    return hex.empty() ? "-" : hex;
}

bool SessionRecording::fromHex(const std::string& hex, std::string& bytes)
{
    bytes.clear();
    if (hex == "-") return true;
    if (hex.empty() || hex.size() % 2 != 0) return false;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const std::string pair = hex.substr(i, 2);
        // Checked before std::stoi, which would accept a sign or a leading space, as in `+5`, and
        // throws when it finds no digits.
        if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
        bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
    }
    return true;
}

void SessionRecording::writeStart(FILE* file) const
{
    fprintf(file, "%s\n", MAGIC);
    for (const std::string& note : notes) fprintf(file, "%s\n", note.c_str());
    fprintf(file, "seed %u\n", seed);
    fprintf(file, "save %s\n", fileField(hadSave, saveBytes).c_str());
    fprintf(file, "settings %s\n", fileField(hadSettings, settingsBytes).c_str());
    fprintf(file, "load %u\n", static_cast<unsigned>(loadClock));
}

void SessionRecording::writeLoaded(FILE* file, bool loaded)
{
    fprintf(file, "loaded %d\n", loaded ? 1 : 0);
}

void SessionRecording::writeFrame(FILE* file, const SessionFrame& frame)
{
    fprintf(file, "frame %u %u %u %d\n", static_cast<unsigned>(frame.eventClock),
            static_cast<unsigned>(frame.updateClock), static_cast<unsigned>(frame.dtMs), frame.drawn ? 1 : 0);
    // Events must follow their own frame line; written ahead of it, read would give them to the
    // frame before.
    for (const SessionEvent& event : frame.events) fprintf(file, "event %s\n", event.toLine().c_str());
    fprintf(file, "digest %s\n", frame.digest.c_str());
}

void SessionRecording::writeEnd(FILE* file) const
{
    fprintf(file, "saved %s\n", fileField(leftSave, savedBytes).c_str());
    fprintf(file, "end\n");
}

bool SessionRecording::write(const std::string& path) const
{
    FILE* file = fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    writeStart(file);
    writeLoaded(file, loaded);
    for (const SessionFrame& frame : frames) writeFrame(file, frame);
    if (ended) writeEnd(file);
    // fclose writes out what is still buffered, so a failure there also makes the result false.
    return fclose(file) == 0;
}

bool SessionRecording::read(const std::string& path, std::string& error)
{
    *this = SessionRecording();
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::string text;
    int number = 0;
    bool started = false;
    while (std::getline(in, text)) {
        ++number;
        // Returns false itself, so a branch can set the error and leave in one statement, giving
        // for example `a.txt:3: unreadable seed`; lines count from 1.
        const auto bad = [&](const char* what) {
            error = path + ":" + std::to_string(number) + ": " + what;
            return false;
        };
        if (!started) {
            if (text != MAGIC) return bad("not a recorded session");
            started = true;
            continue;
        }
        if (!text.empty() && text[0] == '#') {
            // Kept with its '#', so write can print it back unchanged; notes from anywhere in the
            // file end up right below the first line.
            notes.push_back(text);
            continue;
        }
        const size_t space = text.find(' ');
        const std::string key = text.substr(0, space);
        // A line without a space, such as `end`, is all key and has an empty rest.
        const std::string rest = space == std::string::npos ? "" : text.substr(space + 1);
        std::istringstream fields(rest);
        if (key == "seed") {
            if (!(fields >> seed)) return bad("unreadable seed");
        } else if (key == "save") {
            if (!readFileField(rest, hadSave, saveBytes)) return bad("unreadable save bytes");
        } else if (key == "settings") {
            if (!readFileField(rest, hadSettings, settingsBytes)) return bad("unreadable settings bytes");
        } else if (key == "load") {
            if (!(fields >> loadClock)) return bad("unreadable load clock");
        } else if (key == "loaded") {
            int flag = 0;
            if (!(fields >> flag)) return bad("unreadable load result");
            loaded = flag != 0;
        } else if (key == "frame") {
            SessionFrame frame;
            int drawn = 0;
            if (!(fields >> frame.eventClock >> frame.updateClock >> frame.dtMs >> drawn)) return bad("unreadable frame");
            frame.drawn = drawn != 0;
            frames.push_back(frame);
        } else if (key == "event") {
            SessionEvent event;
            // The empty test comes first, so back() below never runs on an empty list.
            if (frames.empty() || !SessionEvent::fromLine(rest, event)) return bad("unreadable event");
            frames.back().events.push_back(event);
        } else if (key == "digest") {
            if (frames.empty()) return bad("a digest before any frame");
            frames.back().digest = rest;
        } else if (key == "saved") {
            if (!readFileField(rest, leftSave, savedBytes)) return bad("unreadable saved bytes");
        } else if (key == "end") {
            ended = true;
        } else {
            return bad("unknown line");
        }
    }
    if (!started) {
        error = path + ": empty";
        return false;
    }
    return true;
}
