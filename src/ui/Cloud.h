#pragma once
// One cloud drifting left across the top of the run's sky.
#include "media/UTexture.h"
#include "world/Vec3.h"

class Cloud {
public:
    Cloud();
    ~Cloud();

    Cloud(const Cloud&) = delete;
    Cloud& operator=(const Cloud&) = delete;

    // Two rand draws: the height first, then the frame.
    bool init(UTexture* sheet);
    void update(double dt);

    bool isAlive() const { return mAlive; }
    int getFrame() const { return mFrame; }
    const Vec3& getPos() const { return mPos; }

    // Read directly by the owner.
    bool mAlive;

private:
    int mFrame;
    UTexture* mSheet;
    Vec3 mPos;
};
