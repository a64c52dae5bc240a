// Replays recorded sessions headless and prints each frame's state digest and the save file left at the end;
// exits 1 when a session does not replay as recorded. --renew writes the replayed digests into the files, and
// --trace follows one part of the state through the session.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "SessionFeatures.h"
#include "SessionReplay.h"
#include "app/SessionRecording.h"
#include "game/StateDigest.h"

namespace {

int usage()
{
    printf("usage: kelvara_replay [--quiet] [--renew] [--picture out.png] [--trace PART] session...\n");
    printf("  --trace PART prints one part of the state (screen, rider, objects, clouds, texts, best, name,\n"
           "  sound) at every frame where it changes\n");
    return 2;
}

// The recording with this replay's digests and save file in place of the recorded ones.
bool renew(SessionRecording recording, const SessionReplay::Outcome& outcome, const std::string& path)
{
    recording.loaded = outcome.loaded;
    // Frames and digests are paired by index, so the recording takes the replay's length: 100
    // recorded frames with 90 digests become 90.
    recording.frames.resize(outcome.digests.size());
    for (size_t i = 0; i < outcome.digests.size(); ++i) recording.frames[i].digest = outcome.digests[i];
    recording.ended = true;
    recording.leftSave = outcome.leftSave;
    recording.savedBytes = outcome.savedBytes;
    return recording.write(path);
}

// 0 when the session replays as recorded (or was renewed), 1 when it does not, 2 when it cannot be read.
int replayOne(const std::string& path, bool quiet, bool renewing, const std::string& picture, const std::string& trace)
{
    SessionRecording recording;
    std::string error;
    if (!recording.read(path, error)) {
        printf("%s\n", error.c_str());
        return 2;
    }
    SessionReplay::Options options;
    // A check can end at the first difference, but renewing needs a digest from the frames after
    // it too.
    options.stopAtDifference = !renewing;
    options.lastPicture = picture;
    SessionFeatures features;
    std::string traced;
    // Called during the replay with references to features, traced and trace, so these locals must
    // outlive the run. Features are gathered even when nothing is traced.
    options.watch = [&](size_t frame, const UGame& game) {
        features.watch(game);
        if (trace.empty()) return;
        const std::string now = StateDigest(game).text(trace);
        // With traced empty at first, the first non-empty text is printed, then changes only:
        // texts A, A, B give lines for frames 0 and 2.
        if (now != traced) printf("frame %zu %s: %s\n", frame, trace.c_str(), now.c_str());
        traced = now;
    };
    const SessionReplay::Outcome outcome = SessionReplay::run(recording, options);
    if (!outcome.started) {
        printf("%s: %s\n", path.c_str(), outcome.error.c_str());
        return 2;
    }
    if (!quiet)
        for (size_t i = 0; i < outcome.digests.size(); ++i) printf("frame %zu %s\n", i, outcome.digests[i].c_str());
    // Meaningful only after the run, since the watch callback fills the list frame by frame.
    printf("shows %s\n", features.list().c_str());
    printf("saved %s\n", outcome.leftSave ? SessionRecording::toHex(outcome.savedBytes).c_str() : "none");
    if (renewing) {
        if (!renew(recording, outcome, path)) {
            printf("%s: could not be written\n", path.c_str());
            return 2;
        }
        printf("%s: renewed, %zu frames\n", path.c_str(), outcome.digests.size());
        return 0;
    }
    if (outcome.matches(recording)) {
        printf("%s: replays as recorded, %zu frames\n", path.c_str(), outcome.digests.size());
        return 0;
    }
    // The causes are tested separately because several can hold at once; a negative
    // firstDifference means no frame differed.
    if (outcome.firstDifference >= 0) printf("%s: %s\n", path.c_str(), outcome.difference.c_str());
    if (outcome.loaded != recording.loaded) printf("%s: the game %s\n", path.c_str(), outcome.loaded ? "loaded" : "did not load");
    if (!outcome.saveMatches(recording))
        printf("%s: the save file differs: recorded %s\n", path.c_str(),
               recording.leftSave ? SessionRecording::toHex(recording.savedBytes).c_str() : "none");
    return 1;
}

} // namespace

// Options apply to every session wherever they stand on the line, because replaying begins after
// all arguments are read.
int main(int argc, char* argv[])
{
    bool quiet = false;
    bool renewing = false;
    std::string picture;
    std::string trace;
    std::vector<std::string> sessions;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--quiet") == 0) {
            quiet = true;
        } else if (strcmp(argv[i], "--renew") == 0) {
            renewing = true;
        } else if (strcmp(argv[i], "--picture") == 0 && i + 1 < argc) {
            // Paths are resolved against the folder the tool was started in, so they stay valid if
            // the working directory changes later.
            picture = std::filesystem::absolute(argv[++i]).string();
        } else if (strcmp(argv[i], "--trace") == 0 && i + 1 < argc) {
            trace = argv[++i];
        } else if (argv[i][0] == '-') {
            // Also reached by --picture or --trace as the last argument: with no value after it,
            // its own branch is skipped and the dash leads here.
            return usage();
        } else {
            sessions.push_back(std::filesystem::absolute(argv[i]).string());
        }
    }
    if (sessions.empty()) return usage();
    int worst = 0;
    // A failed session does not stop the later ones, and the highest code is the exit status:
    // results 0, 2, 1 give 2, so an unreadable file outranks a mismatch.
    for (const std::string& path : sessions) worst = std::max(worst, replayOne(path, quiet, renewing, picture, trace));
    return worst;
}
