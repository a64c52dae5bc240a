#pragma once
// Hands a recording to the pictures a screen may draw, for as long as the scope lasts: in it each of them
// records its draws there instead of drawing them, and after it draws again.
#include <utility>
#include <vector>

#include "media/DrawRecording.h"
#include "media/UTexture.h"

class RecordingScope {
public:
    // A missing picture (null) is left out; a picture already recording elsewhere goes back to that after.
    RecordingScope(DrawRecording& recording, const std::vector<UTexture*>& pictures);
    ~RecordingScope();

    RecordingScope(const RecordingScope&) = delete;
    RecordingScope& operator=(const RecordingScope&) = delete;

private:
    // Each picture handed the recording, with the one it recorded into before.
    std::vector<std::pair<UTexture*, DrawRecording*>> mHanded;
};
