#pragma once
// Fits the pictures of a size change (and, after the first frame, those loading left unfitted) to the window
// scale on every core at once, so the window waits a fraction as long before it can show the new size.
#include <SDL.h>

#include <vector>

class UTexture;

class PictureFitter {
public:
    // Decodes (or takes the decoded pixels waiting) and shrinks the pictures whose window scale changed since
    // their last upload, on this thread and one more for every other core; uploads them here, in the order
    // given, so any message comes in the same order as when they are fitted one by one where they are drawn.
    // Lines of text are rendered again here; pictures already fitted, missing ones and repeats are left alone.
    static void fitAll(const std::vector<UTexture*>& pictures);

    // Lets the decoded pixels waiting in those of the pictures to be shrunk go: fitAll decodes them again one
    // large picture at a time, so they are not all held while the first frame is presented.
    static void dropWaiting(const std::vector<UTexture*>& pictures);

private:
    // A helper thread: does jobs of a FitJobs until none is left.
    static int SDLCALL workAll(void* board);
};
