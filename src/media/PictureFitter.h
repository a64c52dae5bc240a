#pragma once
// Gathers the pictures of a size change (and of the first scale, at loading) and fits them to the window
// scale on every core at once, so the window waits a fraction as long before it can show the new size.
#include <SDL.h>

#include <vector>

class UTexture;

class PictureFitter {
public:
    // Now: while it lives, pictures whose window scale changes wait for fitAll instead of being fitted one
    // by one. Later: until its fitAll, it takes the pictures of every fitter made inside it as well, and each
    // is fitted alone where it is first drawn, so the first frame waits only for what it draws.
    enum class Scope { Now, Later };
    explicit PictureFitter(Scope scope = Scope::Now);
    // Fits whatever is still waiting.
    ~PictureFitter();

    PictureFitter(const PictureFitter&) = delete;
    PictureFitter& operator=(const PictureFitter&) = delete;

    // True when a fitter took the picture; the picture is then fitted by that fitter.
    static bool gather(UTexture* picture);

    // Decodes (or takes the decoded pixels waiting) and shrinks the pictures on this thread and one more for
    // every other core; uploads them here, in the order they were gathered, so any message comes in the same
    // order as when they are fitted one by one.
    void fitAll();

    // Lets the decoded pixels waiting in the gathered pictures to be shrunk go: fitAll decodes them again one
    // large picture at a time, so they are not all held while the first frame is presented.
    void dropWaiting();

private:
    struct Job;
    class JobBoard;

    // The helper thread: does jobs of the board until none is left.
    static int SDLCALL workAll(void* board);

    std::vector<UTexture*> mPictures;
    Scope mScope;
    PictureFitter* mOuter;
};
