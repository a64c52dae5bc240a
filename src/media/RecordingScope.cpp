#include "media/RecordingScope.h"

RecordingScope::RecordingScope(DrawRecording& recording, const std::vector<UTexture*>& pictures) : mHanded()
{
    mHanded.reserve(pictures.size());
    for (UTexture* picture : pictures) {
        if (picture == nullptr) continue;
        mHanded.emplace_back(picture, picture->getRecording());
        picture->recordInto(&recording);
    }
}

RecordingScope::~RecordingScope()
{
    // Backwards, so a picture listed twice ends as it was before the first.
    for (auto it = mHanded.rbegin(); it != mHanded.rend(); ++it) it->first->recordInto(it->second);
}
